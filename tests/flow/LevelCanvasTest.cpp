// The shipped level canvas: its help names the keys bound now, as the
// settings screen does, and its panels speak the stored language where the
// scene navigation switches them.
#include <fstream>
#include <unistd.h>

#include "engine/Engine.hpp"
#include "platform/Presentation.hpp"
#include "platform/Store.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {
namespace {

class LevelCanvasTest : public EngineHarness {
protected:
    LevelCanvasTest() : EngineHarness("../game", "canvas") { keepTrace_ = false; }
    void SetUp() override { freshDataDir(); }

    // `scene` started under `settings` (a settings.json text).
    void play(const std::string& scene, const std::string& settings, int language) {
        const auto file =
            std::filesystem::temp_directory_path() / ("tt-canvas-" + std::to_string(::getpid()) + ".json");
        std::ofstream(file) << settings;
        EngineOptions o = options();
        o.settingsFile = file;
        start(o);
        store().setInt("yourlife", 5);
        store().setInt("language", language);
        load(scene);
        frames(1);
        std::filesystem::remove(file);
    }
    std::string shown(const std::string& path) { return obj(path).text()->text(); }
};

TEST_F(LevelCanvasTest, TheHelpNamesTheBoundKeys) {
    struct Case {
        const char* settings;
        int language;
        const char* panel;
        const char* left;
        const char* jump;
    } cases[] = {
        {"{}", 0, "HelpUK", "Left: ←", "Jump: ↑"},
        {R"({"keys": {"left": "A", "jump": "Space"}})", 0, "HelpUK", "Left: A", "Jump: Space"},
        {R"({"keys": {"jump": "W"}})", 1, "HelpKorea", "왼쪽: ←", "점프: W"},
        {R"({"keys": {"left": "LeftShift", "jump": "Space"}})", 1, "HelpKorea", "왼쪽: 좌측 시프트", "점프: 스페이스"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        play("level1", c.settings, c.language);
        ASSERT_EQ(obj("Canvas").sendOperation("OpenPnlHelp"), 1);
        frames(1);
        EXPECT_EQ(shown(std::string(c.panel) + "/lblHelpLeft"), c.left);
        EXPECT_EQ(shown(std::string(c.panel) + "/lblHelpJump"), c.jump);
        EXPECT_EQ(logged(LogLevel::Error), std::vector<std::string>{});
    }
}

// Each row of the settings screen shows its own action's key and button. No
// two actions share a default or a new binding, so a row showing another
// action's cell is seen.
TEST_F(LevelCanvasTest, TheSettingsScreenShowsEachActionsBindingsInItsRow) {
    play("Settings",
         R"({"keys": {"left": "J", "right": "L", "jump": "K", "pause": "P"},
             "pad": {"left": "X", "right": "Y", "jump": "B", "pause": "RB"}})",
         0);
    struct Cell {
        const char* object;
        const char* shown;
    } cells[] = {{"KeyLeftValue", "J"}, {"KeyRightValue", "L"}, {"KeyJumpValue", "K"}, {"KeyPauseValue", "P"},
                 {"PadLeftValue", "X"}, {"PadRightValue", "Y"}, {"PadJumpValue", "B"}, {"PadPauseValue", "RB"}};
    for (const Cell& c : cells) EXPECT_EQ(shown(c.object), c.shown) << c.object;
    EXPECT_EQ(logged(LogLevel::Error), std::vector<std::string>{});
}

// Korean key cells word the common keys in Korean, as the controller cells
// do; letters stay letters. English keeps the names the settings file uses.
TEST_F(LevelCanvasTest, TheSettingsScreenNamesKeysInThePlayersLanguage) {
    struct Case {
        const char* keys;
        const char* korean[4];
        const char* english[4];
    } cases[] = {
        {"{}", {"방향키 ←", "방향키 →", "방향키 ↑", "이스케이프"}, {"Left", "Right", "Up", "Escape"}},
        {R"({"keys": {"left": "A", "right": "RightShift", "jump": "Space", "pause": "Down"}})",
         {"A", "우측 시프트", "스페이스", "방향키 ↓"},
         {"A", "RightShift", "Space", "Down"}},
        {R"({"keys": {"left": "Backspace", "right": "RightCtrl", "jump": "Tab", "pause": "7"}})",
         {"백스페이스", "우측 컨트롤", "탭", "7"},
         {"Backspace", "RightCtrl", "Tab", "7"}},
    };
    const char* cells[] = {"KeyLeftValue", "KeyRightValue", "KeyJumpValue", "KeyPauseValue"};
    for (const Case& c : cases)
        for (int language : {1, 0}) {
            SCOPED_TRACE(std::string(c.keys) + (language ? " in Korean" : " in English"));
            play("Settings", c.keys, language);
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ(shown(cells[i]), (language ? c.korean : c.english)[i]) << cells[i];
            EXPECT_EQ(shown("PadLeftValue"), language ? "십자 왼쪽" : "D-pad left");
            EXPECT_EQ(logged(LogLevel::Error), std::vector<std::string>{});
        }
}

// The panels follow the stored language where the scene navigation switches
// them, and stay as placed (English) at the end of the second chapter and
// its boss stages, where it switches nothing.
TEST_F(LevelCanvasTest, PanelsSpeakTheStoredLanguageWhereTheSceneSwitchesThem) {
    struct Case {
        const char* scene;
        bool switched;
    } cases[] = {{"level1", true}, {"Boss", true}, {"2Level2", true},
                 {"2Level3", false}, {"2ComeBoss", false}, {"2Boss", false}};
    for (const Case& c : cases)
        for (int language : {1, 0}) {
            SCOPED_TRACE(std::string(c.scene) + (language ? " in Korean" : " in English"));
            play(c.scene, "{}", language);
            const bool korean = c.switched && language == 1;
            for (const char* group : {"Pause", "Completed"}) {
                EXPECT_EQ(obj(std::string(group) + "Korea").activeSelf(), korean) << group;
                EXPECT_EQ(obj(std::string(group) + "UK").activeSelf(), !korean) << group;
            }
        }
}

// The language changed in the settings over a paused level shows at once.
TEST_F(LevelCanvasTest, TheSettingsSwitchThePanelsOverARunningLevel) {
    play("level2", "{}", 0);
    ASSERT_EQ(obj("Canvas").sendOperation("PauseGame"), 1);
    ASSERT_EQ(obj("SettingsPanel").sendOperation("ToggleLanguage"), 1);
    frames(1);
    EXPECT_TRUE(obj("PauseKorea").activeSelf());
    EXPECT_FALSE(obj("PauseUK").activeSelf());
}

// The completion panel keeps its band of stars for a graded goal and closes
// it up at a level's exit, which grades nothing: 2Level3's door.
TEST_F(LevelCanvasTest, TheStarBandClosesUpWhenNoStarShows) {
    auto height = [&](const char* path) { return obj(path).part<UiLayout>()->size().y; };
    auto top = [&](const char* path) { return obj(path).part<UiLayout>()->offset().y; };

    play("2Level3", "{}", 0);
    const float box = height("CompletedBox"), next = top("btnNextLevel"), label = top("CompletedUK/lblNextLevel");
    obj("MC").setPosition(obj("Exit").position());
    ASSERT_TRUE(runUntil([&] { return obj("CompletedPanel").activeSelf(); }, 10)) << "the exit opens the panel";
    frames(1);
    EXPECT_FLOAT_EQ(height("CompletedBox"), box - 100);
    EXPECT_FLOAT_EQ(top("btnNextLevel"), next - 100);
    EXPECT_FLOAT_EQ(top("CompletedUK/lblNextLevel"), label - 100);
    EXPECT_FLOAT_EQ(top("lblCompletedTitle"), 24) << "the title stays at the panel's top";

    play("level1", "{}", 0);
    obj("Star2").setActive(true);  // as the goal shows a two-star result
    obj("CompletedPanel").setActive(true);
    frames(2);
    EXPECT_FLOAT_EQ(height("CompletedBox"), box);
    EXPECT_FLOAT_EQ(top("btnNextLevel"), next);
}

}  // namespace
}  // namespace tt::test
