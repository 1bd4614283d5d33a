#include "levels/hazards/elevator.hpp"

#include "platform/Store.hpp"
#include "state/Keys.hpp"

namespace tt {

void elevator::fixedUpdate() {
    // Moved by fixed steps, which a frozen time scale does not stop.
    if (ctx().store().getInt(keys::pause) != 0) return;
    Object& self = object();
    const Vec3 r = self.rotation();
    const Vec3 p = self.position();
    // One move for the turn and the climb: each move re-seats the body.
    self.setPose({p.x, p.y + speed, 0}, {r.x, r.y, r.z - angle});
    Vec3 at = self.position();
    g->setPosition({at.x - 1.1f, at.y, at.z});
}

void elevator::onTriggerEnter(Object& other) {
    if (other.tag() != "limit") return;
    speed = -speed;
    angle = -angle;
}

TT_REGISTER_COMPONENT(elevator);

}  // namespace tt
