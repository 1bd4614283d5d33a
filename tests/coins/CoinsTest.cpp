// The coin collector and the candy eater: counting, effects and their
// removal, the collector's deaths, and the candies' push and log line.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineAccess.hpp"
#include "levels/coins/EatCoin.hpp"
#include "player/GameFixture.hpp"

namespace tt::test {
namespace {

// Puts the character in contact with coins, enemies and mines by switching on objects that the
// fixture keeps inactive, then checks lives, texts, effects and scene changes after a counted
// number of frames. The candy tests further down do the same with an eater and its candies. The
// coin tests first let the character settle on the ground, so a contact comes from the object just
// switched on. Frame counts matter throughout, since effects last half a second, or 30 frames.
class CoinTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        load("coins");
        frames(10);  // settled on the ground
        engine().tracer().clear();
    }
    EatCoin& collector() { return component<EatCoin>("MC"); }
    Object& mc() { return obj("MC"); }
    Object* find(const std::string& name) { return engine().scene().find(name); }
};

TEST_F(CoinTest, ACoinCountsOnceAndLeavesAnEffectForHalfASecond) {
    setLives(3);
    // A second collider (feet) enters the coin in the same step as the body.
    ColliderDef feet;
    feet.shape = ShapeType::Circle;
    feet.radius = 0.3f;
    feet.offset = {0, -0.2f};
    EngineAccess::addCollider(mc(), engine().scene().physics().createCollider(mc(), feet));
    // The coin already overlaps the character, so switching it on makes both colliders enter it in
    // the next step; the score must still be 1.
    obj("coin1").setActive(true);
    frames(1);
    EXPECT_EQ(collector().score, 1);
    EXPECT_EQ(find("coin1"), nullptr);
    ASSERT_NE(find("star"), nullptr);
    EXPECT_EQ(find("star")->position().x, 0.1f);
    EXPECT_EQ(find("star")->position().y, 0.4f);
    EXPECT_EQ(find("star")->rotation().z, 0);
    EXPECT_EQ(lives(), 3);

    // 29 frames have now passed since the pickup, just short of the 30 the effect lasts; the three
    // after that take it past its end.
    frames(28);
    EXPECT_NE(find("star"), nullptr);
    frames(3);
    EXPECT_EQ(find("star"), nullptr);
}

TEST_F(CoinTest, TextsShowTheCoinCountAndTheStoredLivesEveryStep) {
    // Negative and two-digit values show that the stored number is printed as it is, without
    // clamping.
    for (int stored : {0, -1, 12}) {
        setLives(stored);
        frames(1);
        EXPECT_EQ(obj("lifeText").text()->text(), std::to_string(stored));
    }
    EXPECT_EQ(obj("scoreText").text()->text(), "X 0");
    obj("coin1").setActive(true);
    frames(1);
    EXPECT_EQ(obj("scoreText").text()->text(), "X 0") << "counted after this step's refresh";
    frames(1);
    EXPECT_EQ(obj("scoreText").text()->text(), "X 1");
    // Written over by something else while neither figure changed: shown again.
    obj("lifeText").text()->setText("?");
    obj("scoreText").text()->setText("?");
    frames(1);
    EXPECT_EQ(obj("lifeText").text()->text(), "12");
    EXPECT_EQ(obj("scoreText").text()->text(), "X 1");
}

struct DeathCase {
    const char* what;
    const char* object;
    int livesBefore, livesAfter;
    const char* sceneAfter;
};

// Every component that reacts to a contact takes its own life, so "bossBomb" costs two: 3 becomes
// 1 and the scene stays, while 2 becomes 0 and leads to LevelSelect.
TEST_F(CoinTest, TrapBoomAndEnemyBodiesKillWithTheOutOfLivesCheck) {
    const DeathCase cases[] = {
        {"enemy body", "foe", 2, 1, "coins"},
        {"enemy body, last life", "foe", 1, 0, "LevelSelect"},
        {"trapBoom area", "trapBoom", 2, 1, "coins"},
        {"enemy area is harmless", "spikes", 2, 2, "coins"},
        // Tagged "BoomBoss" too: the player controller kills as well.
        {"two components, two lives", "bossBomb", 3, 1, "coins"},
        {"two components, last lives", "bossBomb", 2, 0, "LevelSelect"},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.what);
        load("coins");
        frames(10);
        // Set after the settling frames and before the object appears, so the count reflects this
        // contact alone.
        setLives(c.livesBefore);
        // Pause and time scale are put out of their normal state so that the out-of-lives path can
        // be seen to restore them.
        store().setInt(keys::pause, 1);
        engine().time().setTimeScale(0.5f);
        obj(c.object).setActive(true);
        frames(2);  // a physics step every other frame at half time scale
        EXPECT_EQ(lives(), c.livesAfter);
        EXPECT_EQ(sceneName(), c.sceneAfter);
        // A buried mine goes off where it was touched.
        if (std::string(c.object) == "trapBoom" && sceneName() == "coins") {
            EXPECT_TRUE(obj("mineBlast").activeSelf());
        }
        if (sceneName() == "LevelSelect") {
            EXPECT_EQ(store().getInt(keys::pause), 0);
            EXPECT_EQ(engine().time().timeScale(), 1.0f);
        }
        // Restores full speed so that the next case's ten settling frames cover their full time.
        engine().time().setTimeScale(1);
    }
}

TEST_F(CoinTest, EnemyBodyStopsTheCharacterUprightAndDead) {
    setLives(2);
    mc().setRotation({0, 0, 15});
    obj("foe").setActive(true);
    frames(1);
    EXPECT_EQ(mc().rotation().z, 0);
    EXPECT_FALSE(mc().body()->simulated());
    EXPECT_EQ(state(), 7);
    // A deadly contact must not be counted as a coin.
    EXPECT_EQ(collector().score, 0);
}

// The effect is optional to the pickup: with an empty template the coin is still counted and
// removed, and a single error is logged.
TEST_F(CoinTest, MissingEffectTemplateStillCountsTheCoin) {
    collector().star1 = {};
    obj("coin1").setActive(true);
    frames(1);
    EXPECT_EQ(collector().score, 1);
    EXPECT_EQ(find("coin1"), nullptr);
    EXPECT_EQ(errorLines().size(), 1u) << "the missing template is logged once:\n" << errors();
}

// --- candy ---------------------------------------------------------------------

class CandyTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        load("candy");
    }
    int logged(const std::string& line) {
        // Counts exact matches at Info level, so a repeated line would show up as 2 and fail the
        // test.
        int n = 0;
        for (auto& l : engine().engineLog().lines())
            if (l.level == LogLevel::Info && l.text == line) ++n;
        return n;
    }
};

TEST_F(CandyTest, EachCandyIsEatenWithItsEffect) {
    struct Case {
        const char* candy;
        const char* effect;
        bool logs;
        float pushY;
    };
    const Case cases[] = {{"Candy_blue", "blueFx", false, -100},
                          {"Candy_pink", "pinkFx", true, 0},
                          {"Candy_red", "redFx", true, 0},
                          {"Candy_yellow", "yellowFx", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.candy);
        load("candy");
        // Drops the lines logged while loading, leaving those from this candy's contact.
        engine().engineLog().clear();
        obj(c.candy).setActive(true);
        frames(1);
        EXPECT_EQ(engine().scene().find(c.candy), nullptr);
        Object* fx = engine().scene().find(c.effect);
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->position().x, 0.2f);
        EXPECT_EQ(fx->position().y, 5.1f);
        EXPECT_EQ(logged("Loading the interstitial ad."), c.logs ? 1 : 0);
        // Blue pushes the eater down at 100, while the others must leave it at rest, which also
        // shows that nothing else moves it in this frame.
        EXPECT_NEAR(obj("eater").body()->velocity().y, c.pushY, 1e-3);
        frames(31);
        EXPECT_EQ(engine().scene().find(c.effect), nullptr) << "the effect lasts half a second";
    }
}

TEST_F(CandyTest, BlueCandyPushesAgainstTheEatersOwnUp) {
    obj("eater").setRotation({0, 0, 90});  // its up now points left
    obj("Candy_blue").setActive(true);
    frames(1);
    // The push is -100 times the eater's up direction. Turned by 90 degrees, up is (-1, 0), so the
    // velocity becomes (100, 0).
    EXPECT_NEAR(obj("eater").body()->velocity().x, 100, 1e-3);
    EXPECT_NEAR(obj("eater").body()->velocity().y, 0, 1e-3);
}

// The shared "Candy_" prefix is not enough for an object to be eaten; a colour without a rule
// stays in the scene.
TEST_F(CandyTest, OtherObjectsAreNotEaten) {
    obj("Candy_green").setActive(true);
    frames(1);
    EXPECT_NE(engine().scene().find("Candy_green"), nullptr);
}

}  // namespace
}  // namespace tt::test
