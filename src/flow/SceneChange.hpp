// Leaving a screen or a level for another: the game runs again in whatever
// comes next, however it was paused.
#pragma once

#include <string_view>

namespace tt {

class Context;

// "pause" = 0 and time scale 1.
void resumeTime(Context& ctx);

// resumeTime, then the load, which takes effect after the current frame. By
// name, or by position in the scene list (the active one restarts).
void resumeAndLoad(Context& ctx, std::string_view scene);
void resumeAndLoad(Context& ctx, int index);

}  // namespace tt
