// Keys and on-screen buttons as the components query them.
#pragma once

#include <string_view>

namespace tt {

enum class Key { Left, Right, Up, Down, Space, Escape, Enter, A, D, W, S, F3, F11, Count };

class Input {
public:
    virtual ~Input() = default;
    virtual bool held(Key key) const = 0;
};

// The on-screen controls: buttons "Left", "Right", "Jump" queried by name.
class OnScreenControls {
public:
    virtual ~OnScreenControls() = default;
    virtual bool held(std::string_view button) const = 0;
};

}  // namespace tt
