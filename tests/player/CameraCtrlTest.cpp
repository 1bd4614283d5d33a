// The following camera: where it aims within its limits, how it closes in,
// and that it never passes its target.
#include <gtest/gtest.h>

#include <cmath>

#include "player/CameraCtrl.hpp"
#include "player/GameFixture.hpp"

namespace tt::test {
namespace {

// Each test loads the "camera" scene, moves the object named "target", steps frames and reads the
// position of "Main Camera" back. The component itself is touched only to set its limit fields and
// to read its velocity vt; everything else is judged by where the camera stands. The camera is
// expected to begin at x = 0, y = 0 and z = -10.
class CameraTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        load("camera");
    }
    CameraCtrl& cam() { return component<CameraCtrl>("Main Camera"); }
    Vec3 camera() { return obj("Main Camera").position(); }
    void moveTarget(Vec2 p) { obj("target").setPosition(p); }
};

// The switches are kept apart from the limit values so that a case can give a value whose switch
// is off.
struct AimCase {
    const char* what;
    Vec2 followed;
    bool xMin, xMax, yMin, yMax;
    float xMinValue, xMaxValue, yMinValue, yMaxValue;
    Vec2 aim;
};

TEST_F(CameraTest, AimsAtTheFollowedObjectHeldInsideTheLimitsThatAreOn) {
    // The crossed rows fix the order of the checks: with a lower limit of 5 and an upper of 3, a
    // target at 4 is below the lower and gives 5, while 6 passes that check and is cut to 3.
    const AimCase cases[] = {
        {"no limits", {3, -5}, false, false, false, false, 0, 0, 0, 0, {3, -5}},
        {"lower y limit", {3, -5}, false, false, true, false, 0, 0, 2, 0, {3, 2}},
        {"upper y limit", {3, 4}, false, false, false, true, 0, 0, 0, 1, {3, 1}},
        {"limit values ignored while off", {3, 4}, false, false, true, false, 0, 0, 0, 1, {3, 4}},
        {"inside both x limits", {0.5f, 0}, true, true, false, false, -1, 1, 0, 0, {0.5f, 0}},
        {"right of the upper x limit", {4, 0}, true, true, false, false, -1, 1, 0, 0, {1, 0}},
        {"crossed x limits, left of the lower", {4, 0}, true, true, false, false, 5, 3, 0, 0, {5, 0}},
        {"crossed x limits, otherwise", {6, 0}, true, true, false, false, 5, 3, 0, 0, {3, 0}},
        {"both axes limited", {-9, 9}, true, false, false, true, -2, 0, 0, 3, {-2, 3}},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs a camera back at its start, without the speed or limits of the previous
        // one.
        load("camera");
        CameraCtrl& k = cam();
        k.XMin = c.xMin, k.XMax = c.xMax, k.YMin = c.yMin, k.YMax = c.yMax;
        k.XMinValue = c.xMinValue, k.XMaxValue = c.xMaxValue;
        k.YMinValue = c.yMinValue, k.YMaxValue = c.yMaxValue;
        moveTarget(c.followed);
        // Five seconds are many smoothing times, so what is left of the approach is below the
        // tolerance of 0.001.
        frames(5 * 60);
        EXPECT_NEAR(camera().x, c.aim.x, 1e-3);
        EXPECT_NEAR(camera().y, c.aim.y, 1e-3);
        EXPECT_EQ(camera().z, -10) << "the camera keeps its depth";
    }
}

TEST_F(CameraTest, ClosesInLikeACriticallyDampedSpringWithoutPassingTheTarget) {
    moveTarget({10, 0});
    // After one smoothing time a critically damped spring has (1 + 2) e^-2,
    // about 41 %, of the distance left.
    frames(9);
    // 30 e^-2 is about 4.06, so the camera should be near x = 5.94 by now.
    EXPECT_NEAR(10 - camera().x, 10 * 3 * std::exp(-2.0f), 0.2f);

    float last = camera().x;
    for (int i = 0; i < 5 * 60; ++i) {
        frames(1);
        // Equality is allowed because the camera stands still once it has arrived.
        ASSERT_GE(camera().x, last) << "moves only toward the target";
        ASSERT_LE(camera().x, 10) << "never past it";
        last = camera().x;
    }
    EXPECT_NEAR(camera().x, 10, 1e-4);
}

TEST_F(CameraTest, StopsDeadOnTheTargetInsteadOfSwingingPastIt) {
    moveTarget({10, 0});
    frames(6);
    // Above 1 unit per second a frame of 1/60 s covers more than 0.016, so a target only 0.01
    // ahead is certain to be overrun.
    ASSERT_GT(cam().vt.x, 1) << "under way";
    // The character stops just ahead: the next step would carry the camera past.
    const float ahead = camera().x + 0.01f;
    moveTarget({ahead, 0});
    frames(1);
    // Exact equality: the camera must be put on the target, not merely near it.
    EXPECT_EQ(camera().x, ahead);
    EXPECT_EQ(cam().vt.x, 0);
    EXPECT_EQ(cam().vt.y, 0);
}

TEST_F(CameraTest, StandsStillWhileTimeIsFrozen) {
    moveTarget({10, 5});
    // The frames then last zero time. A division by that time would give NaN, which fails the
    // comparisons below as well.
    engine().time().setTimeScale(0);
    frames(30);
    EXPECT_EQ(camera().x, 0);
    EXPECT_EQ(camera().y, 0);
}

}  // namespace
}  // namespace tt::test
