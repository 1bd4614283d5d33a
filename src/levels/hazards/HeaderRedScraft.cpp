/*
 * Adds an impulse at each ground contact while a stomp marker follows above; `test` carries a
 * pending turn from the obstacle to the next ground contact.
 */
#include "levels/hazards/HeaderRedScraft.hpp"

#include "levels/hazards/HazardParts.hpp"
#include "platform/World.hpp"

namespace tt {

void HeaderRedScraft::start() {
    test = 0;
    speed = 0.4f;
    high = 0.5f;
    g = makeStompMarker(object(), deadPoint);
}

void HeaderRedScraft::fixedUpdate() { followStompMarker(object(), g, kt); }

// The reversal comes before the push: with `test` at 1, 0.4 becomes -0.4 and this very hop already
// goes back.
void HeaderRedScraft::onCollisionEnter(Object& other) {
    if (hopContact(other.tag(), speed, test))
        required(object().body(), "body").addImpulse({speed, high});
}

void HeaderRedScraft::onTriggerEnter(Object& other) { stopAtWall(object(), other.tag(), test); }

void HeaderRedScraft::stopdie() { colliderOfShape(object(), ShapeType::Circle).setTrigger(true); }

void HeaderRedScraft::die() { ctx().world().destroy(object()); }

TT_REGISTER_COMPONENT(HeaderRedScraft);

}  // namespace tt
