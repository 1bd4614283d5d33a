// A real headless engine on the flow fixture folder (tests/fixtures/flow),
// with a data directory that outlives restarts of the engine within a test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "platform/Object.hpp"

namespace tt::test {

// 00:00 on 1 January 2024 in clock ticks: a plausible "now" for the countdown.
inline constexpr int64_t kNewYear2024 = 638'396'640'000'000'000LL;
inline constexpr int64_t kTicksPerSecond = 10'000'000LL;

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tt-flow-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        boot();
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // Starts the engine on the test's data directory with the wall clock at
    // `clockStart`; the stored settings of an earlier run are kept.
    void boot(int64_t clockStart = kNewYear2024) {
        EngineOptions o;
        o.gameDir = std::filesystem::path(TT_TEST_DIR) / "fixtures/flow";
        o.dataDir = dataDir_;
        o.clockStart = clockStart;
        engine_ = std::make_unique<Engine>(o);
        mark_ = 0;
        engine_->engineLog().setEcho(false);
        ASSERT_TRUE(engine_->open());
    }
    // A new install: no stored settings from earlier runs.
    void reinstall() {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
        boot();
    }
    // Quits the app as a player would (quit hooks, store written) and
    // launches it again.
    void restart(int64_t clockStart) {
        engine_->shutdown();
        engine_.reset();
        boot(clockStart);
    }

    void load(const std::string& scene) { ASSERT_TRUE(engine_->loadSceneNow(scene)) << scene; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(Time::kFixedStep);
    }

    // An object by name, or by a path "Parent/child".
    Object& obj(const std::string& path) {
        const size_t slash = path.find('/');
        Object* o = engine_->scene().find(path.substr(0, slash));
        if (o && slash != std::string::npos) o = o->child(path.substr(slash + 1));
        if (!o) throw std::runtime_error("no object " + path + " in " + engine_->scene().name());
        return *o;
    }
    bool on(const std::string& path) { return obj(path).activeSelf(); }
    std::string text(const std::string& path) { return obj(path).text()->text(); }
    std::string sprite(const std::string& path) { return obj(path).image()->sprite().name; }
    template <class T>
    T& component(const std::string& path) {
        T* c = obj(path).get<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }

    // What a button bound to `operation` on that object does.
    void press(const std::string& path, const std::string& operation) {
        ASSERT_EQ(obj(path).sendOperation(operation), 1) << path << "." << operation;
    }

    Store& store() { return engine_->store(); }
    float timeScale() { return engine_->time().timeScale(); }
    std::string scene() { return engine_->scene().name(); }

    void mark() { mark_ = engine_->engineLog().lines().size(); }
    std::vector<std::string> logged(LogLevel level) const {
        std::vector<std::string> out;
        const auto& all = engine_->engineLog().lines();
        for (size_t i = mark_; i < all.size(); ++i)
            if (all[i].level == level) out.push_back(all[i].text);
        return out;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
    size_t mark_ = 0;
};

}  // namespace tt::test
