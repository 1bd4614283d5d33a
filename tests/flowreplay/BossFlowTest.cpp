// The way to the end of the game, played on the real game: with thirty stars
// the level select's boss lock opens, the approach leads into the fight, the
// won fight ends on the end screen and that leads back to the menu.
#include "flowreplay/FlowReplay.hpp"

namespace tt::test {
namespace {

using Strings = std::vector<std::string>;

std::string at(int64_t frame, const std::string& what) { return std::to_string(frame) + " " + what; }

Stored allStars() {
    Stored values = {{"yourlife", 5}, {"lastClosedTime", std::to_string(kNow)}};
    for (int n = 1; n <= 10; ++n) values.push_back({"lv" + std::to_string(n), 3});
    for (int n = 2; n <= 10; ++n) values.push_back({"level" + std::to_string(n), 2});
    return values;
}

TEST(BossFlow, ThirtyStarsOpenTheWayThroughBothStagesToTheEnd) {
    auto dir = dataDirWith("boss-journey", allStars());
    const int64_t unlock = 30, enter = 45;  // ComeBoss's first frame is the frame after `enter`
    int64_t last = 0;
    Strings script = {at(unlock, "tap btnUnlockBoss"), at(enter, "tap btnComeBoss")};
    for (auto& l : shiftedReplay("ComeBoss-EndGame.txt", enter, &last)) script.push_back(l);
    // The end screen shows once the fight's last frame has passed.
    const int64_t menu = last + 40;
    script.push_back(at(menu, "tap btnMenu"));

    Played r = play(dir, "LevelSelect", script, menu + 5);
    ASSERT_EQ(r.exitCode, 0) << r.readable();
    EXPECT_EQ(r.scenes(), (Strings{"LevelSelect", "ComeBoss", "Boss", "EndGame", "Menu"})) << r.readable();
    std::string missing;
    EXPECT_TRUE(r.inOrder({at(unlock, "click btnUnlockBoss"), at(enter, "click btnComeBoss"),
                           at(enter, "scene ComeBoss"), "sound door on MC", "scene Boss", "sound boss_death on boss",
                           "sound unlock on MC", "scene EndGame", at(menu, "click btnMenu"), at(menu, "scene Menu")},
                          &missing))
        << "missing: " << missing << "\n" << r.readable();
    EXPECT_EQ(r.errors(), Strings{}) << r.readable();
    EXPECT_EQ(dumpStore(dir)["yourlife"], "5") << "no life was lost on the way";
    cleanUp(dir);
}

}  // namespace
}  // namespace tt::test
