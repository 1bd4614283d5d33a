// The menu and panel buttons: guarded loads, the other scene changes with
// their pause-flag rules, pause and resume, panels and the language variants.
#include <string>
#include <vector>

#include "flow/FlowFixture.hpp"
#include "flow/LoadScence.hpp"
#include "platform/Store.hpp"

namespace tt::test {
namespace {

struct GuardedCase {
    const char* operation;
    const char* scene;
};

const GuardedCase kGuardedLoads[] = {
    {"Level1", "level1"},       {"Level2", "level2"},           {"Level3", "level3"},
    {"Level4", "level4"},       {"Level5", "level5"},           {"Level6", "level6"},
    {"Level7", "level7"},       {"Level8", "level8"},           {"Level9", "level9"},
    {"Level10", "level10"},     {"Level1Part2", "2Level1"},     {"Level2Part2", "2Level2"},
    {"Level3Part2", "2Level3"}, {"ComeBoss", "ComeBoss"},       {"Boss", "Boss"},
    {"ComeBoss2", "2ComeBoss"}, {"Boss2", "2Boss"},
};

using LoadScenceTest = FlowTest;

// Each guarded load starts from a frozen level select screen, so both the
// refusal (nothing changes) and the load (time scale 1, "pause" 0) show.
TEST_F(LoadScenceTest, GuardedLoadsNeedAtLeastOneLife) {
    for (const GuardedCase& c : kGuardedLoads) {
        for (int lives : {1, 0, -3}) {
            SCOPED_TRACE(std::string(c.operation) + " with " + std::to_string(lives) + " lives");
            load("LevelSelect");
            store().setInt("yourlife", lives);
            store().setInt("pause", 1);
            engine_->time().setTimeScale(0);

            press("Canvas", c.operation);
            frames(1);

            if (lives > 0) {
                EXPECT_EQ(scene(), c.scene);
                EXPECT_EQ(timeScale(), 1.0f);
                EXPECT_EQ(store().getInt("pause"), 0);
            } else {
                EXPECT_EQ(scene(), "LevelSelect");
                EXPECT_TRUE(on("WarningLife"));
                EXPECT_EQ(timeScale(), 0.0f);
                EXPECT_EQ(store().getInt("pause"), 1);
            }
        }
    }
}

TEST_F(LoadScenceTest, WarningPanelClosesAgain) {
    load("LevelSelect");
    press("Canvas", "Level3");
    ASSERT_TRUE(on("WarningLife"));
    press("Canvas", "ClosePnlWarningLife");
    EXPECT_FALSE(on("WarningLife"));
}

struct LeaveCase {
    const char* from;
    const char* operation;
    const char* to;
    bool loads;  // a fresh copy of `to` replaces the running scene
    float timeScale;
    int pause;
    bool quits;
};

// Every row starts paused ("pause" 1, time scale 0) with no lives left: none
// of these looks at the lives, and only AboutUs leaves the pause alone.
const LeaveCase kLeaves[] = {
    {"level3", "NextLevel", "level4", true, 1, 0, false},
    {"level10", "NextLevel", "ComeBoss", true, 1, 0, false},
    {"level3", "LoadThisScene", "level3", true, 1, 0, false},
    {"level3", "LevelSelect", "LevelSelect", true, 1, 0, false},
    {"level3", "ReturnMenu", "Menu", true, 1, 0, false},
    {"level3", "AboutUs", "AboutUs", true, 0, 1, false},
    {"level3", "ExitGame", "level3", false, 1, 0, true},
    // The last scene of the list has no next one: nothing happens at all.
    {"EndGame", "NextLevel", "EndGame", false, 0, 1, false},
};

TEST_F(LoadScenceTest, LeavingAScene) {
    for (const LeaveCase& c : kLeaves) {
        SCOPED_TRACE(std::string(c.from) + " " + c.operation);
        reinstall();
        load(c.from);
        store().setInt("yourlife", 0);
        store().setInt("pause", 1);
        engine_->time().setTimeScale(0);
        // Marks this instance of the scene; a loaded copy has its own "Canvas".
        obj("Canvas").setName("Marked");
        mark();

        press("Marked", c.operation);
        frames(1);

        EXPECT_EQ(scene(), c.to);
        EXPECT_EQ(engine_->scene().find("Marked") == nullptr, c.loads);
        EXPECT_EQ(timeScale(), c.timeScale);
        EXPECT_EQ(store().getInt("pause"), c.pause);
        EXPECT_EQ(engine_->quitRequested(), c.quits);
        EXPECT_TRUE(logged(LogLevel::Error).empty()) << logged(LogLevel::Error).front();
    }
}

TEST_F(LoadScenceTest, PauseAndResume) {
    load("level2");
    frames(1);
    press("Canvas", "PauseGame");
    EXPECT_EQ(store().getInt("pause"), 1);
    EXPECT_TRUE(on("PausePanel"));
    EXPECT_FALSE(on("AudioPause"));
    EXPECT_EQ(timeScale(), 0.0f);

    const double clock = engine_->time().time();
    frames(30);
    EXPECT_EQ(engine_->time().time(), clock) << "the game clock stands still while paused";

    press("Canvas", "Resume");
    EXPECT_TRUE(on("AudioPause"));
    EXPECT_EQ(store().getInt("pause"), 0);
    EXPECT_FALSE(on("PausePanel"));
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(LoadScenceTest, PausedGameLeftForTheMenuRunsAgain) {
    load("level2");
    press("Canvas", "PauseGame");
    press("Canvas", "ReturnMenu");
    frames(1);
    EXPECT_EQ(scene(), "Menu");
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(store().getInt("pause"), 0);
}

// A missing designer reference stops the operation at that step: the flag
// written before it stays, the time scale after it is not touched.
TEST_F(LoadScenceTest, PauseWithoutAPanelStopsThere) {
    load("AboutUs");
    mark();
    press("Canvas", "PauseGame");
    EXPECT_EQ(store().getInt("pause"), 1);
    EXPECT_EQ(timeScale(), 1.0f);
    ASSERT_EQ(logged(LogLevel::Error).size(), 1u);
    EXPECT_NE(logged(LogLevel::Error)[0].find("pnlPauseGame"), std::string::npos) << logged(LogLevel::Error)[0];
}

// Resuming switches the music back on, clears the flag and hides the panel
// before the time runs again: without the panel the game stays stopped.
TEST_F(LoadScenceTest, ResumeWithoutAPanelStopsThere) {
    load("level2");
    frames(1);
    press("Canvas", "PauseGame");
    obj("Canvas").get<LoadScence>()->pnlPauseGame.reset();
    mark();
    press("Canvas", "Resume");
    EXPECT_TRUE(on("AudioPause"));
    EXPECT_EQ(store().getInt("pause"), 0);
    EXPECT_EQ(timeScale(), 0.0f);
    ASSERT_EQ(logged(LogLevel::Error).size(), 1u);
    EXPECT_NE(logged(LogLevel::Error)[0].find("pnlPauseGame"), std::string::npos) << logged(LogLevel::Error)[0];
}

struct PanelCase {
    const char* operation;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
};

TEST_F(LoadScenceTest, MenuPanels) {
    const PanelCase cases[] = {
        {"OpenPnlHelp", {"Help"}, {}},
        {"ClosePnlHelp", {}, {"Help"}},
        {"fab", {"Fb"}, {"HideFb", "Gmail"}},
        {"googl", {"Gmail"}, {"HideGmail"}},
    };
    load("Menu");
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.operation);
        press("Canvas", c.operation);
        for (const char* name : c.shown) EXPECT_TRUE(on(name)) << name;
        for (const char* name : c.hidden) EXPECT_FALSE(on(name)) << name;
    }
}

struct LanguageCase {
    const char* scene;
    int language;
    std::vector<const char*> shown;   // everything else of the scene's variants stays on as placed
    std::vector<const char*> hidden;
};

// Every variant is placed switched on, so each switch made at start shows.
const LanguageCase kLanguages[] = {
    {"Menu", 1, {"Korea", "KoreaImage"}, {"UK", "UKImage"}},
    {"Menu", 0, {"UK", "UKImage"}, {"Korea", "KoreaImage"}},
    {"Menu", 7, {"UK", "UKImage"}, {"Korea", "KoreaImage"}},
    {"EndGame", 1, {"KoreaEndGame"}, {"UKEndGame"}},
    {"EndGame", 0, {"UKEndGame"}, {"KoreaEndGame"}},
    {"LevelSelect", 1, {"BackKorea", "TitleKorea"}, {"BackUK", "TitleUK"}},
    {"LevelSelect", 0, {"BackUK", "TitleUK"}, {"BackKorea", "TitleKorea"}},
    {"level4", 1, {"PauseKorea", "CompletedKorea"}, {"PauseUK", "CompletedUK"}},
    {"level10", 0, {"PauseUK", "CompletedUK"}, {"PauseKorea", "CompletedKorea"}},
    {"ComeBoss", 1, {"PauseKorea", "CompletedKorea"}, {"PauseUK", "CompletedUK"}},
    {"Boss", 1, {"PauseKorea", "CompletedKorea"}, {"PauseUK", "CompletedUK"}},
    {"2Level1", 1, {"PauseKorea", "CompletedKorea"}, {"PauseUK", "CompletedUK"}},
    {"2Level2", 1, {"PauseKorea", "CompletedKorea"}, {"PauseUK", "CompletedUK"}},
    // No variants switched: the panels stay as the scene placed them.
    {"2Level3", 1, {"PauseKorea", "PauseUK", "CompletedKorea", "CompletedUK"}, {}},
    {"2ComeBoss", 0, {"PauseKorea", "PauseUK", "CompletedKorea", "CompletedUK"}, {}},
    {"2Boss", 1, {"PauseKorea", "PauseUK", "CompletedKorea", "CompletedUK"}, {}},
};

TEST_F(LoadScenceTest, SceneStartShowsTheStoredLanguage) {
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(std::string(c.scene) + " with language " + std::to_string(c.language));
        store().setInt("language", c.language);
        mark();
        load(c.scene);
        for (const char* name : c.shown) EXPECT_TRUE(on(name)) << name;
        for (const char* name : c.hidden) EXPECT_FALSE(on(name)) << name;
        EXPECT_TRUE(logged(LogLevel::Error).empty()) << logged(LogLevel::Error).front();
    }
}

TEST_F(LoadScenceTest, AboutScreenSwitchesNothing) {
    store().setInt("language", 1);
    mark();
    load("AboutUs");
    EXPECT_TRUE(logged(LogLevel::Error).empty()) << "no variant was looked up";
}

// The menu switches at once; other scenes follow the stored value when they start.
TEST_F(LoadScenceTest, LanguageButtons) {
    load("Menu");
    press("Canvas", "LanguageKorea");
    EXPECT_EQ(store().getInt("language"), 1);
    EXPECT_TRUE(on("Korea"));
    EXPECT_FALSE(on("UK"));
    EXPECT_TRUE(on("KoreaImage"));
    EXPECT_FALSE(on("UKImage"));

    load("level4");
    EXPECT_TRUE(on("PauseKorea"));
    EXPECT_FALSE(on("PauseUK"));

    load("Menu");
    press("Canvas", "LanguageUK");
    EXPECT_EQ(store().getInt("language"), 0);
    EXPECT_FALSE(on("Korea"));
    EXPECT_TRUE(on("UK"));
    EXPECT_FALSE(on("KoreaImage"));
    EXPECT_TRUE(on("UKImage"));
}

}  // namespace
}  // namespace tt::test
