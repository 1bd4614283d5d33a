#include "levels/hazards/DeadPoint.hpp"

#include "levels/hazards/HazardParts.hpp"

namespace tt {

void DeadPoint::onTriggerEnter(Object& other) {
    if (other.name() != "MC") return;
    // Solid from now on: the hazard reads this as "stomped" at its next step.
    colliderOfShape(object(), ShapeType::Box).setTrigger(false);
    required(other.body(), "body").addForce(object().up() * kBounceForce);
}

TT_REGISTER_COMPONENT(DeadPoint);

}  // namespace tt
