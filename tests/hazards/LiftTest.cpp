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

// A solid deck is carried by the physics step, not put in place: it must
// still keep beside its gear, lift what stands on it and hold during a pause.
TEST_F(LiftTest, CarriesASolidDeckAndWhatStandsOnIt) {
    load("lift");
    Object& gear = obj("gear");
    Object& deck = obj("deck");
    Object& crate = obj("crate");
    frames(60);
    EXPECT_NEAR(gear.position().y, 3, 1e-3f);
    EXPECT_NEAR(deck.position().x, gear.position().x - 1.1f, 1e-4f);
    EXPECT_NEAR(deck.position().y, gear.position().y, 1e-4f);
    EXPECT_NEAR(crate.position().y - deck.position().y, 0.5f, 0.02f) << "the crate rode up on the deck";
    store().setInt("pause", 1);
    const Vec3 held = deck.position();
    frames(5);
    EXPECT_EQ(deck.position(), held) << "a paused deck does not coast on its last velocity";
    store().setInt("pause", 0);
    frames();
    EXPECT_NEAR(deck.position().y, held.y + 0.05f, 1e-4f);
}

}  // namespace
}  // namespace tt::test
