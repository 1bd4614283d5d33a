// The early answers given in place of Box2D's overlap and time-of-impact
// computations, and the solve of bodies touching nothing, are always on in
// the game; a benchmark (and the tests comparing them with the library)
// switches them off to run the packaged library beside them in one run.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

namespace tt {

void setEarlyAnswers(bool on);
bool earlyAnswers();

// While a world steps, its caller may name the world's kinematic and dynamic
// bodies (in any order): a pass over moving bodies then skips the static
// ground, which is most of the body list. Worlds are stepped on one thread.
struct SteppingBodies {
    const b2World* world = nullptr;
    const std::vector<b2Body*>* movers = nullptr;
};
extern SteppingBodies stepping;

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
