// Where the ambient spawners place their copies: ahead of the spawner, at a
// random height in a band above it.
#pragma once

#include "platform/Context.hpp"
#include "platform/Random.hpp"

namespace tt {

inline constexpr float kSpawnAhead = 10;
inline constexpr float kSpawnBand = 3.6f;

// Drawn in hundredths, both ends included: from y to y + 3.6.
inline float randomSpawnHeight(Context& ctx, float y) {
    return ctx.random().range(100 * y, 100 * (y + kSpawnBand)) / 100;
}

}  // namespace tt
