/*
 * Runs two independent timers on the game clock: one launches a cloud picked at random, the other
 * a bird. Each launch restarts its own timer from the current time, and a cloud also draws the
 * wait before the next one.
 */
#include "scenery/EffectCloud.hpp"

#include "scenery/SpawnPlace.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/World.hpp"

namespace tt {

void EffectCloud::update() {
    const double now = ctx().time().time();
    if (now >= lastCloudTime + cloudTime) {
        i = ctx().random().range(0, 1);
        if (i == 0) ThrowCloud1();
        if (i == 1) ThrowCloud2();
    }
    // Tested apart from the cloud, so both can leave in one frame.
    if (now >= lastBirdTime + kBirdInterval) BirdFly();
}

void EffectCloud::ThrowCloud1() { throwCloud(cloud1); }
void EffectCloud::ThrowCloud2() { throwCloud(cloud2); }

void EffectCloud::throwCloud(const Template& cloud) {
    Vec3 p = object().position();
    ctx().world().instantiate(cloud, {p.x + kSpawnAhead, randomSpawnHeight(ctx(), p.y), 0});
    UpdateBoomTime();
}

void EffectCloud::BirdFly() {
    Vec3 p = object().position();
    ctx().world().instantiate(bird, {p.x + kSpawnAhead, p.y + kBirdHeight, 0});
    UpdateBirdTime();
}

void EffectCloud::UpdateBoomTime() {
    lastCloudTime = ctx().time().time();
    cloudTime = ctx().random().range(minTime, maxTime);
}

void EffectCloud::UpdateBirdTime() { lastBirdTime = ctx().time().time(); }

TT_REGISTER_COMPONENT(EffectCloud);

}  // namespace tt
