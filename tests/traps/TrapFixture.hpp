// A real engine, headless, on the traps fixture game folder and a temporary
// data dir; shared by the trap, hazard and scenery tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"

namespace tt::test {

class TrapFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string id = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : id)
            if (c == '/') c = '_';
        dataDir_ = std::filesystem::temp_directory_path() / ("tt-traps-" + std::to_string(::getpid()) + "-" + id);
        std::filesystem::remove_all(dataDir_);
        EngineOptions o;
        o.gameDir = std::filesystem::path(TT_TEST_DIR) / "fixtures/traps";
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
    Store& store() { return engine_->store(); }
    void load(const std::string& scene) { ASSERT_TRUE(engine_->loadSceneNow(scene)) << scene; }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(Time::kFixedStep);
    }
    // The object or nullptr (removed, or never there).
    Object* find(const std::string& name) { return engine_->scene().find(name); }
    Object& obj(const std::string& name) {
        Object* o = find(name);
        if (!o) throw std::runtime_error("no object '" + name + "'");
        return *o;
    }
    // Every object of the scene with that name.
    std::vector<Object*> all(const std::string& name) {
        std::vector<Object*> out;
        for (auto& o : engine_->scene().objects())
            if (o->name() == name) out.push_back(o.get());
        return out;
    }
    // Runs frames until `done` holds; false when it never did.
    template <class Pred>
    bool runUntil(Pred done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frames();
        }
        return done();
    }
    bool errorLogged(const std::string& part) const {
        for (auto& l : engine_->engineLog().lines())
            if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace tt::test
