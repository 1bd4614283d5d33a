/*
 * Waits under its marker for a stomp.
 */
#include "levels/hazards/RollBox2.hpp"

#include "levels/hazards/HazardParts.hpp"
#include "platform/World.hpp"

namespace tt {

void RollBox2::start() { g = makeStompMarker(object(), deadPoint); }

void RollBox2::fixedUpdate() { followStompMarker(object(), g, kt); }

// followStompMarker sends this by name in the step of the stomp; a repeat from the animation
// changes nothing.
void RollBox2::stopdie() { colliderOfShape(object(), ShapeType::Box).setTrigger(true); }

void RollBox2::die() { ctx().world().destroy(object()); }

TT_REGISTER_COMPONENT(RollBox2);

}  // namespace tt
