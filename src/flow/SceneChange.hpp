// Stopping the game behind a panel, running it again, and leaving a screen or
// a level for another that runs, however this one was left stopped.
#pragma once

#include <string_view>

namespace tt {

class Context;

// "pause" = 1 and time scale 0.
void stopTime(Context& ctx);
// "pause" = 0 and time scale 1.
void resumeTime(Context& ctx);

// resumeTime, then the load, which takes effect after the current frame. By
// name, or by position in the scene list (the active one restarts).
void resumeAndLoad(Context& ctx, std::string_view scene);
void resumeAndLoad(Context& ctx, int index);

}  // namespace tt
