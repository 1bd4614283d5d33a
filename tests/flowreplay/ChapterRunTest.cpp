// The end of the first chapter played in one run: each level's goal replay,
// then the completion panel's "Next level" into the following level, and
// after the last one back to the level select screen.
#include "flowreplay/FlowReplay.hpp"

namespace tt::test {
namespace {

TEST(ChapterRun, NextLevelLeadsFromLevel6ToTheEndOfTheChapter) {
    const std::vector<std::string> levels{"level6", "level7", "level8", "level9", "level10"};
    auto dir = dataDirWith("chapter-run", {{"yourlife", 5}});
    std::vector<std::string> script, expected;
    int64_t start = 0;  // the first frame of the level being played
    for (const auto& level : levels) {
        int64_t last = 0;
        for (auto& l : shiftedReplay(level + "-goal.txt", start, &last)) script.push_back(l);
        const std::string n = level.substr(5);
        expected.push_back(std::to_string(start) + " scene " + level);
        expected.push_back("store lv" + n + " = int 3");
        // The goal pauses the level, so the panel's button may come any time
        // after; the goals of even-numbered levels first show an interstitial,
        // which can be closed once it has run for five seconds.
        start = last + 10;
        if (std::stoi(n) % 2 == 0) {
            start += 5 * 60;
            script.push_back(std::to_string(start) + " tap adClose");
            expected.push_back(std::to_string(start) + " ad interstitial closed");
            start += 10;
        }
        script.push_back(std::to_string(start) + " tap btnNextLevel");
        expected.push_back(std::to_string(start) + " click btnNextLevel");
    }
    expected.push_back(std::to_string(start) + " scene LevelSelect");

    Played r = play(dir, levels.front(), script, start + 10);
    ASSERT_EQ(r.exitCode, 0) << r.readable();
    std::vector<std::string> scenes = levels;
    scenes.push_back("LevelSelect");
    EXPECT_EQ(r.scenes(), scenes) << r.readable();
    std::string missing;
    EXPECT_TRUE(r.inOrder(expected, &missing)) << "missing: " << missing << "\n" << r.readable();
    EXPECT_TRUE(r.errors().empty()) << r.readable();
    EXPECT_EQ(dumpStore(dir)["yourlife"], "5") << "a death on the way";
    cleanUp(dir);
}

}  // namespace
}  // namespace tt::test
