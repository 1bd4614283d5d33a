#include "levels/zones/LevelExit.hpp"

#include "platform/Store.hpp"
#include "platform/Time.hpp"
#include "state/Keys.hpp"

namespace tt {

void LevelExit::onTriggerEnter(Object& other) {
    if (other.name() != "MC") return;
    panel->setActive(true);
    ctx().time().setTimeScale(0);
    ctx().store().setInt(keys::pause, 1);
    // Once is enough: the panel's buttons all leave or restart the scene.
    object().setActive(false);
}

TT_REGISTER_COMPONENT(LevelExit);

}  // namespace tt
