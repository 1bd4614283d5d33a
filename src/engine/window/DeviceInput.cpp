/*
 * Turns key and controller events into held states and queues of presses. key() and setPad() write
 * both, apply() copies the held states into an InputState, and the take functions empty the
 * queues. A stale flag hides an input from apply() while it stays down; its release clears the
 * flag.
 */
#include "engine/window/DeviceInput.hpp"

#include "engine/InputState.hpp"
#include "engine/settings/Settings.hpp"

namespace tt {

void DeviceInput::key(Key k, bool down) {
    auto& held = keys_[static_cast<size_t>(k)];
    // A further down event for a key already held queues nothing, so one hold gives one press.
    if (down && !held) presses_.push_back(k);
    held = down;
    if (!down) keyStale_[static_cast<size_t>(k)] = false;
}

void DeviceInput::setPad(const Pad& pad) {
    std::array<bool, kPadButtons> now = pad.buttons;
    // `along`: the deflection toward that direction.
    auto stick = [&](PadButton b, float along) {
        const auto i = static_cast<size_t>(b);
        // The threshold depends on the last state: at 0.30 a held direction stays held (above
        // 0.25), while a centred one stays off (below 0.35).
        now[i] = along >= (pad_[i] ? kReleaseZone : kDeadZone);
    };
    stick(PadButton::StickLeft, -pad.stickX);
    stick(PadButton::StickRight, pad.stickX);
    stick(PadButton::StickUp, -pad.stickY);
    stick(PadButton::StickDown, pad.stickY);
    for (size_t i = 0; i < kPadButtons; ++i) {
        if (now[i] && !pad_[i]) padPresses_.push_back(static_cast<PadButton>(i));
        if (!now[i]) padStale_[i] = false;
    }
    pad_ = now;
}

// Presses already queued survive this and still come out of the next take call.
void DeviceInput::releaseAll() {
    keys_.fill(false);
    pad_.fill(false);
    keyStale_.fill(false);
    padStale_.fill(false);
}

void DeviceInput::holdOver() {
    keyStale_ = keys_;
    padStale_ = pad_;
}

void DeviceInput::repeatMenuArrows(float dt, bool inMenu) {
    static constexpr PadButton kArrows[] = {PadButton::DpadUp,   PadButton::DpadDown,  PadButton::DpadLeft,
                                            PadButton::DpadRight, PadButton::StickUp,   PadButton::StickDown,
                                            PadButton::StickLeft, PadButton::StickRight};
    for (PadButton b : kArrows) {
        const auto i = static_cast<size_t>(b);
        float& t = heldFor_[i];
        if (!inMenu || !pad_[i] || padStale_[i]) {
            t = 0;
            continue;
        }
        // With t going from 0.50 to 0.55, the whole intervals past the delay go from 0 to 1, so a
        // press is queued; from 0.55 to 0.60 they stay at 1.
        const float before = t;
        t += dt;
        // Every repeat time crossed in this step, at most one per call.
        if (t >= kRepeatDelay && (before < kRepeatDelay ||
                                  static_cast<int>((t - kRepeatDelay) / kRepeatEvery) >
                                      static_cast<int>((before - kRepeatDelay) / kRepeatEvery)))
            padPresses_.push_back(b);
    }
}

void DeviceInput::apply(InputState& input, const KeyBindings* bindings) const {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] && !keyStale_[i]) input.setKey(static_cast<Key>(i), true);
    // A bound A, D or Space loses only its on-screen button here; the loop above still reports the
    // key itself.
    auto held = [&](Key k) {
        const auto i = static_cast<size_t>(k);
        return keys_[i] && !keyStale_[i] && !(bindings && bindings->actionOf(k));
    };
    if (held(Key::A)) input.setButton("Left", true);
    if (held(Key::D)) input.setButton("Right", true);
    if (held(Key::Space)) input.setButton("Jump", true);
    for (size_t i = 0; i < kPadButtons; ++i)
        if (pad_[i] && !padStale_[i]) input.setPad(static_cast<PadButton>(i), true);
}

std::vector<Key> DeviceInput::takePresses() {
    std::vector<Key> out;
    out.swap(presses_);
    return out;
}

std::vector<PadButton> DeviceInput::takePadPresses() {
    std::vector<PadButton> out;
    out.swap(padPresses_);
    return out;
}

}  // namespace tt
