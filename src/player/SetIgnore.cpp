#include "player/SetIgnore.hpp"

#include "player/Required.hpp"

namespace tt {

void SetIgnore::start() {
    for (const Ref<Object>& entry : exceptions) {
        // An entry without a collider has nothing to ignore; the rest still count.
        Collider* theirs = entry->collider();
        if (!theirs) continue;
        theirs->ignore(required(object().collider(), "collider"));
    }
}

TT_REGISTER_COMPONENT(SetIgnore);

}  // namespace tt
