// The second chapter played end to end on the real game: from its page of the
// level select through its three levels, by the completion panel's buttons.
#include "engine/scene/GameData.hpp"
#include "flowreplay/FlowReplay.hpp"

namespace tt::test {
namespace {

using Strings = std::vector<std::string>;

std::string at(int64_t frame, const std::string& what) { return std::to_string(frame) + " " + what; }

TEST(Chapter2Flow, ThroughTheChapterFromItsPageToTheExitOfItsLastLevel) {
    auto dir = dataDirWith("chapter2", {{"yourlife", 5}, {"lvselect", 2}});
    Strings script;
    int64_t last = 0;
    // A level's first frame is the one after the tap that loads it.
    auto level = [&](int64_t enter, const std::string& tap, const char* replay) {
        script.push_back(at(enter, tap));
        for (auto& l : shiftedReplay(replay, enter, &last)) script.push_back(l);
        return last + 10;  // the finished level waits on its panel
    };
    const int64_t enter1 = 30;
    const int64_t enter2 = level(enter1, "tap btnPart2Level1", "2level1-goal.txt");
    const int64_t toPage = level(enter2, "tap btnNextLevel", "2level2-goal.txt");
    script.push_back(at(toPage, "tap btnLevelSelect"));
    // Level 3's button lies on the notice that level 2's goal brings out.
    const int64_t enter3 = toPage + 30;
    const int64_t onward = level(enter3, "tap btnPart2Level3", "2level3-goal.txt");
    script.push_back(at(onward, "tap btnNextLevel"));

    Played r = play(dir, "LevelSelect", script, onward + 20);
    ASSERT_EQ(r.exitCode, 0) << r.readable();

    const Strings scenes = r.scenes();
    ASSERT_EQ(scenes.size(), 6u) << r.readable();
    EXPECT_EQ(Strings(scenes.begin(), scenes.begin() + 5),
              (Strings{"LevelSelect", "2Level1", "2Level2", "LevelSelect", "2Level3"}));
    // On from the chapter's last level to what follows it in the scene list:
    // its boss's approach once that stage is listed, never the first
    // chapter's boss stages.
    std::vector<LoadError> errors;
    auto game = GameData::open(std::filesystem::path(TT_SOURCE_DIR) / "game", errors);
    ASSERT_TRUE(game);
    const auto& list = game->project().scenes;
    const int after = game->project().sceneIndex("2Level3") + 1;
    ASSERT_LT(after, static_cast<int>(list.size()));
    EXPECT_EQ(scenes.back(), list[after]);
    if (game->project().sceneIndex("2ComeBoss") >= 0) {
        EXPECT_EQ(scenes.back(), "2ComeBoss");
    }
    EXPECT_NE(scenes.back(), "Boss");
    EXPECT_NE(scenes.back(), "ComeBoss");
    std::string missing;
    EXPECT_TRUE(r.inOrder({at(enter1, "scene 2Level1"), "store 2-lv1 = int 3", "store 2-level2 = int 2",
                           at(enter2, "scene 2Level2"), "store 2-lv2 = int 3", "store 2-level3 = int 2",
                           at(toPage, "scene LevelSelect"), at(enter3, "click btnPart2Level3"),
                           at(enter3, "scene 2Level3"), "sound win on WinSound", at(onward, "click btnNextLevel")},
                          &missing))
        << "missing: " << missing << "\n" << r.readable();
    EXPECT_EQ(r.lines("sound coin on").size(), 18u) << "six coins in each level";
    EXPECT_TRUE(r.lines("sound death on").empty()) << r.readable();

    auto keys = dumpStore(dir);
    EXPECT_EQ(keys["2-lv1"], "3");
    EXPECT_EQ(keys["2-lv2"], "3");
    EXPECT_EQ(keys["2-s1"], "3");
    EXPECT_EQ(keys["2-s2"], "3");
    EXPECT_EQ(keys["yourlife"], "5");
    cleanUp(dir);
}

}  // namespace
}  // namespace tt::test
