/*
 * Checks the tag of whatever enters and schedules a match for delayed removal, leaving other tags
 * alone.
 */
#include "levels/hazards/LimitDie.hpp"

#include <array>
#include <string_view>

#include "platform/World.hpp"

namespace tt {

void LimitDie::onTriggerEnter(Object& other) {
    static constexpr std::array<std::string_view, 4> kDoomed{"enemy", "box", "stone", "car"};
    // The listed tags differ, so at most one matches.
    for (auto tag : kDoomed)
        if (other.tag() == tag) ctx().world().destroy(other, kRemovalDelay);
}

TT_REGISTER_COMPONENT(LimitDie);

}  // namespace tt
