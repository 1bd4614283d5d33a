// Buttons that leave the screen as it was are heard by their own click (the
// menu's flags, the chapter tabs, the buttons that close a panel), and the
// sound switch on every screen that has one is silent as it mutes and heard
// as it unmutes.
#include "flowreplay/FlowReplay.hpp"

#include <algorithm>

namespace tt::test {
namespace {

using Strings = std::vector<std::string>;

TEST(ButtonSounds, PressesThatStayOnTheirScreenClickAndTheSoundSwitchOnlyAsItUnmutes) {
    struct Case {
        const char* scene;
        Strings taps;
        Strings sounds;  // the trace's sound lines from frame 20 on, music aside
    } cases[] = {
        {"Menu", {"20 tap btnKorean", "40 tap btnEnglish", "60 tap btnMute", "80 tap btnMute"},
         {"20 sound click on ButtonSound", "40 sound click on ButtonSound", "60 sound pause on",
          "60 sound click on ButtonSound (not heard: paused)", "80 sound pause off", "80 sound click on ButtonSound"}},
        {"level1", {"20 tap btnPause", "30 tap btnResume", "40 tap btnHelp", "50 tap btnCloseHelp", "60 tap btnMute",
                    "80 tap btnMute"},
         {"20 sound click on PauseSound", "30 sound click on ButtonSound", "40 sound click on HelpSound",
          "50 sound click on ButtonSound", "60 sound pause on", "60 sound click on ButtonSound (not heard: paused)",
          "80 sound pause off", "80 sound click on ButtonSound"}},
        {"LevelSelect", {"20 tap btnPart2", "40 tap btnPart1"},
         {"20 sound click on ButtonSound", "40 sound click on ButtonSound"}},
        {"AboutUs", {"20 tap btnCommunity"}, {"20 sound click on ButtonSound"}},
        {"Settings", {"20 tap btnLanguage", "30 tap btnSound", "40 tap btnSound", "60 tap btnMute", "80 tap btnMute"},
         {"20 sound click on ButtonSound", "30 sound pause on", "30 sound click on ButtonSound (not heard: paused)",
          "40 sound pause off", "40 sound click on ButtonSound", "60 sound pause on",
          "60 sound click on ButtonSound (not heard: paused)", "80 sound pause off", "80 sound click on ButtonSound"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        auto dir = dataDirWith(std::string("buttons-") + c.scene, {{"yourlife", 5}});
        Played r = play(dir, c.scene, c.taps, 100);
        ASSERT_EQ(r.exitCode, 0) << r.readable();
        // Sounds from frame 20 on, past the screen's own start-up sounds.
        Strings late;
        std::istringstream in(r.trace);
        std::string line;
        while (std::getline(in, line)) {
            const size_t at = line.find(" sound ");
            if (at == std::string::npos || line.find("music") != std::string::npos) continue;
            if (std::stoll(line.substr(0, at)) >= 20) late.push_back(line);
        }
        EXPECT_EQ(late, c.sounds) << r.readable();
        EXPECT_EQ(r.errors(), Strings{}) << r.readable();
        cleanUp(dir);
    }
}

// A screen sounds the press that brought the player to it (the press's own
// click went with the screen it left), and only that: not at start-up, not
// where the game itself sent the player (the last death).
TEST(ButtonSounds, AScreenClicksOnArrivalOnlyWhenAPressBroughtIt) {
    struct Case {
        const char* name;
        const char* scene;
        Strings script;
        int64_t frames;
        Strings scenes;
        int clicks;
    };
    int64_t last = 0;
    const Strings lastDeath = shiftedReplay("level1-death.txt", 0, &last);
    const Case cases[] = {
        {"start-up", "Menu", {}, 60, {"Menu"}, 0},
        {"tapped", "Menu", {"20 tap btnLevelSelect"}, 60, {"Menu", "LevelSelect"}, 1},
        {"by keyboard", "Menu", {"20-22 key Down", "30-32 key Enter"}, 60, {"Menu", "LevelSelect"}, 1},
        {"tapped back", "LevelSelect", {"20 tap btnMenu"}, 60, {"LevelSelect", "Menu"}, 1},
        {"the last death", "level1", lastDeath, last + 120, {"level1", "LevelSelect"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dir = dataDirWith(std::string("arrival-") + c.name[0] + std::to_string(c.clicks),
                               {{"yourlife", c.scene == std::string("level1") ? 1 : 5}, {"countdownTime", 3000.0f}});
        Played r = play(dir, c.scene, c.script, c.frames);
        ASSERT_EQ(r.exitCode, 0) << r.readable();
        EXPECT_EQ(r.scenes(), c.scenes) << r.readable();
        const Strings sounds = r.lines("sound");
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "click on ClickSound"), c.clicks) << r.readable();
        cleanUp(dir);
    }
}

}  // namespace
}  // namespace tt::test
