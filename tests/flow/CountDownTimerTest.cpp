// The life refill countdown in the menu: refills, the text it shows, and the
// time it deducts for absences, across scene changes and restarts.
#include <string>

#include "flow/CountDownTimer.hpp"
#include "flow/FlowFixture.hpp"
#include "platform/Store.hpp"

namespace tt::test {
namespace {

class CountDownTimerTest : public FlowTest {
protected:
    CountDownTimer& timer() { return component<CountDownTimer>("Canvas"); }
    int64_t savedTicks() { return std::stoll(store().getString("lastClosedTime")); }
    // One frame of zero length: the countdown shows exactly what it holds.
    void still() { engine_->frame(0); }
};

struct RefillCase {
    float timeLeft;
    bool hasLives;
    int lives;
    float frame;
    int livesAfter;
    bool refills;
};

// At 1 second or less the stock is raised to 5 when it is 4 or less, and the
// countdown starts again from the full interval.
const RefillCase kRefills[] = {
    {1.5f, true, 4, 0.6f, 5, true},
    {1.5f, true, 0, 0.6f, 5, true},
    {1.5f, true, -2, 0.6f, 5, true},
    {1.5f, false, 0, 0.6f, 5, true},  // fresh install: the first lives come from here
    {1.5f, true, 5, 0.6f, 5, true},
    {1.5f, true, 7, 0.6f, 7, true},
    {1.0f, true, 2, 0.0f, 5, true},   // exactly 1 second left counts as run out
    {1.5f, true, 2, 0.4f, 2, false},
};

TEST_F(CountDownTimerTest, RefillRules) {
    for (const RefillCase& c : kRefills) {
        SCOPED_TRACE("timeLeft " + std::to_string(c.timeLeft) + ", lives " +
                     (c.hasLives ? std::to_string(c.lives) : std::string("absent")));
        reinstall();
        if (c.hasLives) store().setInt("yourlife", c.lives);
        store().setFloat("countdownTime", c.timeLeft);
        load("Menu");

        engine_->frame(c.frame);

        EXPECT_EQ(store().getInt("yourlife"), c.livesAfter);
        EXPECT_EQ(text("LifeText"), std::to_string(c.livesAfter));
        if (c.refills) {
            EXPECT_EQ(timer().timeLeft, 3599.0f);
            EXPECT_EQ(store().getFloat("countdownTime"), 3599.0f);
            EXPECT_EQ(text("CountdownText"), "--:--") << "not refreshed in the refill frame";
        } else {
            EXPECT_EQ(text("CountdownText"), "00:01");
        }
    }
}

TEST_F(CountDownTimerTest, ShowsMinutesAndSeconds) {
    const std::pair<float, const char*> cases[] = {
        {3598.7f, "59:58"}, {307.2f, "05:07"}, {61.0f, "01:01"}, {59.99f, "00:59"},
        {1.5f, "00:01"},    {5999.5f, "99:59"}, {6000.0f, "100:00"}, {60123.0f, "1002:03"},
    };
    for (auto [seconds, shown] : cases) {
        SCOPED_TRACE(seconds);
        store().setFloat("countdownTime", seconds);
        store().deleteKey("lastClosedTime");
        load("Menu");
        still();
        EXPECT_EQ(text("CountdownText"), shown);
    }
}

TEST_F(CountDownTimerTest, FreshInstallStartsFromTheFullInterval) {
    load("Menu");
    still();
    EXPECT_EQ(timer().timeLeft, 3599.0f);
    EXPECT_EQ(text("CountdownText"), "59:59");
    EXPECT_EQ(text("LifeText"), "-") << "no life count stored yet";
    EXPECT_EQ(savedTicks(), engine_->clock().localTicks());
}

TEST_F(CountDownTimerTest, TimeAwayFromTheAppIsDeducted) {
    store().setFloat("countdownTime", 120);
    load("Menu");
    still();
    restart(savedTicks() + 100 * kTicksPerSecond);
    load("Menu");
    frames(1);
    // 100 s away and the first frame's 1/60 s of clock time.
    EXPECT_NEAR(timer().timeLeft, 20.0f - 1.0f / 60, 1e-3);
    EXPECT_EQ(text("CountdownText"), "00:19");
}

TEST_F(CountDownTimerTest, AFiveHourAbsenceRefillsOnce) {
    store().setInt("yourlife", 3);
    store().setFloat("countdownTime", 600);
    load("Menu");
    still();
    restart(savedTicks() + 5 * 3600 * kTicksPerSecond);
    load("Menu");
    frames(1);
    EXPECT_EQ(store().getInt("yourlife"), 5);
    EXPECT_EQ(timer().timeLeft, 3599.0f) << "the time beyond the refill is dropped";
}

// Nothing clamps a clock set back: the countdown grows past the interval.
TEST_F(CountDownTimerTest, AClockSetBackLengthensTheCountdown) {
    store().setFloat("countdownTime", 5000);
    load("Menu");
    still();
    restart(savedTicks() - 1001 * kTicksPerSecond);
    load("Menu");
    frames(1);
    EXPECT_NEAR(timer().timeLeft, 6001.0f - 1.0f / 60, 1e-2);
    EXPECT_EQ(text("CountdownText"), "100:00");
}

// Time in scenes without the countdown is deducted when it comes back; time
// paused in its own scene is not counted, then or later.
TEST_F(CountDownTimerTest, ScenesWithoutItAndPausedTime) {
    store().setFloat("countdownTime", 100);
    load("Menu");
    still();
    engine_->time().setTimeScale(0);
    frames(600);
    EXPECT_EQ(timer().timeLeft, 100.0f);

    load("Menu");
    frames(1);
    EXPECT_NEAR(timer().timeLeft, 100.0f, 2.0f / 60) << "the paused ten seconds are not deducted";
    EXPECT_EQ(text("CountdownText"), "01:39");

    engine_->time().setTimeScale(1);
    const float before = timer().timeLeft;
    load("AboutUs");
    frames(600);
    load("Menu");
    frames(1);
    EXPECT_NEAR(timer().timeLeft, before - 10.0f, 2.0f / 60);
}

// A save time that is not a tick count of the calendar deducts nothing and is
// replaced by a good one at the first frame.
TEST_F(CountDownTimerTest, UnreadableSaveTimeIsIgnored) {
    const char* bad[] = {"", "abc", "12x", "-5", "99999999999999999999", "3155378976000000000", "1e9"};
    for (const char* text : bad) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        store().setFloat("countdownTime", 500);
        store().setString("lastClosedTime", text);
        load("Menu");
        EXPECT_FALSE(timer().lastClosedTime.has_value());
        still();
        EXPECT_EQ(timer().timeLeft, 500.0f);
        EXPECT_EQ(savedTicks(), engine_->clock().localTicks());
    }
}

TEST_F(CountDownTimerTest, QuittingSavesTheCountdown) {
    load("Menu");
    frames(60);
    timer().timeLeft = 42;  // what only the quit hook can have written
    engine_->shutdown();
    EXPECT_EQ(store().getFloat("countdownTime"), 42.0f);
    EXPECT_EQ(savedTicks(), engine_->clock().localTicks());
}

// The store is written when the shown second changes, yet the next scene
// and the next start still go on from the exact time.
TEST_F(CountDownTimerTest, SavesOncePerShownSecondAndExactlyOnLeaving) {
    store().setFloat("countdownTime", 100.5f);
    load("Menu");
    still();
    const float firstSave = store().getFloat("countdownTime");
    EXPECT_EQ(firstSave, 100.5f);
    frames(20);  // 100.17 left: still "01:40"
    EXPECT_EQ(store().getFloat("countdownTime"), firstSave) << "saved within the same shown second";
    EXPECT_EQ(text("CountdownText"), "01:40");
    frames(20);  // 99.83: "01:39"
    EXPECT_EQ(text("CountdownText"), "01:39");
    const float secondSave = store().getFloat("countdownTime");
    EXPECT_TRUE(secondSave < 100 && secondSave > timer().timeLeft) << "saved in the frame the second changed";

    frames(10);
    const float left = timer().timeLeft;
    const int64_t now = engine_->clock().localTicks();
    ASSERT_NE(store().getFloat("countdownTime"), left);
    load("AboutUs");
    EXPECT_EQ(store().getFloat("countdownTime"), left) << "the scene change saves the exact time";
    EXPECT_EQ(savedTicks(), now);
}

// A countdown written from outside between two saves is not overwritten when
// the scene goes.
TEST_F(CountDownTimerTest, LeavingKeepsAValueWrittenByOthers) {
    load("Menu");
    frames(10);
    store().setFloat("countdownTime", 5);
    load("AboutUs");
    EXPECT_EQ(store().getFloat("countdownTime"), 5.0f);
}

}  // namespace
}  // namespace tt::test
