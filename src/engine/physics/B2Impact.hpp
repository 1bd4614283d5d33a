// Box2D's time of impact, skipped where no impact can happen in the step.
#pragma once

#include <box2d/b2_time_of_impact.h>

namespace tt {

// True when the two swept shapes certainly stay further apart than the
// distance at which the library reports them touching.
bool neverTouch(const b2TOIInput& input);

// The library's own computation, which an early answer must never contradict.
void libraryImpact(b2TOIOutput* output, const b2TOIInput* input);

}  // namespace tt
