#include "levels/zones/LevelExit.hpp"

#include "flow/SceneChange.hpp"

namespace tt {

void LevelExit::onTriggerEnter(Object& other) {
    if (other.name() != "MC") return;
    panel->setActive(true);
    stopTime(ctx());
    // Once is enough: the panel's buttons all leave or restart the scene.
    object().setActive(false);
}

TT_REGISTER_COMPONENT(LevelExit);

}  // namespace tt
