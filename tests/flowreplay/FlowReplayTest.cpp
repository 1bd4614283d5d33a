// The screens around the levels, played on the real game: from the menu into
// a level and back, lives from a rewarded advert, and the named buttons of
// the menus and of the level canvas doing what their names say.
#include <cstring>

#include "engine/scene/GameData.hpp"
#include "flowreplay/FlowReplay.hpp"

namespace tt::test {
namespace {

using Strings = std::vector<std::string>;

std::string at(int64_t frame, const std::string& what) { return std::to_string(frame) + " " + what; }

// Loads of scenes that are listed in the catalogue but not made yet are
// refused with this line; the buttons that ask for them still work.
bool sceneStillToCome(const std::string& error) {
    static const std::regex notListed(R"(scene '.*' was not loaded: it is not in the scene list.*)");
    return std::regex_match(error, notListed);
}

Strings errorsBut(const Played& r, bool (*tolerated)(const std::string&)) {
    Strings out;
    for (auto& e : r.errors())
        if (!tolerated(e)) out.push_back(e);
    return out;
}

// Width and height of a PNG file, or {0, 0}.
std::pair<uint32_t, uint32_t> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h) || std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) != 0) return {0, 0};
    auto be = [&](int i) { return uint32_t(h[i]) << 24 | uint32_t(h[i + 1]) << 16 | uint32_t(h[i + 2]) << 8 | h[i + 3]; };
    return {be(16), be(20)};
}

// A first start on a data directory that never held settings: the new
// player's stock of lives is there, so level 1 opens instead of the warning.
TEST(FlowReplay, ANewPlayerCanPlayLevel1AtOnce) {
    auto dir = tempDir("flowreplay-new-player");
    std::filesystem::remove_all(dir);
    Played r = play(dir, "", {"10 tap btnPlay", "20 tap btnLevel1"}, 40);
    ASSERT_EQ(r.exitCode, 0) << r.readable();
    EXPECT_EQ(r.scenes(), (Strings{"Menu", "LevelSelect", "level1"})) << r.readable();
    std::string missing;
    EXPECT_TRUE(r.inOrder({"0 log new player: stored settings start with yourlife = 5", "0 scene Menu",
                           "20 click btnLevel1", "20 scene level1"},
                          &missing))
        << "missing: " << missing << "\n" << r.readable();
    EXPECT_EQ(r.trace.find("WarningSound"), std::string::npos) << r.readable();
    EXPECT_EQ(dumpStore(dir)["yourlife"], "5");
    cleanUp(dir);
}

TEST(FlowReplay, FromTheMenuThroughLevel1AndBackToTheLevelSelect) {
    // Five hours away: the level select's countdown refills the lives on its first frame.
    auto dir = dataDirWith("journey", {{"lastClosedTime", std::to_string(kNow - 5 * kTicksPerHour)}});
    const int64_t toLevels = 30, enter = 45;  // level1's first frame is the frame after `enter`
    int64_t last = 0;
    Strings script = {at(toLevels, "tap btnPlay"), at(enter, "tap btnLevel1")};
    for (auto& l : shiftedReplay("level1-goal.txt", enter, &last)) script.push_back(l);
    // The goal freezes the level, so the way out may come any time after the replay.
    const int64_t back = last + 10, shot = back + 20;
    script.push_back(at(back, "tap btnLevelSelect"));
    script.push_back(at(back + 30, "tap btnLevel3"));
    script.push_back(at(back + 40, "tap btnLevel2"));
    const auto png = dir.parent_path() / (dir.filename().string() + ".png");

    Played r = play(dir, "", script, back + 50, {"--screenshot", png.string(), "--at-frame", std::to_string(shot)});
    ASSERT_EQ(r.exitCode, 0) << r.readable();

    EXPECT_EQ(r.scenes(), (Strings{"Menu", "LevelSelect", "level1", "LevelSelect", "level2"})) << r.readable();
    std::string missing;
    EXPECT_TRUE(r.inOrder({at(toLevels, "scene LevelSelect"), "store yourlife = int 5", at(enter, "click btnLevel1"),
                           at(enter, "scene level1"), "store lv1 = int 3", "store level2 = int 2",
                           at(back, "click btnLevelSelect"), at(back, "scene LevelSelect"),
                           at(back + 40, "click btnLevel2"), at(back + 40, "scene level2")},
                          &missing))
        << "missing: " << missing << "\n" << r.readable();
    // Level 2 took the tap above; level 3 is still behind its lock cover.
    EXPECT_EQ(r.errors(), (Strings{"tap btnLevel3: the press landed on 'Unlocklv3'"})) << r.readable();

    auto keys = dumpStore(dir);
    EXPECT_EQ(keys["lv1"], "3");
    EXPECT_EQ(keys["level2"], "2");
    int total = 0;
    for (int n = 1; n <= 10; ++n) total += std::stoi(keys["s" + std::to_string(n)]);
    EXPECT_EQ(total, 3) << "the level select's total reads " << total << "/30";
    EXPECT_EQ(pngSize(png), (std::pair<uint32_t, uint32_t>{1280, 720})) << "no screenshot of the level select";
    std::filesystem::remove(png);
    cleanUp(dir);
}

// The last life lost in a level: the level select it falls back to says why
// at once, and a refill still in the future keeps the level refused.
TEST(FlowReplay, TheLastDeathLandsOnTheWarning) {
    auto dir = dataDirWith("last-death", {{"yourlife", 1}, {"countdownTime", 3000.0f}});
    int64_t last = 0;
    Strings script = shiftedReplay("level1-death.txt", 0, &last);
    Played r = play(dir, "level1", script, last + 300);
    ASSERT_EQ(r.exitCode, 0) << r.readable();
    EXPECT_EQ(r.scenes(), (Strings{"level1", "LevelSelect"})) << r.readable();
    std::string missing;
    EXPECT_TRUE(r.inOrder({"scene LevelSelect", "sound click on WarningSound"}, &missing))
        << "missing: " << missing << "\n" << r.readable();
    EXPECT_LE(std::stoi(dumpStore(dir)["yourlife"]), 0);
    cleanUp(dir);
}

// With no lives a level does not start; a watched rewarded advert gives
// lives, pauses the game from the click to the close, and the level then starts.
struct AdCase {
    const char* button;
    bool panelStaysOpen;  // the warning panel's own button closes the panel as the advert opens
};

void PrintTo(const AdCase& c, std::ostream* os) { *os << c.button; }

class RewardedLives : public ::testing::TestWithParam<AdCase> {};

TEST_P(RewardedLives, AWatchedAdvertGivesLivesAndTheLevelStarts) {
    const AdCase& c = GetParam();
    auto dir = dataDirWith(std::string("rewarded-") + c.button, {{"yourlife", 0}, {"countdownTime", 3000.0f}});
    // The advert has loaded after half a second; it must be watched for ten.
    // The panel open on arrival is closed first, so that the level button
    // can be refused.
    Strings script = {at(30, "tap btnCloseWarning"), at(40, "tap btnLevel1"), at(45, std::string("tap ") + c.button), at(100, "tap adClick"),
                      at(700, "tap adClose")};
    if (c.panelStaysOpen) script.push_back(at(710, "tap btnCloseWarning"));
    script.push_back(at(720, "tap btnLevel1"));

    Played r = play(dir, "LevelSelect", script, 730);
    ASSERT_EQ(r.exitCode, 0) << r.readable();

    EXPECT_EQ(r.scenes(), (Strings{"LevelSelect", "level1"})) << r.readable();
    std::string missing;
    EXPECT_TRUE(r.inOrder({at(40, "click btnLevel1"), at(45, std::string("click ") + c.button),
                           at(45, "ad rewarded shown"), at(100, "store pause = int 1"), "reward earned",
                           at(700, "ad rewarded closed"), at(700, "store yourlife = int "),
                           at(700, "store pause = int 0"), at(720, "click btnLevel1"),
                           at(720, "scene level1")},
                          &missing))
        << "missing: " << missing << "\n" << r.readable();
    EXPECT_TRUE(r.errors().empty()) << r.readable();

    auto keys = dumpStore(dir);
    const int lives = std::stoi(keys["yourlife"]);
    EXPECT_TRUE(lives >= 1 && lives <= 3) << lives;
    EXPECT_EQ(keys["pause"], "0");
    cleanUp(dir);
}

INSTANTIATE_TEST_SUITE_P(Buttons, RewardedLives,
                         ::testing::Values(AdCase{"btnRewardedAd", true}, AdCase{"btnWarningAd", false}),
                         [](const auto& info) { return std::string(info.param.button); });

// One screen, some stored settings, a few taps and keys: what the trace must
// show in order, and the only error lines allowed (besides loads of scenes
// that are still to come).
struct NavCase {
    const char* name;
    const char* scene;  // "" = the start scene
    Stored stored;
    Strings script;
    int64_t frames;
    Strings expected;
    Strings errors;
};

// `first`, then three stars on every level of the first chapter and each
// level after the first open: thirty stars, enough for the boss.
Stored chapterOneDone(Stored first) {
    for (int n = 1; n <= 10; ++n) first.push_back({"lv" + std::to_string(n), 3});
    for (int n = 2; n <= 10; ++n) first.push_back({"level" + std::to_string(n), 2});
    return first;
}

const NavCase kNavCases[] = {
    {"MenuButtons", "", {},
     {"10 tap btnAbout", "20 tap btnCommunity", "30 tap btnMail", "40 tap btnMenu", "50 tap btnLevelSelect",
      "60 tap btnMenu", "70 tap btnKorean", "80 tap btnEnglish", "90 tap btnMute", "100 tap btnPlay", "110 key Escape",
      "120 tap btnQuit"},
     400,
     {"0 scene Menu", "10 scene AboutUs", "20 click btnCommunity", "30 click btnMail", "40 scene Menu",
      // The second menu's advert manager gives way to the first one's.
      "41 remove AdManager", "50 scene LevelSelect", "60 scene Menu", "70 store language = int 1",
      "80 store language = int 0", "90 sound pause on", "90 store audiomute = int 1", "100 scene LevelSelect",
      "110 click btnMenu", "110 scene Menu", "120 click btnQuit"},
     {}},
    {"PagesAndLocks", "LevelSelect", {{"yourlife", 5}, {"lv1", 3}, {"level2", 2}},
     {"10 tap btnPart2", "20 tap btnPart1", "30 tap btnLevel3", "40 tap btnComeBoss", "50 tap btnLevel2"},
     60,
     {"10 store lvselect = int 2", "20 store lvselect = int 1", "40 click btnUnlockBoss", "50 click btnLevel2",
      "50 scene level2"},
     // Below 30 stars the boss lock takes the press and stays.
     {"tap btnLevel3: the press landed on 'Unlocklv3'", "tap btnComeBoss: the press landed on 'BossLockIcon'"}},
    {"ThirtyStarsOpenTheBoss", "LevelSelect",
     chapterOneDone({{"yourlife", 5}}),
     {"10 tap btnUnlockBoss", "20 tap btnComeBoss"},
     30,
     {"10 click btnUnlockBoss", "20 click btnComeBoss"},
     {}},
    // The boss buttons look at the lives; the fight can be entered directly.
    {"BossButtonLoadsTheFight", "LevelSelect",
     chapterOneDone({{"yourlife", 1}}),
     {"10 tap btnUnlockBoss", "20 tap btnBoss"},
     30,
     {"10 click btnUnlockBoss", "20 click btnBoss", "20 store pause = int 0", "20 scene Boss"},
     {}},
    {"BossButtonsNeedALife", "LevelSelect",
     chapterOneDone({{"yourlife", 0}, {"countdownTime", 3000.0f}}),
     {"5 tap btnCloseWarning", "10 tap btnUnlockBoss", "20 tap btnComeBoss", "30 tap btnCloseWarning",
      "40 tap btnBoss", "50 tap btnMenu"},
     60,
     {"5 click btnCloseWarning", "10 click btnUnlockBoss", "20 click btnComeBoss", "30 click btnCloseWarning",
      "40 click btnBoss", "50 scene Menu"},
     {}},
    {"SecondChapterLockedThirdLevel", "LevelSelect", {{"yourlife", 5}, {"lvselect", 2}, {"2-level2", 2}},
     {"10 tap btnPart2Level3", "20 tap btnPart2Level2"},
     30,
     {"20 click btnPart2Level2"},
     {"tap btnPart2Level3: the button is hidden"}},
    {"SecondChapterThirdLevelComesWithTheNotice", "LevelSelect",
     {{"yourlife", 5}, {"lvselect", 2}, {"2-level2", 2}, {"2-level3", 2}},
     {"10 tap btnPart2Level3"},
     20,
     {"10 click btnPart2Level3"},
     {}},
    // Met on arrival with no lives left, the panel closes by Enter; a level
    // button opens it again, and the close button shuts it.
    {"WarningPanelCloses", "LevelSelect", {{"yourlife", 0}, {"countdownTime", 3000.0f}},
     {"5 key Enter", "10 tap btnLevel1", "20 tap btnCloseWarning", "30 tap btnCloseWarning", "40 tap btnMenu"},
     50,
     {"2 sound click on WarningSound", "5 click btnCloseWarning", "10 click btnLevel1", "20 click btnCloseWarning",
      "40 scene Menu"},
     {"tap btnCloseWarning: the button is hidden"}},
    {"LevelPauseHelpAndSound", "level1", {{"yourlife", 5}},
     {"30 tap btnPause", "40 key Escape", "50 key Escape", "60 key Enter", "70 tap btnHelp", "80 tap btnCloseHelp",
      "90 tap btnMute", "100 tap btnMute", "110 tap btnPause", "120 tap btnRestart", "130 tap btnPause",
      "140 tap btnLevelSelect"},
     150,
     {"30 click btnPause", "30 store pause = int 1", "40 click btnResume", "40 store pause = int 0",
      "50 click btnPause", "50 store pause = int 1", "60 click btnResumeEnter", "60 store pause = int 0",
      "70 click btnHelp", "80 click btnCloseHelp", "90 store audiomute = int 1", "100 store audiomute = int 0",
      "110 store pause = int 1", "120 click btnRestart", "120 store pause = int 0", "120 scene level1",
      "130 click btnPause", "140 click btnLevelSelect", "140 store pause = int 0", "140 scene LevelSelect"},
     {}},
    {"PausedLevelToMenu", "level2", {{"yourlife", 5}},
     {"30 tap btnPause", "40 tap btnPause", "50 tap btnMenu"},
     60,
     // While the pause panel is open the pause button is hidden.
     {"30 store pause = int 1", "50 click btnMenu", "50 store pause = int 0", "50 scene Menu"},
     {"tap btnPause: the button is hidden"}},
    {"AboutBackToMenu", "AboutUs", {}, {"10 key Escape"}, 20, {"10 click btnMenu", "10 scene Menu"}, {}},
    {"EndGameToLevels", "EndGame", {}, {"10 tap btnLevelSelect"}, 20, {"10 scene LevelSelect"}, {}},
    {"EndGameToMenu", "EndGame", {}, {"10 key Enter"}, 20, {"10 click btnMenu", "10 scene Menu"}, {}},
};

void PrintTo(const NavCase& c, std::ostream* os) { *os << c.name; }

class Navigation : public ::testing::TestWithParam<NavCase> {};

TEST_P(Navigation, ButtonsDoWhatTheirNamesSay) {
    const NavCase& c = GetParam();
    auto dir = dataDirWith(c.name, c.stored);
    Played r = play(dir, c.scene, c.script, c.frames);
    ASSERT_EQ(r.exitCode, 0) << r.readable();
    std::string missing;
    EXPECT_TRUE(r.inOrder(c.expected, &missing)) << "missing: " << missing << "\n" << r.readable();
    EXPECT_EQ(errorsBut(r, sceneStillToCome), c.errors) << r.readable();
    cleanUp(dir);
}

INSTANTIATE_TEST_SUITE_P(Screens, Navigation, ::testing::ValuesIn(kNavCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlowReplay, QuitEndsTheRun) {
    auto dir = dataDirWith("quit", {});
    Played r = play(dir, "Menu", {"10 tap btnQuit"}, 600);
    ASSERT_EQ(r.exitCode, 0) << r.readable();
    std::istringstream in(r.trace);
    std::string line;
    int64_t lastFrame = 0;
    while (std::getline(in, line))
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) lastFrame = std::stoll(line);
    EXPECT_LE(lastFrame, 11) << r.readable();
    cleanUp(dir);
}

// The finished level's panel: each way out, by button or key.
struct ExitCase {
    const char* input;
    const char* scene;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.input; }

class CompletionPanel : public ::testing::TestWithParam<ExitCase> {};

TEST_P(CompletionPanel, LeadsWhereItsButtonSays) {
    const ExitCase& c = GetParam();
    auto dir = dataDirWith(std::string("completed-") + c.input, {{"yourlife", 5}});
    int64_t last = 0;
    Strings script = shiftedReplay("level1-goal.txt", 0, &last);
    const int64_t out = last + 10;
    script.push_back(at(out, c.input));
    Played r = play(dir, "level1", script, out + 10);
    ASSERT_EQ(r.exitCode, 0) << r.readable();
    std::string missing;
    EXPECT_TRUE(r.inOrder({"store lv1 = int 3", "store pause = int 1", at(out, "store pause = int 0"),
                           at(out, std::string("scene ") + c.scene)},
                          &missing))
        << "missing: " << missing << "\n" << r.readable();
    EXPECT_TRUE(r.errors().empty()) << r.readable();
    cleanUp(dir);
}

INSTANTIATE_TEST_SUITE_P(Exits, CompletionPanel,
                         ::testing::Values(ExitCase{"tap btnNextLevel", "level2"}, ExitCase{"key Enter", "level2"},
                                           ExitCase{"tap btnReplay", "level1"},
                                           ExitCase{"tap btnLevelSelect", "LevelSelect"},
                                           ExitCase{"key Escape", "LevelSelect"}),
                         [](const auto& info) {
                             std::string n = info.param.input;
                             n.erase(0, n.find(' ') + 1);
                             return n;
                         });

// NextLevel opens the scene after the active one, so the list keeps each
// chapter's levels in a row and puts the level select screen after the last
// first-chapter level that exists.
TEST(SceneList, NextLevelOpensTheNextLevelOfTheChapter) {
    std::vector<LoadError> errors;
    auto game = GameData::open(std::filesystem::path(TT_SOURCE_DIR) / "game", errors);
    ASSERT_TRUE(game) << (errors.empty() ? "" : errors.front().text());
    const Project& p = game->project();
    EXPECT_EQ(p.startScene, "Menu");

    auto follows = [&](const std::string& from, const std::string& to) {
        int a = p.sceneIndex(from), b = p.sceneIndex(to);
        if (a < 0 || b < 0) return;  // not made yet
        EXPECT_EQ(b, a + 1) << to << " must follow " << from;
    };
    int lastLevel = 0;
    for (int n = 1; n <= 10; ++n) {
        if (p.sceneIndex("level" + std::to_string(n)) >= 0) lastLevel = n;
        if (n < 10) follows("level" + std::to_string(n), "level" + std::to_string(n + 1));
    }
    follows("2Level1", "2Level2");
    follows("2Level2", "2Level3");
    ASSERT_GT(lastLevel, 0);
    follows("level" + std::to_string(lastLevel), "LevelSelect");
    for (int n = 1; n <= lastLevel; ++n)
        EXPECT_GE(p.sceneIndex("level" + std::to_string(n)), 0) << "level" << n << " is missing from the list";
}

}  // namespace
}  // namespace tt::test
