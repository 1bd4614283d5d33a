#include "enemies/StageExit.hpp"

#include "platform/Scenes.hpp"
#include "platform/Store.hpp"
#include "platform/Time.hpp"
#include "state/Keys.hpp"

namespace tt {

void StageExit::onTriggerEnter(Object& other) {
    if (other.tag() != "Player") return;
    ctx().store().setInt(keys::pause, 0);
    ctx().scenes().load(scene);
    ctx().time().setTimeScale(1);
}

TT_REGISTER_COMPONENT(StageExit);

}  // namespace tt
