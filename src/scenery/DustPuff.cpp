/*
 * Remembers the sprite's alpha and hides it on awake; play restarts the age, from which each
 * update derives scale and alpha.
 */
#include "scenery/DustPuff.hpp"

#include <algorithm>

#include "platform/Context.hpp"
#include "platform/Presentation.hpp"
#include "platform/Time.hpp"

namespace tt {

void DustPuff::awake() {
    if (auto* s = object().sprite()) {
        alpha_ = s->color().a;
        Color c = s->color();
        c.a = 0;
        s->setColor(c);
    }
}

void DustPuff::play(Vec2 size) {
    size_ = size;
    age_ = 0;
    update();
}

void DustPuff::update() {
    if (!playing()) return;
    age_ += ctx().time().deltaTime();
    // For a life of 0.01 or more, the update that passes it clamps t to 1, leaving alpha 0 when
    // updates stop.
    const float t = std::clamp(age_ / std::max(life, 0.01f), 0.0f, 1.0f);
    // From 0.6 of the asked size through 0.95 halfway to 1.3.
    const float grow = 0.6f + 0.7f * t;
    object().setScale({size_.x * grow, size_.y * grow});
    if (auto* s = object().sprite()) {
        Color c = s->color();
        c.a = static_cast<uint8_t>(alpha_ * (1 - t));
        s->setColor(c);
    }
}

TT_REGISTER_COMPONENT(DustPuff);

}  // namespace tt
