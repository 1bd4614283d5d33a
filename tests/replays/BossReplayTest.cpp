// Recorded plays of the boss stages on the real game binary: each approach is
// crossed into its fight, each fight is won up to the end screen, and each
// stage has a run that dies in it.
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

struct BossReplay {
    const char* scene;
    const char* script;  // under tests/replays
    int frames;
    const char* leadsTo;  // the scene the run ends in; nullptr: it stays
    int deaths;           // reloads of the stage after a death (one life each)
    // What the run must have heard, as "clip on object" and how often.
    std::vector<std::pair<const char*, int>> sounds;
};

void PrintTo(const BossReplay& r, std::ostream* os) { *os << r.script; }

const BossReplay kReplays[] = {
    {"ComeBoss", "ComeBoss-goal.txt", 960, "Boss", 0, {{"key on MC", 3}, {"door on MC", 3}}},
    {"ComeBoss", "ComeBoss-death.txt", 400, nullptr, 1, {{"death on MC", 1}}},
    // Eight touches, nine minions stomped in three waves, the minion at the exit.
    {"Boss", "Boss-goal.txt", 4560, "EndGame", 0,
     {{"boss_touch on MC", 8}, {"boss_summon on boss", 3}, {"boss_death on boss", 1}, {"key on MC", 1},
      {"unlock on MC", 1}, {"music start music_menu on WinMusic", 1}}},
    {"Boss", "Boss-death.txt", 3100, nullptr, 1, {{"death on MC", 1}}},
    // Both stages in one run, as the end-to-end replay from the level select plays them.
    {"ComeBoss", "ComeBoss-EndGame.txt", 5110, "EndGame", 0, {{"door on MC", 3}, {"boss_touch on MC", 8}}},
    {"2ComeBoss", "2ComeBoss-goal.txt", 620, "2Boss", 0, {{"key on MC", 3}, {"door on MC", 3}}},
    {"2ComeBoss", "2ComeBoss-death.txt", 300, nullptr, 1, {{"death on MC", 1}}},
    // Any bump into the boss sounds like a touch: a bounce off a minion meets
    // it once more during the second wave, between the seventh and the eighth.
    {"2Boss", "2Boss-goal.txt", 3870, "EndGame", 0,
     {{"boss_touch on MC", 9}, {"boss_summon on boss", 3}, {"boss_death on boss", 1}, {"key on MC", 1},
      {"unlock on MC", 1}, {"music start music_menu on WinMusic", 1}}},
    {"2Boss", "2Boss-death.txt", 2500, nullptr, 1, {{"death on MC", 1}}},
};

class BossReplayTest : public ::testing::TestWithParam<BossReplay> {};

TEST_P(BossReplayTest, PlaysAsRecorded) {
    const BossReplay& c = GetParam();
    auto dir = tempDir(std::string("boss-") + c.script);
    storeLives(dir, 5);
    const std::string trace =
        traceOf({"--headless", "--scene", c.scene, "--inputs", std::string(TT_TEST_DIR) + "/replays/" + c.script,
                 "--trace", "--data-dir", dir.string(), "--frames", std::to_string(c.frames), "--seed", "1"});
    auto keys = dumpStore(dir);

    EXPECT_EQ(keys["yourlife"], std::to_string(5 - c.deaths)) << trace;
    EXPECT_EQ(linesMatching(trace, std::string(R"((^|\n)\d+ scene )") + c.scene + R"((\n|$))"), 1 + c.deaths) << trace;
    if (c.leadsTo) {
        EXPECT_EQ(linesMatching(trace, std::string(R"(\d+ scene )") + c.leadsTo + "\n"), 1) << trace;
    }
    EXPECT_EQ(trace.find("scene LevelSelect"), std::string::npos);
    for (auto [sound, times] : c.sounds)
        EXPECT_EQ(linesMatching(trace, std::string(R"(\d+ sound )") + sound + "\n"), times) << sound;
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(BossStages, BossReplayTest, ::testing::ValuesIn(kReplays),
                         [](const auto& info) { return replayName(info.param.script); });

}  // namespace
}  // namespace tt::test
