/*
 * Lowers the z rotation, so a positive angle turns it the opposite way to WindMill.
 */
#include "scenery/wheel.hpp"

#include "platform/Store.hpp"
#include "state/Keys.hpp"

namespace tt {

void wheel::fixedUpdate() {
    if (ctx().store().getInt(keys::pause) != 0) return;
    Vec3 r = object().rotation();
    object().setRotation({r.x, r.y, r.z - angle});
}

TT_REGISTER_COMPONENT(wheel);

}  // namespace tt
