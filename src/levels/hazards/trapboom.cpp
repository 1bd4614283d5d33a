/*
 * Offers the animation three operations to call by name, with no state of its own between them.
 */
#include "levels/hazards/trapboom.hpp"

#include "levels/hazards/HazardParts.hpp"
#include "platform/World.hpp"

namespace tt {

void trapboom::audioboom() { audioSource->playOneShot(boom); }

// Throws MissingReference without a box collider.
void trapboom::stopdie() { colliderOfShape(object(), ShapeType::Box).setTrigger(true); }

void trapboom::die() { ctx().world().destroy(object()); }

TT_REGISTER_COMPONENT(trapboom);

}  // namespace tt
