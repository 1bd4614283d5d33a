#include "levels/hazards/elevator.hpp"

#include "platform/Store.hpp"
#include "platform/Time.hpp"
#include "state/Keys.hpp"

namespace tt {

void elevator::fixedUpdate() {
    Object* platform = g.get();
    // Moved by fixed steps, which a frozen time scale does not stop. The
    // platform moves by velocity: a pause must hold it, or it would coast.
    if (ctx().store().getInt(keys::pause) != 0) {
        if (Body* b = platform ? platform->body() : nullptr) b->setVelocity({0, 0});
        return;
    }
    Object& self = object();
    const Vec3 r = self.rotation();
    const Vec3 p = self.position();
    // The gear is put in place: the physics must find it at a "limit" in the
    // very step it gets there, or every turn would come a step late.
    self.setPose({p.x, p.y + speed, 0}, {r.x, r.y, r.z - angle});
    const Vec3 at = self.position();
    const Vec3 place{at.x - 1.1f, at.y, at.z};
    Object& seat = *g;
    Body* body = seat.body();
    const Vec3 now = seat.position();
    if (!body || body->type() != BodyType::Kinematic || now.z != place.z) {
        seat.setPosition(place);
        return;
    }
    // The platform is carried there by the coming step instead: a body put in
    // place every step loses its margin in the broad phase and is taken out
    // and put back there every few steps, and its riders are pushed along
    // rather than left to fall onto it.
    const float perSecond = 1.0f / Time::kFixedStep;
    body->setVelocity({(place.x - now.x) * perSecond, (place.y - now.y) * perSecond});
}

void elevator::onTriggerEnter(Object& other) {
    if (other.tag() != "limit") return;
    speed = -speed;
    angle = -angle;
}

TT_REGISTER_COMPONENT(elevator);

}  // namespace tt
