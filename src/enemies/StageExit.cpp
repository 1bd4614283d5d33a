/*
 * Hands the configured scene to resumeAndLoad when an object tagged "Player" enters.
 */
#include "enemies/StageExit.hpp"

#include "flow/SceneChange.hpp"

namespace tt {

void StageExit::onTriggerEnter(Object& other) {
    if (other.tag() != "Player") return;
    resumeAndLoad(ctx(), scene);
}

TT_REGISTER_COMPONENT(StageExit);

}  // namespace tt
