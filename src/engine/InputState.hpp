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
    // A game controller's buttons as the devices or a script hold them.
    bool held(PadButton b) const { return pad_[static_cast<size_t>(b)]; }
    void setPad(PadButton b, bool down) { pad_[static_cast<size_t>(b)] = down; }
    void copyButtonsTo(InputState& other) const {
        for (const auto& b : buttons_) other.buttons_.insert(b);
    }
    void clear() {
        keys_.fill(false);
        pad_.fill(false);
        buttons_.clear();
    }

private:
    std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
    std::array<bool, kPadButtons> pad_{};
    std::set<std::string, std::less<>> buttons_;
};

// Key names as scripts and traces write them.
const char* keyName(Key key);
bool keyFromName(std::string_view name, Key& out);
// Controller button names as scripts and the settings file write them ("A",
// "Start", "DpadLeft", ...).
const char* padName(PadButton b);
bool padFromName(std::string_view name, PadButton& out);

}  // namespace tt
