// A headless engine on the animation fixture game, and a component that
// notes every animation event sent to it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/anim/AnimatorPart.hpp"
#include "platform/Fields.hpp"

namespace tt::test {

// "Hero:Step@13": object, operation, engine frame.
std::vector<std::string>& calls();

class Journal final : public Component {
public:
    static constexpr const char* kTypeName = "Journal";
    static void describe(Fields<Journal>& f) {
        f.op("Step", &Journal::step).op("DieStart", &Journal::dieStart).op("DieEnd", &Journal::dieEnd)
            .op("Wave", &Journal::wave).op("AudioDie", &Journal::audioDie).op("LoadScene", &Journal::loadScene)
            .op("set", &Journal::set);
    }
    void step() { note("Step"); }
    void dieStart() { note("DieStart"); }
    void dieEnd() { note("DieEnd"); }
    void wave() { note("Wave"); }
    void audioDie() { note("AudioDie"); }
    void loadScene() { note("LoadScene"); }
    void set() { note("set"); }

private:
    void note(const char* op) {
        calls().push_back(object().name() + ":" + op + "@" + std::to_string(ctx().time().frameCount()));
    }
};

// Remembers the last sprite it was given.
class TestSprite final : public SpriteRenderer {
public:
    using SpriteRenderer::SpriteRenderer;
    int sortingOrder() const override { return 0; }
    void setSortingOrder(int) override {}
    bool flipX() const override { return false; }
    void setFlipX(bool) override {}
    Color color() const override { return {}; }
    void setColor(Color) override {}
    const SpriteAsset& sprite() const override { return sprite_; }
    void setSprite(const SpriteAsset& s) override { sprite_ = s; }

private:
    SpriteAsset sprite_;
};

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls().clear();
        dataDir_ = std::filesystem::temp_directory_path() / ("tt-anim-" + std::to_string(::getpid()));
        EngineOptions o;
        o.gameDir = std::filesystem::path(TT_TEST_DIR) / "fixtures/anim";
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
    void load(const std::string& scene) { ASSERT_TRUE(engine_->loadSceneNow(scene)); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(Time::kFixedStep);
    }
    Object& obj(const std::string& name) {
        Object* o = engine_->scene().find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    AnimatorPart& animator(const std::string& name) { return dynamic_cast<AnimatorPart&>(*obj(name).animator()); }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (auto& l : engine_->engineLog().lines())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace tt::test
