// A real headless engine on the flow fixture folder (tests/fixtures/flow),
// with a data directory that outlives restarts of the engine within a test.
#pragma once

#include <cstdint>
#include <string>

#include "support/EngineHarness.hpp"

namespace tt::test {

// 00:00 on 1 January 2024 in clock ticks: a plausible "now" for the countdown.
inline constexpr int64_t kNewYear2024 = 638'396'640'000'000'000LL;
inline constexpr int64_t kTicksPerSecond = 10'000'000LL;

class FlowTest : public EngineHarness {
protected:
    FlowTest() : EngineHarness("fixtures/flow", "flow") { keepTrace_ = false; }
    void SetUp() override {
        freshDataDir();
        boot();
    }

    // Starts the engine on the test's data directory with the wall clock at
    // `clockStart`; the stored settings of an earlier run are kept.
    void boot(int64_t clockStart = kNewYear2024) { start(at(clockStart)); }
    // A new install: no stored settings from earlier runs.
    void reinstall() {
        freshDataDir();
        boot();
    }
    // Quits the app as a player would (quit hooks, store written) and
    // launches it again.
    void restart(int64_t clockStart) { EngineHarness::restart(at(clockStart)); }

    bool on(const std::string& path) { return obj(path).activeSelf(); }
    std::string text(const std::string& path) { return obj(path).text()->text(); }
    std::string sprite(const std::string& path) { return obj(path).image()->sprite().name; }

    // What a button bound to `operation` on that object does.
    void press(const std::string& path, const std::string& operation) {
        ASSERT_EQ(obj(path).sendOperation(operation), 1) << path << "." << operation;
    }

    float timeScale() { return engine_->time().timeScale(); }
    std::string scene() { return engine_->scene().name(); }

private:
    EngineOptions at(int64_t clockStart) const {
        EngineOptions o = options();
        o.clockStart = clockStart;
        return o;
    }
};

}  // namespace tt::test
