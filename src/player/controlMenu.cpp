#include "player/controlMenu.hpp"

namespace tt {

void controlMenu::update() {
    // Per frame and regardless of the pause flag: it decorates a menu.
    object().rotate({0, 0, -angle});
    const Vec3 p = object().position();
    object().setPosition({p.x + speed, p.y, 0});
}

void controlMenu::onCollisionEnter(Object& other) {
    if (other.tag() != "wall") return;
    angle = -angle;
    speed = -speed;
}

void controlMenu::onTriggerEnter(Object& other) {
    if (other.tag() != "wall") return;
    if (count == 2) {
        angle = 0;
        speed = 0;
    } else if (count == 1) {
        count = 2;
    }
}

TT_REGISTER_COMPONENT(controlMenu);

}  // namespace tt
