/*
 * Plays a clip on contact once tag, speed, distance and quiet time all allow it; fixedUpdate
 * records the speed that met() checks afterwards.
 */
#include "levels/hazards/ContactSound.hpp"

#include "flow/SoundCue.hpp"
#include "platform/Physics.hpp"
#include "platform/Time.hpp"
#include "platform/World.hpp"

namespace tt {

void ContactSound::fixedUpdate() {
    if (minSpeed <= 0) return;
    const Body* body = object().body();
    speedBefore_ = body ? body->velocity().length() : 0;
}

void ContactSound::met(Object& other) {
    if (!tag.empty() && other.tag() != tag) return;
    if (minSpeed > 0 && speedBefore_ < minSpeed) return;
    if (heardWithin > 0) {
        const Object* mc = ctx().world().find("MC");
        if (!mc) return;
        // Compares squares, ignoring depth: 3 across and 4 up give 25, just within a heardWithin
        // of 5.
        if ((mc->position() - object().position()).xy().lengthSquared() > heardWithin * heardWithin) return;
    }
    const double now = ctx().time().time();
    if (heardAt_ >= 0 && now - heardAt_ < kQuietAfter) return;
    playOwnSound(object(), clip);
    heardAt_ = now;
}

TT_REGISTER_COMPONENT(ContactSound);

}  // namespace tt
