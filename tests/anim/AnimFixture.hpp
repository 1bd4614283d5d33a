// A headless engine on the animation fixture game, and a component that
// notes every animation event sent to it.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorPart.hpp"
#include "platform/Fields.hpp"
#include "support/EngineHarness.hpp"
#include "support/TestSprite.hpp"

namespace tt::test {

// "Hero:Step@13": object, operation, engine frame.
std::vector<std::string>& calls();

// An event names an operation, and each operation here adds one line to calls(), so a test can
// compare both the order and the engine frame of events.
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
    // The frame number is read at the moment of the call, and object() supplies the name, so the
    // component must be attached to an object first.
    void note(const char* op) {
        calls().push_back(object().name() + ":" + op + "@" + std::to_string(ctx().time().frameCount()));
    }
};

class AnimTest : public EngineHarness {
protected:
    AnimTest() : EngineHarness("fixtures/anim", "anim") {}
    // The list outlives a single test, so it is emptied before the base class sets up; clearing
    // afterwards would lose anything noted during that step.
    void SetUp() override {
        calls().clear();
        EngineHarness::SetUp();
    }

    // The object must have an animator; one that is not an AnimatorPart throws std::bad_cast here.
    AnimatorPart& animator(const std::string& name) { return dynamic_cast<AnimatorPart&>(*obj(name).animator()); }
    std::vector<std::string> errors() const { return logged(LogLevel::Error); }
};

}  // namespace tt::test
