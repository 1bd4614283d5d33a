// What the keyboard and game controllers hold, as the window's events
// report it. Arrow keys, Escape, Enter and the rest hold their keys; the
// secondary keys A, D and Space also hold the on-screen buttons Left, Right
// and Jump. A controller's d-pad or left stick holds Left/Right, its south
// button Jump, and its start button the Escape key. For menus, the d-pad
// also presses the arrow keys and the south button Enter.
#pragma once

#include <array>
#include <vector>

#include "platform/Input.hpp"

namespace tt {

class InputState;
class KeyBindings;

class DeviceInput {
public:
    // Stick deflection below this fraction of full travel counts as centred.
    static constexpr float kDeadZone = 0.35f;

    void key(Key k, bool down);
    struct Pad {
        bool left = false, right = false, up = false, down = false, jump = false, start = false;
        float stickX = 0;  // -1 .. 1
    };
    // The state of all controllers together.
    void setPad(const Pad& pad);
    // Focus lost: nothing is held any more.
    void releaseAll();

    // A secondary key bound to an action by the player serves only that action.
    void apply(InputState& input, const KeyBindings* bindings = nullptr) const;
    // Keys that went down since the last call, also when they came up again
    // within the same frame.
    std::vector<Key> takePresses();

private:
    std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
    Pad pad_;
    std::vector<Key> presses_;
};

}  // namespace tt
