#include "enemies/BossBomb.hpp"

#include "platform/World.hpp"

namespace tt {

void BossBomb::onTriggerEnter(Object& other) {
    const std::string& tag = other.tag();
    if (burst_ || (tag != "street" && tag != "wall" && tag != "box")) return;
    // Landing on two boxes in one step must leave one blast, not two.
    burst_ = true;
    World& world = ctx().world();
    world.instantiate(blast, object().position());
    world.destroy(object());
}

TT_REGISTER_COMPONENT(BossBomb);

}  // namespace tt
