#include "engine/window/DeviceInput.hpp"

#include "engine/InputState.hpp"
#include "engine/settings/Settings.hpp"

namespace tt {

void DeviceInput::key(Key k, bool down) {
    auto& held = keys_[static_cast<size_t>(k)];
    if (down && !held) presses_.push_back(k);
    held = down;
}

void DeviceInput::setPad(const Pad& pad) {
    if (pad.start && !pad_.start) presses_.push_back(Key::Escape);
    if (pad.jump && !pad_.jump) presses_.push_back(Key::Enter);
    if (pad.up && !pad_.up) presses_.push_back(Key::Up);
    if (pad.down && !pad_.down) presses_.push_back(Key::Down);
    if (pad.left && !pad_.left) presses_.push_back(Key::Left);
    if (pad.right && !pad_.right) presses_.push_back(Key::Right);
    pad_ = pad;
}

void DeviceInput::releaseAll() {
    keys_.fill(false);
    pad_ = {};
}

void DeviceInput::apply(InputState& input, const KeyBindings* bindings) const {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i]) input.setKey(static_cast<Key>(i), true);
    auto held = [&](Key k) { return keys_[static_cast<size_t>(k)] && !(bindings && bindings->actionOf(k)); };
    if (held(Key::A) || pad_.left || pad_.stickX <= -kDeadZone) input.setButton("Left", true);
    if (held(Key::D) || pad_.right || pad_.stickX >= kDeadZone) input.setButton("Right", true);
    if (held(Key::Space) || pad_.jump) input.setButton("Jump", true);
    if (pad_.start) input.setKey(Key::Escape, true);
}

std::vector<Key> DeviceInput::takePresses() {
    std::vector<Key> out;
    out.swap(presses_);
    return out;
}

}  // namespace tt
