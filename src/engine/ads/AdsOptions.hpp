// How the simulated advert network behaves: fill or fail, load latency,
// how long the full-screen adverts count down.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tt {

struct AdsOptions {
    enum class Fill { Always, Never, Random };
    Fill fill = Fill::Always;
    uint64_t seed = 1;                  // for Fill::Random; apart from the game's draws
    double latencySeconds = 0.5;        // from a load request to its result
    double interstitialSeconds = 5;     // before an interstitial can be closed
    double rewardedSeconds = 10;        // to watch before the reward is earned
};

// "fill", "fail" or "random:SEED"; false with a one-line error otherwise.
bool parseAdsMode(std::string_view text, AdsOptions& out, std::string& error);
// A latency of 0 seconds or more.
bool parseAdLatency(std::string_view text, AdsOptions& out, std::string& error);

}  // namespace tt
