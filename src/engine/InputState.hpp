// Held keys and on-screen buttons for the current frame, fed by the window's
// events or by an input script.
#pragma once

#include <array>
#include <set>
#include <string>

#include "platform/Input.hpp"

namespace tt {

class InputState final : public Input, public OnScreenControls {
public:
    bool held(Key key) const override { return keys_[static_cast<size_t>(key)]; }
    bool held(std::string_view button) const override { return buttons_.count(button) > 0; }

    void setKey(Key key, bool down) { keys_[static_cast<size_t>(key)] = down; }
    void setButton(std::string_view button, bool down) {
        if (down) buttons_.emplace(button);
        else if (auto it = buttons_.find(button); it != buttons_.end()) buttons_.erase(it);
    }
    void copyButtonsTo(InputState& other) const {
        for (const auto& b : buttons_) other.buttons_.insert(b);
    }
    void clear() {
        keys_.fill(false);
        buttons_.clear();
    }

private:
    std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
    std::set<std::string, std::less<>> buttons_;
};

// Key names as scripts and traces write them.
const char* keyName(Key key);
bool keyFromName(std::string_view name, Key& out);

}  // namespace tt
