/*
 * Scales each physics step by the clock's delta: 0.02 seconds turns it 2 degrees.
 */
#include "scenery/WindMill.hpp"

#include "platform/Time.hpp"

namespace tt {

void WindMill::fixedUpdate() {
    Vec3 r = object().rotation();
    object().setRotation({r.x, r.y, r.z + ctx().time().deltaTime() * kDegreesPerSecond});
}

TT_REGISTER_COMPONENT(WindMill);

}  // namespace tt
