#include "scenery/CloudMove.hpp"

#include "platform/Store.hpp"
#include "platform/World.hpp"
#include "state/Keys.hpp"

namespace tt {

void CloudMove::update() {
    // A frozen time scale does not stop per-frame steps; the stored flag does.
    if (ctx().store().getInt(keys::pause) != 0) return;
    object().translate({speed, 0, 0}, Space::Self);
    // The cloud lives 15 seconds from its first moving frame.
    if (removalAsked_) return;
    removalAsked_ = true;
    ctx().world().destroy(object(), kLifetime);
}

TT_REGISTER_COMPONENT(CloudMove);

}  // namespace tt
