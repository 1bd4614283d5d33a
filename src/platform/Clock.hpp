// The device's local wall clock.
#pragma once

#include <cstdint>

namespace tt {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Local time as 100-nanosecond ticks since 00:00 on 1 January of year 1
    // (proleptic Gregorian calendar).
    virtual int64_t localTicks() const = 0;
};

}  // namespace tt
