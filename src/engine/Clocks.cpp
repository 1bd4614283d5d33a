/*
 * Reads the device clock as local-time ticks.
 */
#include "engine/Clocks.hpp"

#include <chrono>
#include <ctime>

namespace tt {

int64_t SystemClock::localTicks() const {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    int64_t sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    // tm_gmtoff is in seconds east of UTC, so UTC+2 adds 7200 * 10,000,000 = 72,000,000,000 ticks.
    return kUnixEpochTicks + sinceEpoch + static_cast<int64_t>(local.tm_gmtoff) * 10'000'000LL;
}

}  // namespace tt
