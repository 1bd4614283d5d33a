// The end of the fight: the key, the exit areas with and without it, and the
// way on from the second chapter's approach.
#include "bosses/BossFixture.hpp"
#include "enemies/LevelBoss.hpp"

namespace tt::test {
namespace {

// Plays the end of the fight by moving the character onto keys and areas and running a frame, so
// that the contacts trigger the rules. Taking the key sets a flag that the exit areas check and
// "unlock" spends, while "endgame" works without it. The trap follows that flag one frame later.
class LevelBossTest : public BossFixture {
protected:
    LevelBoss& levelBoss() { return component<LevelBoss>("MC"); }
    void enter(const std::string& area) {
        obj("MC").setPosition(obj(area).position());
        frames();
    }
    void takeKey() { touch(copy("bosskey", {0, 20, 0})); }
};

TEST_F(LevelBossTest, TakingTheKeySwapsTheMusicAndShowsTheTrap) {
    load("fight");
    obj("boss").setActive(false);
    frames();
    EXPECT_FALSE(obj("trap").activeSelf());
    takeKey();
    EXPECT_TRUE(levelBoss().haveKey);
    EXPECT_EQ(obj("hint").animator()->getInteger("state"), 2);
    EXPECT_TRUE(all("bosskey").empty());
    EXPECT_FALSE(obj("fightMusic").activeSelf());
    EXPECT_TRUE(obj("winMusic").activeSelf());
    EXPECT_EQ(sounds("key on MC"), 1);
    // The music changes at the touch itself, but the trap is shown from the flag on the following
    // frame.
    frames();
    EXPECT_TRUE(obj("trap").activeSelf());
}

TEST_F(LevelBossTest, TheExitAreasNeedTheKeyButTheEndDoesNot) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "with the key" : "without the key");
        load("fight");
        obj("boss").setActive(false);
        if (key) takeKey();

        enter("trapboom123");
        EXPECT_EQ(obj("enemy1").activeSelf(), key);

        enter("unlock");
        EXPECT_EQ(obj("help").body()->simulated(), key);
        EXPECT_EQ(obj("end").activeSelf(), key);
        EXPECT_EQ(sounds("unlock on MC"), key ? 1 : 0);
        // False in both rounds for different reasons: without the key it was never set, and with
        // it the unlocking has just used it up.
        EXPECT_FALSE(levelBoss().haveKey);
        if (key) {
            ASSERT_TRUE(obj("unlock").removalPending());
            EXPECT_NEAR(obj("unlock").removeAt() - engine().time().time(), 0.5, 1e-4);
            frames();
            EXPECT_FALSE(obj("trap").activeSelf()) << "the trap shows only while the key is held";
        } else {
            EXPECT_FALSE(obj("unlock").removalPending());
        }

        enter("endgame");
        frames();
        EXPECT_EQ(sceneName(), "EndGame");
    }
}

// The second chapter's approach leaves by an exit of its own, so the first
// chapter's "ComeBoss" rule keeps leading to "Boss".
TEST_F(LevelBossTest, AStageExitLeadsOnlyTheCharacterToItsScene) {
    load("exit");
    // The pause flag and time scale start away from their normal values, so the checks at the end
    // can tell that leaving the stage reset them.
    store().setInt("pause", 1);
    engine().time().setTimeScale(0.5f);
    obj("crate").setPosition({0, 0, 0});
    // At half time scale physics steps only every other frame, so four frames give the contact two
    // steps.
    frames(4);
    EXPECT_EQ(sceneName(), "exit");
    obj("MC").setPosition({0, 0, 0});
    frames(4);
    EXPECT_EQ(sceneName(), "2Boss");
    EXPECT_EQ(store().getInt("pause"), 0);
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace tt::test
