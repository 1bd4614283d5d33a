/*
 * Checks the game clock each frame against the last launch. A launch moves that mark to the
 * current time, so a long frame yields one bird, not several.
 */
#include "scenery/EffectBird.hpp"

#include "scenery/SpawnPlace.hpp"
#include "platform/Time.hpp"
#include "platform/World.hpp"

namespace tt {

void EffectBird::update() {
    if (ctx().time().time() >= lastBirdTime + kBirdInterval) BirdFly();
}

void EffectBird::BirdFly() {
    Vec3 p = object().position();
    ctx().world().instantiate(bird, {p.x + kSpawnAhead, randomSpawnHeight(ctx(), p.y), 0});
    lastBirdTime = ctx().time().time();
}

void EffectBird::UpdateBirdTime() { lastBirdTime = ctx().time().time(); }

TT_REGISTER_COMPONENT(EffectBird);

}  // namespace tt
