// The shipped level select met with no lives left: the warning panel opens by
// itself with the time to the free refill, in the stored language, and closes
// as the player or returning lives ask.
#include "engine/Engine.hpp"
#include "platform/Presentation.hpp"
#include "platform/Store.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {
namespace {

class LifeWarningTest : public EngineHarness {
protected:
    LifeWarningTest() : EngineHarness("../game", "lifewarning") { keepTrace_ = false; }
    void SetUp() override { freshDataDir(); }

    // The level select reached with `lives` and 1834.5 s to the refill.
    void arrive(int lives, int language = 0, float countdown = 1834.5f) {
        start();
        store().setInt("yourlife", lives);
        store().setInt("language", language);
        store().setFloat("countdownTime", countdown);
        load("LevelSelect");
    }
    bool open() { return obj("WarningLife").activeSelf(); }
};

TEST_F(LifeWarningTest, OpensOnArrivalOnlyWithoutLives) {
    struct Case {
        int lives;
        int language;
        bool opens;
    } cases[] = {{0, 0, true}, {0, 1, true}, {-3, 0, true}, {1, 0, false}, {3, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("lives " + std::to_string(c.lives) + " language " + std::to_string(c.language));
        arrive(c.lives, c.language);
        frames(3);
        EXPECT_EQ(open(), c.opens);
        if (c.opens) {
            const bool korean = c.language == 1;
            EXPECT_EQ(obj("WarningKorea").activeSelf(), korean);
            EXPECT_EQ(obj("WarningUK").activeSelf(), !korean);
            EXPECT_EQ(obj("RefillTime").text()->text(), obj("CountdownText").text()->text());
            EXPECT_EQ(obj("RefillTime").text()->text(), "30:34");
            EXPECT_TRUE(obj("btnWarningAd").activeInHierarchy()) << "the way to lives now";
        }
        EXPECT_EQ(logged(LogLevel::Error), std::vector<std::string>{});
    }
}

// The panel's clock runs with the screen's countdown, not frozen at arrival.
TEST_F(LifeWarningTest, TheClockFollowsTheCountdown) {
    arrive(0);
    frames(3);
    ASSERT_TRUE(open());
    frames(120);
    EXPECT_EQ(obj("RefillTime").text()->text(), "30:32");
    EXPECT_EQ(obj("CountdownText").text()->text(), "30:32");
}

TEST_F(LifeWarningTest, ClosedByThePlayerItStaysClosedUntilALevelIsTried) {
    arrive(0);
    frames(3);
    ASSERT_EQ(obj("Canvas").sendOperation("ClosePnlWarningLife"), 1);
    frames(60);
    EXPECT_FALSE(open());
    ASSERT_EQ(obj("Canvas").sendOperation("Level1"), 1);
    frames(1);
    EXPECT_TRUE(open());
    EXPECT_EQ(engine().scene().name(), "LevelSelect");
}

// A refill due on arrival (the countdown runs out on its first frame) never
// shows the panel; lives given while it is open (an advert) close it.
TEST_F(LifeWarningTest, ReturningLivesKeepOrTakeItAway) {
    arrive(0, 0, 0.5f);
    for (int i = 0; i < 4; ++i) {
        frames(1);
        EXPECT_FALSE(open()) << "frame " << i + 1;
    }
    EXPECT_EQ(store().getInt("yourlife"), 5);

    arrive(0);
    frames(3);
    ASSERT_TRUE(open());
    store().setInt("yourlife", 2);
    frames(1);
    EXPECT_FALSE(open());
}

// Opened by a level button rather than on arrival, the panel waits for its
// close button even when lives come back meanwhile.
TEST_F(LifeWarningTest, APanelOpenedByALevelButtonStays) {
    arrive(0);
    frames(3);
    ASSERT_EQ(obj("Canvas").sendOperation("ClosePnlWarningLife"), 1);
    frames(1);
    ASSERT_EQ(obj("Canvas").sendOperation("Level2"), 1);
    store().setInt("yourlife", 2);
    frames(5);
    EXPECT_TRUE(open());
}

// The last death loads the level select before its own sound plays: the
// panel that opens on arrival is heard with it, a panel a level button opens
// only by its click.
TEST_F(LifeWarningTest, OpeningOnArrivalIsHeardAsTheLastDeath) {
    keepTrace_ = true;
    const std::string sad = "sound death on OutOfLivesSound";
    arrive(1);
    frames(3);
    EXPECT_EQ(traceEndingWith(sad), 0);
    arrive(0);
    frames(3);
    EXPECT_EQ(traceEndingWith(sad), 1);
    ASSERT_EQ(obj("Canvas").sendOperation("ClosePnlWarningLife"), 1);
    frames(1);
    ASSERT_EQ(obj("Canvas").sendOperation("Level2"), 1);
    frames(2);
    EXPECT_TRUE(open());
    EXPECT_EQ(traceEndingWith(sad), 1);
    EXPECT_EQ(traceEndingWith("sound click on WarningSound"), 2);
}

}  // namespace
}  // namespace tt::test
