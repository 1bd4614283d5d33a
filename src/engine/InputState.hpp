// Held keys and on-screen buttons for the current frame, fed by the window's
// events or by an input script.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.hpp"

namespace tt {

class InputState final : public Input, public OnScreenControls {
public:
    bool held(Key key) const override { return keys_ >> static_cast<unsigned>(key) & 1; }
    bool held(std::string_view button) const override {
        if (const size_t i = onScreenIndex(button); i < kOnScreenButtons.size()) return onScreen_[i];
        return std::find(others_.begin(), others_.end(), button) != others_.end();
    }

    void setKey(Key key, bool down) { setBit(keys_, static_cast<unsigned>(key), down); }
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
    bool held(PadButton b) const { return pad_ >> static_cast<unsigned>(b) & 1; }
    void setPad(PadButton b, bool down) { setBit(pad_, static_cast<unsigned>(b), down); }
    // Every held key (controller button) as bit 1 << its enumerator: most
    // frames hold one or two of them, which a walk over the set bits finds
    // without asking each one.
    uint64_t keyBits() const { return keys_; }
    uint32_t padBits() const { return pad_; }
    void setKeyBits(uint64_t bits) { keys_ = bits; }
    void setPadBits(uint32_t bits) { pad_ = bits; }
    // The game's own buttons at once, in the order of kOnScreenButtons.
    void setOnScreen(const std::array<bool, kOnScreenButtons.size()>& held) { onScreen_ = held; }
    void copyButtonsTo(InputState& other) const {
        for (size_t i = 0; i < onScreen_.size(); ++i)
            if (onScreen_[i]) other.onScreen_[i] = true;
        for (const auto& b : others_) other.setButton(b, true);
    }
    // Keeps its storage: the frame's input is rebuilt every frame.
    void clear() {
        keys_ = 0;
        pad_ = 0;
        onScreen_.fill(false);
        others_.clear();
    }

private:
    template <class Bits>
    static void setBit(Bits& bits, unsigned at, bool on) {
        if (on) bits |= Bits{1} << at;
        else bits &= ~(Bits{1} << at);
    }
    static size_t onScreenIndex(std::string_view button) {
        return static_cast<size_t>(std::find(kOnScreenButtons.begin(), kOnScreenButtons.end(), button) -
                                   kOnScreenButtons.begin());
    }

    static_assert(static_cast<size_t>(Key::Count) <= 64 && kPadButtons <= 32);
    uint64_t keys_ = 0;
    uint32_t pad_ = 0;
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
