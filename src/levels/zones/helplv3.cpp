/*
 * Trades the zone for its hint; a missing hint reference throws before the zone is destroyed.
 */
#include "levels/zones/helplv3.hpp"

#include "platform/World.hpp"

namespace tt {

void helplv3::onTriggerEnter(Object& other) {
    if (other.name() != "Trap1") return;
    helplv31->setActive(true);
    ctx().world().destroy(object());
}

TT_REGISTER_COMPONENT(helplv3);

}  // namespace tt
