// The level goal on the character: which goal records what, star grading,
// keeping the best result, and replaying the level.
#include <string>
#include <vector>

#include "flow/FlowFixture.hpp"
#include "levels/coins/EatCoin.hpp"
#include "platform/Store.hpp"
#include "progression/Completed.hpp"

namespace tt::test {
namespace {

// Every unlock flag a goal may write.
const char* const kUnlockKeys[] = {"level2", "level3", "level4", "level5", "level6", "level7",
                                   "level8", "level9", "level10", "2-level2", "2-level3"};

class CompletedTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        load("level1");
        frames(5);  // the character settles on the floor; that contact changes nothing
    }

    // Names the goal, takes `coins` coins and lets the character touch it.
    void reachGoal(const std::string& name, int coins, const std::string& tag = "win") {
        Object& goal = obj("Goal");
        goal.setName(name);
        goal.setTag(tag);
        obj("MC").get<EatCoin>()->score = coins;
        mark();
        goal.setActive(true);
        frames(2);
    }
    // Times the interstitial component was asked to show its advert.
    size_t advertsAsked() const {
        size_t n = 0;
        for (auto level : {LogLevel::Info, LogLevel::Error})
            for (const std::string& line : logged(level))
                if (line == "Showing interstitial ad." || line == "Interstitial ad is not ready yet.") ++n;
        return n;
    }
    std::vector<std::string> unlocked() {
        std::vector<std::string> out;
        for (const char* key : kUnlockKeys)
            if (store().hasKey(key)) out.push_back(key + std::string("=") + std::to_string(store().getInt(key)));
        return out;
    }
};

struct GoalCase {
    const char* goal;
    const char* resultKey;
    const char* unlockKey;
    bool advert;
};

const GoalCase kGoals[] = {
    {"Win1", "lv1", "level2", false},      {"Win2", "lv2", "level3", true},
    {"Win3", "lv3", "level4", false},      {"Win4", "lv4", "level5", true},
    {"Win5", "lv5", "level6", false},      {"Win6", "lv6", "level7", true},
    {"Win7", "lv7", "level8", false},      {"Win8", "lv8", "level9", true},
    {"Win9", "lv9", "level10", false},     {"Win10", "lv10", "level10", true},
    {"Part2Win1", "2-lv1", "2-level2", false}, {"Part2Win2", "2-lv2", "2-level3", false},
};

TEST_F(CompletedTest, EveryGoalRecordsItsOwnLevel) {
    for (const GoalCase& c : kGoals) {
        SCOPED_TRACE(c.goal);
        reinstall();
        load("level1");
        frames(5);
        reachGoal(c.goal, 6);

        EXPECT_EQ(store().getInt(c.resultKey), 3);
        EXPECT_EQ(unlocked(), std::vector<std::string>{c.unlockKey + std::string("=2")});
        EXPECT_EQ(advertsAsked(), c.advert ? 1u : 0u);
        EXPECT_TRUE(on("CompletedPanel"));
        EXPECT_EQ(timeScale(), 0.0f);
        EXPECT_EQ(store().getInt("pause"), 1);
        EXPECT_FALSE(obj(c.goal).activeSelf()) << "a goal fires once";
    }
}

struct OtherCase {
    const char* name;
    const char* tag;
    bool records;      // a goal's row ran
    bool switchedOff;  // the tag "win" alone decides
};

// Names are compared exactly; the tag step is independent of the name.
const OtherCase kOthers[] = {
    {"win1", "win", false, true},
    {"Crate", "Untagged", false, false},
    {"Win3", "street", true, false},
};

TEST_F(CompletedTest, OtherBodies) {
    for (const OtherCase& c : kOthers) {
        SCOPED_TRACE(std::string(c.name) + " tagged " + c.tag);
        reinstall();
        load("level1");
        frames(5);
        reachGoal(c.name, 6, c.tag);
        EXPECT_EQ(!unlocked().empty(), c.records);
        EXPECT_EQ(store().hasKey("pause"), c.records);
        EXPECT_EQ(on("CompletedPanel"), c.records);
        EXPECT_EQ(timeScale(), c.records ? 0.0f : 1.0f);
        EXPECT_EQ(obj(c.name).activeSelf(), !c.switchedOff);
    }
}

struct GradeCase {
    int coins;
    int storedBefore;  // -1: never finished
    int storedAfter;
    const char* image;  // nullptr: none
};

const GradeCase kGrades[] = {
    {0, -1, 1, "Star1"},
    {4, -1, 1, "Star1"},
    {5, -1, 2, "Star2"},
    {6, -1, 3, "Star3"},
    {6, 1, 3, "Star3"},
    {5, 3, 3, "Star2"},   // a worse run shows its stars but keeps the best
    {0, 2, 2, "Star1"},
    {7, -1, 3, "Star3"},  // more coins than a grade asks for still earns three stars
    {12, 2, 3, "Star3"},
};

TEST_F(CompletedTest, CoinsGradeTheRunAndTheBestResultStays) {
    for (const GradeCase& c : kGrades) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, stored " + std::to_string(c.storedBefore));
        reinstall();
        if (c.storedBefore >= 0) store().setInt("lv4", c.storedBefore);
        load("level1");
        frames(5);
        reachGoal("Win4", c.coins);

        if (c.storedAfter < 0) EXPECT_FALSE(store().hasKey("lv4"));
        else EXPECT_EQ(store().getInt("lv4"), c.storedAfter);
        for (const char* image : {"Star1", "Star2", "Star3"})
            EXPECT_EQ(on(image), c.image && image == std::string(c.image)) << image;
        // The panel, the freeze and the unlock happen whatever the coins.
        EXPECT_TRUE(on("CompletedPanel"));
        EXPECT_EQ(timeScale(), 0.0f);
        EXPECT_EQ(store().getInt("level5"), 2);
    }
}

TEST_F(CompletedTest, ReplayRestartsTheLevelAndKeepsTheRecord) {
    reachGoal("Win2", 5);
    press("MC", "returngame");
    EXPECT_EQ(store().getInt("pause"), 0);
    EXPECT_FALSE(on("CompletedPanel"));
    EXPECT_EQ(timeScale(), 1.0f);
    frames(1);

    EXPECT_EQ(scene(), "level1");
    EXPECT_NE(engine_->scene().find("Goal"), nullptr) << "the scene came back as placed";
    EXPECT_EQ(obj("MC").get<Completed>()->result(2), 0);
    EXPECT_EQ(store().getInt("lv2"), 2);
    EXPECT_EQ(store().getInt("level3"), 2);
}

// Replaying clears the flag first and hides the panel before the reload:
// without the panel the level neither restarts nor runs again.
TEST_F(CompletedTest, ReplayWithoutAPanelStopsThere) {
    reachGoal("Win2", 5);
    obj("MC").get<Completed>()->pnlNextLv.reset();
    mark();
    press("MC", "returngame");
    frames(1);
    EXPECT_EQ(store().getInt("pause"), 0);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_NE(engine_->scene().find("Win2"), nullptr) << "the level was loaded again";
    ASSERT_EQ(logged(LogLevel::Error).size(), 1u);
    EXPECT_NE(logged(LogLevel::Error)[0].find("pnlNextLv"), std::string::npos) << logged(LogLevel::Error)[0];
}

// A missing panel stops the contact handler there: nothing is recorded and
// the goal stays switched on.
TEST_F(CompletedTest, MissingPanelStopsTheGoal) {
    obj("MC").get<Completed>()->pnlNextLv.reset();
    reachGoal("Win1", 6);
    EXPECT_EQ(logged(LogLevel::Error).size(), 1u);
    EXPECT_FALSE(store().hasKey("lv1"));
    EXPECT_TRUE(unlocked().empty());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(obj("Win1").activeSelf());
}

}  // namespace
}  // namespace tt::test
