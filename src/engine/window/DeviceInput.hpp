// What the keyboard and game controllers hold, as the window's events
// report it. Arrow keys, Escape, Enter and the rest hold their keys; the
// secondary keys A, D and Space also hold the on-screen buttons Left, Right
// and Jump. A controller's buttons and its left stick (past the dead zone,
// as the Stick* buttons) are held as they are; what they mean to the game
// and to menus follows the player's controller bindings (see Frontend).
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/Input.hpp"

namespace tt {

class InputState;
class KeyBindings;

class DeviceInput {
public:
    // Stick deflection below this fraction of full travel counts as centred.
    static constexpr float kDeadZone = 0.35f;
    // A pushed stick lets go only below this: one resting on the dead zone's
    // edge would otherwise shake out a press every few frames.
    static constexpr float kReleaseZone = 0.25f;

    void key(Key k, bool down);
    struct Pad {
        std::array<bool, kPadButtons> buttons{};  // the Stick* entries are ignored: the axes give them
        float stickX = 0, stickY = 0;             // -1 .. 1, y down
        Pad& with(PadButton b) {
            buttons[static_cast<size_t>(b)] = true;
            return *this;
        }
    };
    // The state of all controllers together.
    void setPad(const Pad& pad);
    // Focus lost: nothing is held any more.
    void releaseAll();
    // What is held now counts again only once released: after a scene
    // change from a menu, so the A that pressed Play does not jump as well,
    // and after a press taken for a rebinding.
    void holdOver();
    // The last controller went away; takePadsGone() reports it once.
    void padsGone() { padsGone_ = true; }
    bool takePadsGone() { return std::exchange(padsGone_, false); }
    // A d-pad or stick direction held in a menu presses again after
    // kRepeatDelay and then every kRepeatEvery seconds; `dt` is the time
    // since the last call. Away from menus call with `inMenu` false.
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatEvery = 0.12f;
    void repeatMenuArrows(float dt, bool inMenu);

    // A secondary key bound to an action by the player serves only that action.
    void apply(InputState& input, const KeyBindings* bindings = nullptr) const;
    // Keys that went down since the last call, also when they came up again
    // within the same frame; the same for controller buttons.
    std::vector<Key> takePresses();
    std::vector<PadButton> takePadPresses();

private:
    std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
    std::array<bool, kPadButtons> pad_{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyStale_{};
    std::array<bool, kPadButtons> padStale_{};
    std::array<float, kPadButtons> heldFor_{};  // menu arrows only
    bool padsGone_ = false;
    std::vector<Key> presses_;
    std::vector<PadButton> padPresses_;
};

}  // namespace tt
