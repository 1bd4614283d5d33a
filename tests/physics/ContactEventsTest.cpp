// Contact events: which kind, between whom, in which order, and the ones
// Box2D raises outside the step (switching off, removing).
#include <functional>
#include <ostream>

#include "physics/PhysicsFixture.hpp"

namespace tt::test {
namespace {

// Moves, switches and destroys objects, then reads what the fixture gathered in `events`. After
// run the events of its steps are there; collect fetches those raised inside a call, without a
// step. Triggers report an enter and an exit, solid pairs only the enter. Where a body first has
// to settle or fall asleep, `events` is cleared afterwards if it is counted, so that the counts
// belong to the change alone.
TEST_F(PhysicsTest, BodyCrossingATriggerEntersThenExitsOnceAndPassesThrough) {
    BodyDef b = body(BodyType::Dynamic, 0);
    // At 5 units a second for 1.5 s the ball goes from -3 to 4.5, well past the zone, so both
    // events fall within the run.
    b.velocity = {5, 0};
    Object& ball = make("ball", {-3, 0}, b, {circle(0.25f)});
    Object& z = zone("zone", {0, 0}, {1, 2});
    run(1.5f);

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::TriggerEnter);
    EXPECT_EQ(events[1].kind, Kind::TriggerExit);
    EXPECT_TRUE(between(events[0], &ball, &z));
    EXPECT_TRUE(between(events[1], &ball, &z));
    EXPECT_NEAR(ball.position().x, -3 + 5 * 1.5f, 0.05f) << "a trigger does not push";
}

TEST_F(PhysicsTest, LandingIsOneCollisionEnterAndLeavingReportsNothing) {
    Object& floor = ground("floor", {0, 0}, {10, 1});
    Object& crate = make("crate", {0, 2}, body(BodyType::Dynamic), {box({1, 1})});
    run(2);
    EXPECT_EQ(count(Kind::CollisionEnter, &crate, &floor), 1);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_NEAR(crate.position().y, 1.0f, 0.05f) << "rests on the floor";

    events.clear();
    crate.body()->setVelocity({0, 10});
    // Short enough that the crate is still in the air; coming down again would be a new enter.
    run(0.5f);
    EXPECT_TRUE(events.empty()) << "a solid pair reports only its start";
}

// Each way of ending a trigger contact without the bodies moving apart.
struct EndCase {
    const char* name;
    std::function<void(PhysicsTest&, Object& ball, Object& zone)> act;
    // Set when `act` destroys the ball, after which the reference to it may no longer be used.
    bool ballGone;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class TriggerEndTest : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TriggerEndTest, EndsTheContactWithATriggerExitAtOnce) {
    Object& ball = make("ball", {0, 0}, body(BodyType::Dynamic, 0), {circle(0.25f)});
    Object& z = zone("zone", {0, 0}, {2, 2});
    run(0.1f);
    ASSERT_EQ(count(Kind::TriggerEnter, &ball, &z), 1);
    events.clear();

    GetParam().act(*this, ball, z);
    collect();  // no step: Box2D reports these from inside the call

    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::TriggerExit);
    // With the ball gone only the zone can be compared. The != holds when exactly one side is the
    // zone, whichever side that is.
    if (GetParam().ballGone)
        EXPECT_TRUE((events[0].a.get() == &z) != (events[0].b.get() == &z)) << "one side is the zone";
    else
        EXPECT_TRUE(between(events[0], &ball, &z));
}

// ZoneTurnedSolid also rules out a CollisionEnter from the call itself, since exactly one event
// may arrive before the next step.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerEndTest,
    ::testing::Values(
        EndCase{"BallSwitchedOff", [](PhysicsTest&, Object& ball, Object&) { ball.setActive(false); }, false},
        EndCase{"BallNotSimulated", [](PhysicsTest&, Object& ball, Object&) { ball.body()->setSimulated(false); },
                false},
        EndCase{"ZoneSwitchedOff", [](PhysicsTest&, Object&, Object& z) { z.setActive(false); }, false},
        EndCase{"ZoneTurnedSolid", [](PhysicsTest&, Object&, Object& z) { z.collider()->setTrigger(false); },
                false},
        EndCase{"BallDestroyed",
                [](PhysicsTest& t, Object& ball, Object&) { t.destroy(ball); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SwitchingBackOnInsideATriggerEntersAgain) {
    Object& ball = make("ball", {0, 0}, body(BodyType::Dynamic, 0), {circle(0.25f)});
    Object& z = zone("zone", {0, 0}, {2, 2});
    run(0.1f);
    ball.setActive(false);
    run(0.1f);
    ball.setActive(true);
    run(0.1f);
    // Stops the test on a wrong count, because the lines below index three events.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::TriggerEnter);
    EXPECT_EQ(events[1].kind, Kind::TriggerExit);
    EXPECT_EQ(events[2].kind, Kind::TriggerEnter);
    EXPECT_TRUE(between(events[2], &ball, &z));
}

// Box2D leaves contacts between a sleeping body and a static one alone.
TEST_F(PhysicsTest, ZoneSwitchedOnAroundASleepingBodyReportsIt) {
    ground("floor", {0, 0}, {10, 1});
    Object& crate = make("crate", {0, 1}, body(BodyType::Dynamic), {box({1, 1})});
    Object& z = zone("zone", {0, 1.5f}, {3, 3}, /*active=*/false);
    run(3);  // long enough to fall asleep
    events.clear();

    // Switching the zone on has to wake the crate, as nothing about the crate itself has changed.
    z.setActive(true);
    run(0.2f);
    EXPECT_EQ(count(Kind::TriggerEnter, &crate, &z), 1);
}

TEST_F(PhysicsTest, FloorTurnedTriggerDropsTheSleepingCrateAndReportsIt) {
    Object& floor = ground("floor", {0, 0}, {10, 1});
    Object& crate = make("crate", {0, 1}, body(BodyType::Dynamic), {box({1, 1})});
    run(3);
    events.clear();

    floor.collider()->setTrigger(true);
    run(1);
    // The floor's underside is at -0.5 and the crate reaches 0.5 above its centre, so it is clear
    // of the floor only below -1; the exit cannot come earlier.
    EXPECT_LT(crate.position().y, -1.0f) << "falls through the trap floor";
    EXPECT_EQ(count(Kind::TriggerEnter, &crate, &floor), 1);
    EXPECT_EQ(count(Kind::TriggerExit, &crate, &floor), 1);
}

TEST_F(PhysicsTest, SleepingBodyTeleportedIntoTheAirFalls) {
    ground("floor", {0, 0}, {10, 1});
    Object& crate = make("crate", {0, 1}, body(BodyType::Dynamic), {box({1, 1})});
    run(3);
    crate.setPosition({3, 5});
    run(0.5f);
    EXPECT_NEAR(crate.position().x, 3.0f, 1e-4f);
    // More than a unit down in half a second: the teleport itself has to wake the crate.
    EXPECT_LT(crate.position().y, 4.0f);
}

// A platform teleported a little every step, as moving platforms are, wakes
// a sleeping crate once it reaches it, wherever the crate last fell asleep.
struct PushCase {
    const char* name;
    float restAt;  // the crate is moved here after its first sleep (0: stays)
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class PlatformPushTest : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PlatformPushTest, SteppedPlatformPushesTheSleepingCrate) {
    ground("floor", {0, 0}, {20, 1});
    Object& crate = make("crate", {0, 1}, body(BodyType::Dynamic), {box({1, 1})});
    run(3);  // asleep
    // 0 is also where the crate starts, so x is its resting place in both cases.
    const float x = GetParam().restAt;
    if (x != 0) {
        crate.setPosition({x, 1});
        run(3);  // asleep again, elsewhere
    }
    // The bar's right side starts at x - 2.5 and the crate's left side is at x - 0.5, so the pause
    // below passes without contact and the crate stays asleep.
    Object& bar = make("bar", {x - 3, 1}, body(BodyType::Kinematic), {box({1, 1})});
    run(0.5f);
    for (int i = 1; i <= 50; ++i) {
        // Fifty moves of 0.05 add up to 2.5. The bar reaches the crate at about step 40 and its
        // right side ends at x, half a unit into the crate's old place. A full push would leave
        // the crate at x + 0.5; the check for 0.3 leaves room for some overlap.
        bar.setPosition({x - 3 + 0.05f * static_cast<float>(i), 1});
        run(kStep);
    }
    EXPECT_GT(crate.position().x, x + 0.3f) << "the bar ends inside where the crate slept";
}

INSTANTIATE_TEST_SUITE_P(Physics, PlatformPushTest,
                         ::testing::Values(PushCase{"WhereItFirstSlept", 0}, PushCase{"AfterSleepingElsewhere", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tt::test
