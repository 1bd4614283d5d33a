/*
 * Samples the body's motion every physics step.
 */
#include "levels/hazards/stone.hpp"

#include "levels/hazards/HazardParts.hpp"

namespace tt {

void stone::fixedUpdate() {
    Vec2 v = required(object().body(), "body").velocity();
    velocityStone = v.length();
    // Resting or rising keeps the last falling height.
    if (v.y < 0) ystone = object().position().y;
}

TT_REGISTER_COMPONENT(stone);

}  // namespace tt
