// The early answers given in place of Box2D's overlap and time-of-impact
// computations, and the solve of bodies touching nothing, are always on in
// the game; a benchmark (and the tests comparing them with the library)
// switches them off to run the packaged library beside them in one run.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>

namespace tt {

void setEarlyAnswers(bool on);
bool earlyAnswers();

// The span of `count` points along the axis `n`.
inline void project(b2Vec2 n, const b2Vec2* v, int32 count, float& lo, float& hi) {
    lo = b2_maxFloat;
    hi = -b2_maxFloat;
    for (int32 i = 0; i < count; ++i) {
        const float s = b2Dot(n, v[i]);
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
}

}  // namespace tt
