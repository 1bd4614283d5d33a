// Held keys and on-screen buttons for the current frame, fed by the window's
// events or by an input script.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.hpp"

namespace tt {

class InputState final : public Input, public OnScreenControls {
public:
    bool held(Key key) const override { return keys_[static_cast<size_t>(key)]; }
    bool held(std::string_view button) const override {
        if (const size_t i = onScreenIndex(button); i < kOnScreenButtons.size()) return onScreen_[i];
        return std::find(others_.begin(), others_.end(), button) != others_.end();
    }

    void setKey(Key key, bool down) { keys_[static_cast<size_t>(key)] = down; }
    void setButton(std::string_view button, bool down) {
        if (const size_t i = onScreenIndex(button); i < kOnScreenButtons.size()) {
            onScreen_[i] = down;
            return;
        }
        auto it = std::find(others_.begin(), others_.end(), button);
        if (down && it == others_.end()) others_.emplace_back(button);
        else if (!down && it != others_.end()) others_.erase(it);
    }
    // A game controller's buttons as the devices or a script hold them.
    bool held(PadButton b) const { return pad_[static_cast<size_t>(b)]; }
    void setPad(PadButton b, bool down) { pad_[static_cast<size_t>(b)] = down; }
    void copyButtonsTo(InputState& other) const {
        for (size_t i = 0; i < onScreen_.size(); ++i)
            if (onScreen_[i]) other.onScreen_[i] = true;
        for (const auto& b : others_) other.setButton(b, true);
    }
    // Keeps its storage: the frame's input is rebuilt every frame.
    void clear() {
        keys_.fill(false);
        pad_.fill(false);
        onScreen_.fill(false);
        others_.clear();
    }

private:
    static size_t onScreenIndex(std::string_view button) {
        return static_cast<size_t>(std::find(kOnScreenButtons.begin(), kOnScreenButtons.end(), button) -
                                   kOnScreenButtons.begin());
    }

    std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
    std::array<bool, kPadButtons> pad_{};
    // The game's own buttons by position; any other name a caller holds is
    // kept by name.
    std::array<bool, kOnScreenButtons.size()> onScreen_{};
    std::vector<std::string> others_;
};

// Key names as scripts and traces write them.
const char* keyName(Key key);
bool keyFromName(std::string_view name, Key& out);
// Controller button names as scripts and the settings file write them ("A",
// "Start", "DpadLeft", ...).
const char* padName(PadButton b);
bool padFromName(std::string_view name, PadButton& out);

}  // namespace tt
