/*
 * Writes the stored pause flag and the time scale together so that they agree, and has both loads
 * resume time first, so the next scene does not begin at scale 0.
 */
#include "flow/SceneChange.hpp"

#include "platform/Context.hpp"
#include "platform/Scenes.hpp"
#include "platform/Store.hpp"
#include "platform/Time.hpp"
#include "state/Keys.hpp"

namespace tt {

void stopTime(Context& ctx) {
    ctx.store().setInt(keys::pause, 1);
    ctx.time().setTimeScale(0);
}

void resumeTime(Context& ctx) {
    ctx.store().setInt(keys::pause, 0);
    ctx.time().setTimeScale(1);
}

void resumeAndLoad(Context& ctx, std::string_view scene) {
    resumeTime(ctx);
    ctx.scenes().load(scene);
}

void resumeAndLoad(Context& ctx, int index) {
    resumeTime(ctx);
    ctx.scenes().load(index);
}

}  // namespace tt
