#include "player/ControlBase.hpp"

namespace tt {
namespace {

// The engine keeps angles as turned (they may run past 360 or below 0); the
// rule works on angles reported in [0, 360).
float angleOf(const Object& o) { return normalizeDegrees(o.rotation().z); }

}  // namespace

float ControlBase::clampAngle(float angle) {
    if (angle < 0) angle += 360;
    if (angle > 180) angle -= 360;
    return angle;
}

void ControlBase::fixedUpdate() {
    const float d = clampAngle(angleOf(*wheel) - lastPosition);
    const float a = clampAngle(angleOf(*controled) + d / exchangeAngle);
    if (a > minAngle && a < maxAngle) controled->setRotation({0, 0, a});
    lastPosition = angleOf(*wheel);
}

TT_REGISTER_COMPONENT(ControlBase);

}  // namespace tt
