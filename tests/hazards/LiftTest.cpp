// The lift: fixed steps per physics step, depth 0, the companion beside it,
// reversal at "limit" zones and standing still while paused.
#include "levels/hazards/elevator.hpp"
#include "traps/TrapFixture.hpp"

namespace tt::test {
namespace {

class LiftTest : public TrapFixture {};

TEST_F(LiftTest, ClimbsTurningWithItsCompanionAtDepthZero) {
    load("lift");
    Object& lift = obj("lift");
    frames();
    EXPECT_EQ(lift.position(), Vec3(2, 1, 0));
    EXPECT_FLOAT_EQ(lift.rotation().z, 8);
    EXPECT_EQ(obj("seat").position(), Vec3(2 - 1.1f, 1, 0));
    frames();
    EXPECT_FLOAT_EQ(lift.position().y, 2);
    EXPECT_FLOAT_EQ(lift.rotation().z, 6);
}

TEST_F(LiftTest, StandsStillWhilePaused) {
    load("lift");
    Object& lift = obj("lift");
    frames();
    store().setInt("pause", 1);
    frames(5);
    EXPECT_EQ(lift.position(), Vec3(2, 1, 0));
    EXPECT_FLOAT_EQ(lift.rotation().z, 8);
    store().setInt("pause", 0);
    frames();
    EXPECT_FLOAT_EQ(lift.position().y, 2);
}

TEST_F(LiftTest, ReversesAtALimit) {
    load("lift");
    Object& lift = obj("lift");
    auto* e = lift.get<elevator>();
    ASSERT_TRUE(runUntil([&] { return e->speed < 0; }, 20));
    EXPECT_EQ(e->angle, -2);
    const Vec3 p = lift.position();
    const float z = lift.rotation().z;
    frames();
    EXPECT_FLOAT_EQ(lift.position().y, p.y - 1);
    EXPECT_FLOAT_EQ(lift.rotation().z, z + 2);
    frames(10);
    EXPECT_EQ(e->speed, -1) << "leaving the limit turns nothing";
}

}  // namespace
}  // namespace tt::test
