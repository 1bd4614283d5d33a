// Wall clocks: the device's local time, or a clock that a headless run
// drives from its frame count so that runs repeat exactly.
#pragma once

#include <cstdint>

#include "platform/Clock.hpp"
#include "platform/Time.hpp"

namespace tt {

// 100-ns ticks between 0001-01-01 and 1970-01-01.
inline constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
// 2026-01-01 00:00, where a headless run's clock starts on a store that has
// no saved countdown time.
inline constexpr int64_t kHeadlessEpochTicks = kUnixEpochTicks + 1767225600LL * 10'000'000LL;

class SystemClock final : public WallClock {
public:
    int64_t localTicks() const override;
};

class FrameClock final : public WallClock {
public:
    FrameClock(const Time& time, int64_t startTicks) : time_(time), start_(startTicks) {}
    int64_t localTicks() const override {
        return start_ + time_.frameCount() * 10'000'000LL / 60;
    }
    void setStart(int64_t ticks) { start_ = ticks; }

private:
    const Time& time_;
    int64_t start_;
};

}  // namespace tt
