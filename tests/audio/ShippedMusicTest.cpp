// The shipped game's music from scene to scene: each level plays its look's
// loop, a level with the same loop as the one before carries it on without a
// restart, and the menu takes its own back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineHarness.hpp"

namespace tt::test {
namespace {

class ShippedMusic : public EngineHarness {
protected:
    ShippedMusic() : EngineHarness("../game", "shipped-music") {}
    std::vector<std::string> music() {
        std::vector<std::string> out;
        for (const auto& l : traceLines())
            if (auto at = l.find(" sound music "); at != std::string::npos) out.push_back(l.substr(at + 13));
        clearTrace();
        return out;
    }
};

TEST_F(ShippedMusic, EachSceneTakesUpItsOwnLoop) {
    struct Step {
        const char* scene;
        std::vector<std::string> heard;
    };
    const std::vector<Step> steps = {
        {"Menu", {"start music_menu on scene"}},
        {"level1", {"stop music_menu", "start music_level on scene"}},
        {"level7", {"stop music_level", "start music_night on scene"}},
        {"level9", {}},  // night again: no restart
        {"2Level1", {"stop music_night", "start music_canyon on scene"}},
        {"2ComeBoss", {"stop music_canyon", "start music_night on scene"}},
        {"2Boss", {"stop music_night", "start music_boss on FightMusic"}},
        {"Menu", {"stop music_boss", "start music_menu on scene"}},
    };
    music();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.scene);
        load(s.scene);
        frames(2);
        EXPECT_EQ(music(), s.heard);
    }
}

}  // namespace
}  // namespace tt::test
