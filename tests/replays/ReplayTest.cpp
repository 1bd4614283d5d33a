// Recorded plays of the first five levels, run on the real game binary: each
// level is finished with three stars from a fresh start, and each has a trap
// that is shown to kill.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "app/RunBinary.hpp"
#include "replays/ReplayRun.hpp"

namespace tt::test {
namespace {

struct Replay {
    const char* scene;
    const char* script;  // under tests/replays
    int frames;
    const char* starKey;    // the level's best result, which only a goal writes
    const char* unlockKey;  // the flag the goal writes; nullptr for a death replay
    int livesLeft;  // from 5
    int deaths;     // reloads of the scene after a death
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Replay& r, std::ostream* os) { *os << r.script; }

// The death replays lose one life per death, except at level 1's bomb: the
// trap director and the coin collector both react to "trapBoom".
const Replay kReplays[] = {
    {"level1", "level1-goal.txt", 3950, "lv1", "level2", 5, 0},
    {"level1", "level1-death.txt", 900, "lv1", nullptr, 3, 1},
    {"level2", "level2-goal.txt", 4000, "lv2", "level3", 5, 0},
    {"level2", "level2-death.txt", 800, "lv2", nullptr, 4, 1},
    {"level3", "level3-goal.txt", 3950, "lv3", "level4", 5, 0},
    {"level3", "level3-death.txt", 700, "lv3", nullptr, 4, 1},
    {"level4", "level4-goal.txt", 4050, "lv4", "level5", 5, 0},
    {"level4", "level4-death.txt", 700, "lv4", nullptr, 4, 1},
    {"level5", "level5-goal.txt", 3950, "lv5", "level6", 5, 0},
    {"level5", "level5-death.txt", 760, "lv5", nullptr, 4, 1},
    {"level6", "level6-goal.txt", 3550, "lv6", "level7", 5, 0},
    {"level6", "level6-death.txt", 1100, "lv6", nullptr, 4, 1},
    {"level7", "level7-goal.txt", 3600, "lv7", "level8", 5, 0},
    {"level7", "level7-death.txt", 1550, "lv7", nullptr, 4, 1},
    {"level8", "level8-goal.txt", 3800, "lv8", "level9", 5, 0},
    {"level8", "level8-death.txt", 900, "lv8", nullptr, 4, 1},
    {"level9", "level9-goal.txt", 3100, "lv9", "level10", 5, 0},
    {"level9", "level9-death.txt", 500, "lv9", nullptr, 4, 1},
    {"level10", "level10-goal.txt", 3100, "lv10", "level10", 5, 0},
    {"level10", "level10-death.txt", 2600, "lv10", nullptr, 4, 1},
    {"2Level1", "2level1-goal.txt", 3000, "2-lv1", "2-level2", 5, 0},
    {"2Level1", "2level1-death.txt", 560, "2-lv1", nullptr, 4, 1},
    {"2Level2", "2level2-goal.txt", 3050, "2-lv2", "2-level3", 5, 0},
    {"2Level2", "2level2-death.txt", 700, "2-lv2", nullptr, 4, 1},
    {"2Level3", "2level3-death.txt", 1230, "2-lv3", nullptr, 4, 1},
};

class ReplayTest : public ::testing::TestWithParam<Replay> {};

TEST_P(ReplayTest, PlaysAsRecorded) {
    const Replay& c = GetParam();
    auto dir = tempDir(std::string(c.script));
    storeLives(dir, 5);
    const std::string trace =
        traceOf({"--headless", "--scene", c.scene, "--inputs", std::string(TT_TEST_DIR) + "/replays/" + c.script,
                 "--trace", "--watch", "MC", "--data-dir", dir.string(), "--frames", std::to_string(c.frames),
                 "--seed", "1"});
    ASSERT_NE(trace.find(std::to_string(c.frames - 10) + " watch MC"), std::string::npos)
        << "the run did not last its frames:\n" << trace;
    auto keys = dumpStore(dir);

    EXPECT_EQ(keys["yourlife"], std::to_string(c.livesLeft)) << trace;
    const int loads = linesMatching(trace, std::string(R"((^|\n)\d+ scene )") + c.scene + R"((\n|$))");
    EXPECT_EQ(loads, 1 + c.deaths) << trace;
    EXPECT_EQ(trace.find("scene LevelSelect"), std::string::npos);

    if (c.unlockKey) {
        // Every coin taken plays its sparkle's sound once; six make three stars.
        EXPECT_EQ(linesMatching(trace, R"(sound coin on CoinSparkle)"), 6) << trace;
        EXPECT_EQ(keys[c.starKey], "3") << trace;
        EXPECT_EQ(keys[c.unlockKey], "2");
        EXPECT_EQ(keys["pause"], "1");
    } else {
        EXPECT_EQ(keys.count(c.starKey), 0u) << "a death replay must not finish the level";
        EXPECT_NE(trace.find("sound death on MC"), std::string::npos) << trace;
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplayTest, ::testing::ValuesIn(kReplays),
                         [](const auto& info) { return replayName(info.param.script); });

}  // namespace
}  // namespace tt::test
