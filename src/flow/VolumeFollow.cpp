#include "flow/VolumeFollow.hpp"

#include <string>

#include "platform/Log.hpp"
#include "platform/World.hpp"

namespace tt {

void VolumeFollow::start() {
    if (volume.valid()) return;
    volume = ctx().world().find(kDefaultTarget);
    // Said once here rather than at every physics step: without a target the
    // object simply stays where it is.
    if (!volume.valid())
        ctx().log().error("VolumeFollow on '" + object().name() + "': no 'volume' set and no object named '" +
                          kDefaultTarget + "'; it stays where it is");
}

void VolumeFollow::fixedUpdate() {
    if (Object* target = volume.get()) object().setPosition(target->position());
}

TT_REGISTER_COMPONENT(VolumeFollow);

}  // namespace tt
