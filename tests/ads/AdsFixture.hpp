// A real headless engine on the advert fixture folder, with the simulated
// advert network, a temporary data directory and the log kept for checks.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "platform/Object.hpp"

namespace tt::test {

class AdsTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine_.reset();
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
    }

    // Starts the engine; each test picks how the network behaves.
    void boot(AdsOptions ads = {}, uint64_t seed = 1, const char* fixture = "fixtures/ads") {
        engine_.reset();
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tt-ads-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        EngineOptions o;
        o.gameDir = std::filesystem::path(TT_TEST_DIR) / fixture;
        o.dataDir = dataDir_;
        o.clockStart = 0;
        o.seed = seed;
        o.ads = ads;
        engine_ = std::make_unique<Engine>(o);
        engine_->engineLog().setEcho(false);
        ASSERT_TRUE(engine_->open());
    }
    void load(const std::string& scene) { ASSERT_TRUE(engine_->loadSceneNow(scene)); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(Time::kFixedStep);
    }
    void seconds(double s) { frames(static_cast<int>(std::ceil(s * 60))); }

    // Log lines as "info: ..." or "error: ...", from the last mark() on.
    void mark() { mark_ = engine_->engineLog().lines().size(); }
    std::vector<std::string> logged() const {
        std::vector<std::string> out;
        const auto& all = engine_->engineLog().lines();
        for (size_t i = mark_; i < all.size(); ++i)
            out.push_back((all[i].level == LogLevel::Error ? "error: " : "info: ") + all[i].text);
        return out;
    }

    template <class T>
    T& component(const std::string& object) {
        Object* o = engine_->scene().find(object);
        if (!o) throw std::runtime_error("no object " + object);
        T* c = o->get<T>();
        if (!c) throw std::runtime_error("no component on " + object);
        return *c;
    }

    Engine& engine() { return *engine_; }
    AdNetwork& net() { return engine_->adNetwork(); }
    Store& store() { return engine_->store(); }
    float timeScale() { return engine_->time().timeScale(); }

    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
    size_t mark_ = 0;
};

// The network's text forms, as the components log them.
inline std::string response(int n) {
    return "{ \"responseId\": \"house-" + std::to_string(n) +
           "\", \"network\": \"house\", \"latencyMillis\": 500 }";
}
inline const std::string kNoFill = R"({ "code": 3, "domain": "house", "message": "No fill." })";

}  // namespace tt::test
