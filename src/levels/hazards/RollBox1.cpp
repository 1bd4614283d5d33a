/*
 * Pushes itself with a force at each ground contact until a landing on its marker starts the
 * stomped state.
 */
#include "levels/hazards/RollBox1.hpp"

#include "levels/hazards/HazardParts.hpp"
#include "platform/World.hpp"

namespace tt {

void RollBox1::start() {
    speed = 3;
    test = 0;
    g = makeStompMarker(object(), deadPoint);
}

void RollBox1::fixedUpdate() { followStompMarker(object(), g, kt); }

// Meeting an obstacle gives no push. At the next "street" contact 3 turns into -3 first, so the
// force is {-3, 5}.
void RollBox1::onCollisionEnter(Object& other) {
    if (hopContact(other.tag(), speed, test))
        required(object().body(), "body").addForce({speed, 5});
}

void RollBox1::onTriggerEnter(Object& other) { stopAtWall(object(), other.tag(), test); }

void RollBox1::stopdie() { colliderOfShape(object(), ShapeType::Circle).setTrigger(true); }

void RollBox1::die() { ctx().world().destroy(object()); }

TT_REGISTER_COMPONENT(RollBox1);

}  // namespace tt
