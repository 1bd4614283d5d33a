// A real engine, headless, on the character test game folder and a temporary
// data directory, with helpers for lives, held inputs and sounds.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "platform/Object.hpp"
#include "state/Keys.hpp"

namespace tt::test {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "tt-player-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dataDir_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dataDir_);
        EngineOptions o;
        o.gameDir = std::filesystem::path(TT_TEST_DIR) / "fixtures/player";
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
    void load(const std::string& scene) {
        ASSERT_TRUE(engine_->loadSceneNow(scene)) << errors();
        engine_->tracer().clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(Time::kFixedStep);
    }
    Object& obj(const std::string& name) {
        Object* o = engine_->scene().find(name);
        if (!o) throw std::runtime_error("no object '" + name + "' in the scene");
        return *o;
    }
    template <class T>
    T& component(const std::string& objectName) {
        T* c = obj(objectName).get<T>();
        if (!c) throw std::runtime_error("object '" + objectName + "' has no such component");
        return *c;
    }
    const std::string& sceneName() { return engine_->scene().name(); }

    int lives() { return store().getInt(keys::lives); }
    void setLives(int n) { store().setInt(keys::lives, n); }
    int state(const std::string& objectName = "MC") { return obj(objectName).animator()->getInteger("state"); }

    void hold(Key key, bool down = true) { engine_->inputState().setKey(key, down); }
    void hold(const char* button, bool down = true) { engine_->inputState().setButton(button, down); }

    // Sounds traced since the scene was loaded, as "clip on object".
    int sounds(const std::string& what) const {
        const std::string tail = " sound " + what;
        int n = 0;
        for (const std::string& l : engine_->tracer().lines())
            if (l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0) ++n;
        return n;
    }
    // Scene loads traced since the scene was loaded.
    int loadsOf(const std::string& scene) const {
        const std::string tail = " scene " + scene;
        return static_cast<int>(std::count_if(engine_->tracer().lines().begin(), engine_->tracer().lines().end(),
                                              [&](const std::string& l) {
                                                  return l.size() >= tail.size() &&
                                                         l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
                                              }));
    }
    std::vector<std::string> errorLines() const {
        std::vector<std::string> out;
        for (auto& l : engine_->engineLog().lines())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }
    std::string errors() const {
        std::string s;
        for (auto& l : errorLines()) s += l + "\n";
        return s;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace tt::test
