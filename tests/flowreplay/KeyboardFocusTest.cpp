// Every screen by keyboard and controller alone: the arrows light a button,
// pass over hidden and locked ones, stay inside an open panel, and Enter
// presses the lit button; before any arrow Enter keeps the screen's hotkey.
#include "flowreplay/FlowReplay.hpp"

namespace tt::test {
namespace {

using Strings = std::vector<std::string>;

struct FocusCase {
    const char* name;
    const char* scene;
    Stored stored;
    Strings script;
    int64_t frames;
    Strings expected;  // in this order
    Strings absent;    // nowhere in the trace
};

const FocusCase kFocusCases[] = {
    // Down from Play reaches the left one of the two buttons below it.
    {"MenuArrowsThenEnter", "Menu", {},
     {"10 key Down", "14 key Down", "18 key Right", "22 key Enter"}, 30,
     {"22 click btnFocusEnter", "22 scene AboutUs"}, {"scene LevelSelect"}},
    {"MenuEnterWithoutArrowsPlays", "Menu", {}, {"10 key Enter"}, 20, {"10 click btnPlay", "10 scene LevelSelect"},
     {"btnFocusEnter"}},
    // Held by the mouse, a button puts the highlight out: Enter is the menu's again.
    {"APointerPutsTheHighlightOut", "Menu", {},
     {"10 key Down", "20-24 drag btnMute btnMute", "30 key Enter"}, 40, {"30 click btnPlay", "30 scene LevelSelect"},
     {"btnFocusEnter"}},
    {"MenuByController", "Menu", {},
     {"10 pad DpadDown", "14 pad StickDown", "18 pad A"}, 30, {"18 scene LevelSelect"}, {}},
    // Levels 3 to 5 are locked: right from level 2 goes on to the boss lock,
    // which takes the press and opens nothing below thirty stars.
    {"LockedLevelsArePassedOver", "LevelSelect", {{"yourlife", 5}, {"lv1", 3}, {"level2", 2}},
     {"10 key Right", "12 key Right", "14 key Right", "16 key Enter", "20 key Left", "24 key Enter"}, 30,
     {"16 click btnFocusEnter", "24 click btnFocusEnter", "24 scene level2"},
     {"scene level3", "scene ComeBoss", "16 scene"}},
    // Here Enter has no hotkey of its own: the first Enter lights, the next presses.
    {"LevelSelectEnterLightsThenPresses", "LevelSelect", {{"yourlife", 5}},
     {"10 key Enter", "14 key Enter"}, 20, {"14 scene level1"}, {"10 scene"}},
    {"TheShownPageIsLit", "LevelSelect", {{"yourlife", 5}, {"lvselect", 2}},
     {"10 key Down", "14 key Enter"}, 20, {"14 scene 2Level1"}, {"scene level1"}},
    // The warning panel, open on arrival with no lives left, keeps the
    // highlight: Up cannot reach the way back above it, and its close button
    // closes it; a level pressed then brings it back.
    {"WarningPanelKeepsTheHighlight", "LevelSelect", {{"yourlife", 0}, {"countdownTime", 3000.0f}},
     {"10 key Up", "12 key Up", "14 key Right", "16 key Enter", "20 key Right", "24 key Enter"},
     30, {"2 sound click on WarningSound", "16 click btnFocusEnter", "24 sound click on WarningSound"},
     {"scene Menu", "ad rewarded show", "scene level1"}},
    // While the level runs the arrows run; on the pause panel they light.
    {"PausePanelByKeyboard", "level1", {{"yourlife", 5}},
     {"10 key Down", "12 key Enter", "30 key Escape", "35 key Down", "37 key Down", "40 key Enter"}, 50,
     {"30 store pause = int 1", "40 click btnFocusEnter", "40 scene level1"}, {"12 click"}},
    // Over the pause panel the settings panel has the arrows to itself.
    {"SettingsPanelKeepsItsOwnHighlight", "level1", {{"yourlife", 5}},
     {"30 key Escape", "35 tap btnSettings", "40 key Down", "45 key Enter"}, 50,
     {"45 click btnSettingsEnter", "45 sound click on SettingsPanel"}, {"btnFocusEnter"}},
    {"EndGameLeftToLevels", "EndGame", {}, {"10 key Left", "12 key Left", "14 key Enter"}, 20,
     {"14 scene LevelSelect"}, {"scene Menu"}},
    // The highlight ticks as it lights and moves, and is silent where it
    // cannot move: past the row's end, or up from its only row.
    {"TheHighlightTicksOnlyWhenItMoves", "EndGame", {},
     {"10 key Left", "12 key Left", "14 key Left", "16 key Up", "18 key Right"}, 24,
     {"10 sound tick on Canvas", "12 sound tick on Canvas", "18 sound tick on Canvas"}, {"14 sound", "16 sound"}},
    {"TheEnterThatLightsTicks", "LevelSelect", {{"yourlife", 5}},
     {"10 key Enter"}, 14, {"10 click btnFocusEnter", "10 sound tick on Canvas"}, {}},
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class KeyboardFocus : public ::testing::TestWithParam<FocusCase> {};

TEST_P(KeyboardFocus, ReachesEveryButtonWithoutAPointer) {
    const FocusCase& c = GetParam();
    auto dir = dataDirWith(std::string("focus-") + c.name, c.stored);
    Played r = play(dir, c.scene, c.script, c.frames);
    ASSERT_EQ(r.exitCode, 0) << r.readable();
    std::string missing;
    EXPECT_TRUE(r.inOrder(c.expected, &missing)) << "missing: " << missing << "\n" << r.readable();
    for (const std::string& a : c.absent) {
        const bool atLineStart = std::isdigit(static_cast<unsigned char>(a[0]));
        const std::string needle = atLineStart ? "\n" + a : a;
        EXPECT_EQ(("\n" + r.trace).find(needle), std::string::npos) << "unexpected: " << a << "\n" << r.readable();
    }
    EXPECT_EQ(r.errors(), Strings{}) << r.readable();
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Screens, KeyboardFocus, ::testing::ValuesIn(kFocusCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tt::test
