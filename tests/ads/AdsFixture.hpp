// A real headless engine on the advert fixture folder, with the simulated
// advert network, a temporary data directory and the log kept for checks.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/EngineHarness.hpp"

namespace tt::test {

class AdsTest : public EngineHarness {
protected:
    AdsTest() : EngineHarness("fixtures/ads", "ads") { keepTrace_ = false; }
    void SetUp() override {}  // each test boots with the network it wants

    // Starts the engine on a fresh data dir; each test picks how the network behaves.
    void boot(AdsOptions ads = {}, uint64_t seed = 1, const char* fixture = "fixtures/ads") {
        freshDataDir();
        EngineOptions o = options();
        o.gameDir = std::filesystem::path(TT_TEST_DIR) / fixture;
        o.seed = seed;
        o.ads = ads;
        start(o);
    }
    void seconds(double s) { frames(static_cast<int>(std::ceil(s * 60))); }

    // Log lines as "info: ..." or "error: ...", from the last mark() on.
    std::vector<std::string> logged() const {
        std::vector<std::string> out;
        const auto& all = engine_->engineLog().lines();
        for (size_t i = mark_; i < all.size(); ++i)
            out.push_back((all[i].level == LogLevel::Error ? "error: " : "info: ") + all[i].text);
        return out;
    }

    AdNetwork& net() { return engine_->adNetwork(); }
    float timeScale() { return engine_->time().timeScale(); }
};

// The network's text forms, as the components log them.
inline std::string response(int n) {
    return "{ \"responseId\": \"house-" + std::to_string(n) +
           "\", \"network\": \"house\", \"latencyMillis\": 500 }";
}
inline const std::string kNoFill = R"({ "code": 3, "domain": "house", "message": "No fill." })";

}  // namespace tt::test
