// The small control components: the geared lever, the layer switch on a
// clockwise turn, the rolling menu decoration and the collision exceptions.
#include <gtest/gtest.h>

#include <vector>

#include "player/ControlBase.hpp"
#include "player/GameFixture.hpp"
#include "player/controlMenu.hpp"

namespace tt::test {
namespace {

// The angle helper is checked as a plain function, while the other tests load the "controls"
// scene, turn, move or switch on objects by name, step frames and read back rotation, layer,
// position or component fields. The lever and the flipper carry their state from step to step, so
// their tables reload the scene for each case.
class ControlsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        load("controls");
    }
};

// The range is above -180 up to and including 180, so -180 becomes 180 and 190 becomes 190 - 360 =
// -170. No engine is needed, hence no fixture.
TEST(ControlBaseAngles, ClampAngleBringsAnglesIntoHalfOpenHalfCircle) {
    struct Case {
        float in, out;
    };
    for (Case c : {Case{20, 20}, Case{-20, -20}, Case{180, 180}, Case{-180, 180}, Case{190, -170},
                   Case{-340, 20}, Case{350, -10}, Case{360, 0}, Case{-359, 1}}) {
        EXPECT_FLOAT_EQ(ControlBase::clampAngle(c.in), c.out) << c.in;
    }
}

struct LeverCase {
    const char* what;
    float leverStart;
    std::vector<float> wheelTurns;  // the wheel's angle at each physics step
    float leverEnd;
};

TEST_F(ControlsTest, LeverTurnsASixteenthOfTheWheelWithinZeroToFortyFiveDegrees) {
    // A sixteenth of each wheel step is added. From 0 to 350 counts as -10 and gives -0.625, then
    // 350 to 10 counts as +20 and gives +1.25. A step that would leave the range is dropped whole:
    // 44.5 + 1 stays at 44.5 and is not raised to 45.
    const LeverCase cases[] = {
        {"a sixteenth", 10, {16}, 11},
        {"across 0 degrees the short way", 10, {350, 10}, 10 - 0.625f + 1.25f},
        {"not past the upper limit", 44.5f, {16}, 44.5f},
        {"not below the lower limit", 0.5f, {-16}, 0.5f},
        {"only the turn since the last step counts", 30, {16, 16, 16}, 31},
    };
    for (const LeverCase& c : cases) {
        SCOPED_TRACE(c.what);
        load("controls");
        obj("lever").setRotation({0, 0, c.leverStart});
        for (float w : c.wheelTurns) {
            obj("wheel").setRotation({0, 0, w});
            // One frame per wheel angle, since the lever works from the difference between two
            // steps.
            frames(1);
        }
        EXPECT_NEAR(normalizeDegrees(obj("lever").rotation().z), c.leverEnd, 1e-4);
    }
}

TEST_F(ControlsTest, FixjumpMovesToLayerEightForGoodOnceTurnedClockwise) {
    struct Case {
        float turn;
        int layer;
    };
    // The sign decides, not the final direction: -200 points the same way as 160 but still counts
    // as clockwise.
    for (Case c : {Case{0, 0}, Case{10, 0}, Case{-10, 8}, Case{-200, 8}}) {
        SCOPED_TRACE(c.turn);
        load("controls");
        obj("flipper").setRotation({0, 0, c.turn});
        frames(1);
        EXPECT_EQ(obj("flipper").layer(), c.layer);
    }
    // This continues with the flipper of the last case, so that case has to be one that has
    // switched layers.
    obj("flipper").setRotation({0, 0, 0});
    frames(1);
    EXPECT_EQ(obj("flipper").layer(), 8) << "nothing turns it back";
}

TEST_F(ControlsTest, ControlMenuRollsPerFrameAndFlattensItsDepth) {
    Object& roller = obj("roller");
    roller.setPosition({-20, 5, 1});
    frames(1);
    // One frame moves it by its speed of 0.1.
    EXPECT_NEAR(roller.position().x, -19.9f, 1e-4);
    EXPECT_EQ(roller.position().z, 0);
    EXPECT_NEAR(roller.rotation().z, -2, 1e-3) << "a positive angle turns clockwise";
}

TEST_F(ControlsTest, ControlMenuReversesAtWallsAndStopsAtTheSecondWallArea) {
    controlMenu& menu = component<controlMenu>("roller");
    auto touch = [&](const char* wall) {
        // The walls wait switched off; switching one on lets its contact begin in the next step.
        obj(wall).setActive(true);
        frames(1);
    };
    // The order of the touches matters: the first area leaves the speed alone and the second sets
    // it to zero.
    touch("wallZone1");
    EXPECT_EQ(menu.count, 2);
    EXPECT_EQ(menu.speed, 0.1f) << "the first wall area only arms it";
    touch("wallBody");
    // A solid wall flips the signs of both angle and speed, so the rolling still matches the
    // direction of travel.
    EXPECT_EQ(menu.angle, -2);
    EXPECT_EQ(menu.speed, -0.1f);
    touch("wallZone2");
    EXPECT_EQ(menu.angle, 0);
    EXPECT_EQ(menu.speed, 0);
}

TEST_F(ControlsTest, SetIgnoreSkipsEntriesWithoutColliderAndPassesThroughTheRest) {
    // Two seconds give the ghost time to fall and settle. Being held up by floorB would leave it
    // above the expected -4.5.
    frames(2 * 60);
    // The ghost falls through floorB (listed after an entry without a
    // collider) and comes to rest on floorC, which is not listed.
    EXPECT_NEAR(obj("ghost").position().y, -5 + 0.25f + 0.25f, 0.05f);
}

}  // namespace
}  // namespace tt::test
