// A real engine, headless, on a fixture game folder and a temporary data dir.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.hpp"
#include "engine/TestComponents.hpp"

namespace tt::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tt-engine-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        EngineOptions o;
        o.gameDir = std::filesystem::path(TT_TEST_DIR) / "fixtures/engine";
        o.dataDir = dataDir_;
        o.clockStart = 0;
        engine_ = std::make_unique<Engine>(o);
        engine_->engineLog().setEcho(false);
        engine_->tracer().keepLines(true);
        ASSERT_TRUE(engine_->open());
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    Engine& engine() { return *engine_; }
    void load(const std::string& scene) {
        ASSERT_TRUE(engine_->loadSceneNow(scene));
        journal().clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(Time::kFixedStep);
    }
    Object& obj(const std::string& name) {
        Object* o = engine_->scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Journal entries that start with `prefix`.
    std::vector<std::string> entries(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& e : journal())
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace tt::test
