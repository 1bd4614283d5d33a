// A real engine, headless, on the character test game folder and a temporary
// data directory, with helpers for lives, held inputs and sounds.
#pragma once

#include <string>
#include <vector>

#include "state/Keys.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {

class GameTest : public EngineHarness {
protected:
    GameTest() : EngineHarness("fixtures/player", "player") {}

    // The trace then holds only what the scene did.
    void load(const std::string& scene) {
        EngineHarness::load(scene);
        clearTrace();
    }
    const std::string& sceneName() { return engine_->scene().name(); }

    int lives() { return store().getInt(keys::lives); }
    void setLives(int n) { store().setInt(keys::lives, n); }
    int state(const std::string& objectName = "MC") { return obj(objectName).animator()->getInteger("state"); }

    void hold(Key key, bool down = true) { engine_->inputState().setKey(key, down); }
    void hold(const char* button, bool down = true) { engine_->inputState().setButton(button, down); }

    // Sounds traced since the scene was loaded, as "clip on object".
    int sounds(const std::string& what) const { return traceEndingWith(" sound " + what); }
    // Scene loads traced since the scene was loaded.
    int loadsOf(const std::string& scene) const { return traceEndingWith(" scene " + scene); }
    std::vector<std::string> errorLines() const { return logged(LogLevel::Error); }
};

}  // namespace tt::test
