/*
 * Turns the text of the --ads and --ad-latency options into AdsOptions fields, writing to the
 * options only on success and to the error only on failure.
 */
#include "engine/ads/AdsOptions.hpp"

#include <charconv>
#include <cmath>

namespace tt {

bool parseAdsMode(std::string_view text, AdsOptions& out, std::string& error) {
    if (text == "fill") {
        out.fill = AdsOptions::Fill::Always;
        return true;
    }
    if (text == "fail") {
        out.fill = AdsOptions::Fill::Never;
        return true;
    }
    constexpr std::string_view prefix = "random:";
    if (text.substr(0, prefix.size()) == prefix) {
        std::string_view digits = text.substr(prefix.size());
        uint64_t seed = 0;
        // The number must fill the rest of the text: "random:7" gives seed 7, while "random:",
        // "random:12x" and a seed too large for 64 bits fall through to the error.
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
        if (!digits.empty() && ec == std::errc() && p == digits.data() + digits.size()) {
            out.fill = AdsOptions::Fill::Random;
            out.seed = seed;
            return true;
        }
    }
    error = "--ads needs fill, fail or random:SEED, not '" + std::string(text) + "'";
    return false;
}

bool parseAdLatency(std::string_view text, AdsOptions& out, std::string& error) {
    double seconds = 0;
    // from_chars also reads "inf" and "nan", hence the finiteness test; "0.5s" fails because
    // reading stops before the s.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size() || !std::isfinite(seconds) ||
        seconds < 0) {
        error = "--ad-latency needs a number of seconds, 0 or more, not '" + std::string(text) + "'";
        return false;
    }
    out.latencySeconds = seconds;
    return true;
}

}  // namespace tt
