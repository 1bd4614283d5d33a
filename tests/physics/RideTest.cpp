// Riders (colliders carried on another object's body) and glides (kinematic
// bodies moved by velocity over one step): where they are, whom their
// contacts name and what they still meet.
#include <algorithm>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "physics/PhysicsFixture.hpp"

namespace tt::test {
namespace {

// Puts the marker's centre on the top of the hopper's circle, so the two overlap and a contact
// between them would show up in the events.
constexpr Vec2 kAbove{0, 0.5f};
// High enough that what crosses the rider misses the carrier.
constexpr Vec2 kHigh{0, 1};

// Builds the three actors of the ride tests. A carrier has to exist before its rider, which is
// placed from the carrier's position and attached to its body.
class RideTest : public PhysicsTest {
protected:
    // A hopper like the game's: a light circle that never turns, with a thin
    // trigger riding above it.
    Object& carrier(Vec2 at) {
        BodyDef b = body(BodyType::Dynamic);
        b.fixedRotation = true;
        b.mass = 0.12f;
        return make("hopper", at, b, {circle(0.5f)});
    }
    Object& rider(Object& on, Vec2 offset = kAbove) {
        // Made at the very place the ride will hold it, so attaching it with the same offset
        // causes no jump.
        Object& m = make("marker", on.position().xy() + offset, body(BodyType::Kinematic), {trigger(box({0.9f, 0.3f}))});
        m.body()->rideOn(*on.body(), offset);
        return m;
    }
    // Without gravity the ball keeps its velocity until something solid stops it, so tests can
    // work out where it is from speed and time.
    Object& ball(Vec2 at, Vec2 velocity = {}) {
        BodyDef b = body(BodyType::Dynamic, 0);
        b.velocity = velocity;
        return make("ball", at, b, {circle(0.2f)});
    }
};

// Goes one step at a time for two seconds, so a rider lagging a step behind is caught during the
// fall and at the landing, not just in the final pose.
TEST_F(RideTest, FollowsItsCarrierThroughAFallAndALandingStepByStep) {
    Object& floor = ground("floor", {0, -0.5f}, {20, 1});
    Object& hopper = carrier({0, 4});
    hopper.body()->setVelocity({2, 0});
    Object& m = rider(hopper);
    float lowest = 4;
    for (int i = 0; i < 120; ++i) {
        run(kStep);
        const Vec3 h = hopper.position();
        lowest = std::min(lowest, h.y);
        ASSERT_NEAR(m.position().x, h.x, 1e-5f) << "step " << i;
        ASSERT_NEAR(m.position().y, h.y + kAbove.y, 1e-5f) << "step " << i;
        ASSERT_EQ(m.body()->velocity(), hopper.body()->velocity()) << "a rider moves as its carrier does";
    }
    // The floor's top is at 0 and the hopper's radius is 0.5, so its centre comes to rest at 0.5.
    EXPECT_NEAR(lowest, 0.5f, 0.05f) << "the carrier fell and landed on the floor";
    EXPECT_EQ(count(Kind::CollisionEnter, &hopper, &floor), 1);
    // The total also rules out a bounce, which would add an exit and a second enter.
    EXPECT_EQ(events.size(), 1u) << "only the landing: the rider met neither the floor nor its own carrier";
}

TEST_F(RideTest, ContactsNameTheRiderAndItStillMeetsOnlyMovingBodies) {
    settings.gravity = {0, 0};
    Object& hopper = carrier({0, 0});
    Object& m = rider(hopper, kHigh);
    // Each crosses the rider's trigger from the left; none touches the hopper.
    Object& dyn = ball({-3, 1}, {6, 0});
    BodyDef kin = body(BodyType::Kinematic);
    kin.velocity = {6, 0};
    // Starts three units behind the ball at the same speed, so the two do not meet each other on
    // the way.
    Object& kinematic = make("slider", {-6, 1.05f}, kin, {box({0.2f, 0.2f})});
    // Sits at the rider's centre for the whole run, so the missing contact cannot be due to
    // distance.
    Object& zone = make("zone", {0, 1}, body(BodyType::Static), {trigger(box({0.2f, 0.2f}))});
    // At 6 units a second the ball goes from -3 to 6 and the slider from -6 to 3. Both pass right
    // through the marker, which reaches 0.45 to either side of 0, so an enter and an exit both fit
    // in the run.
    run(1.5f);
    EXPECT_EQ(count(Kind::TriggerEnter, &m, &dyn), 1);
    EXPECT_EQ(count(Kind::TriggerExit, &m, &dyn), 1);
    EXPECT_EQ(count(Kind::TriggerEnter, &hopper, &dyn), 0) << "reported to the rider, not to its carrier";
    for (Object* other : {&kinematic, &zone}) {
        SCOPED_TRACE(other->name());
        EXPECT_EQ(count(Kind::TriggerEnter, &m, other), 0) << "a kinematic rider meets only dynamic bodies";
        EXPECT_EQ(count(Kind::TriggerEnter, &hopper, other), 0);
    }
    EXPECT_NEAR(dyn.position().x, -3 + 6 * 1.5f, 0.05f) << "a trigger does not push";
}

TEST_F(RideTest, AddsNoMassAndPushesOnItDoNothing) {
    settings.gravity = {0, 0};
    Object& hopper = carrier({0, 0});
    Object& m = rider(hopper);
    m.body()->addImpulse({5, 0});
    m.body()->setVelocity({0, 9});
    // 0.12 over the mass of 0.12 gives a speed of 1. Mass added by the marker would lower it, and
    // the rider's own impulse or velocity leaking through would show in x or y.
    hopper.body()->addImpulse({0.12f, 0});
    run(kStep);
    EXPECT_NEAR(hopper.body()->velocity().x, 1, 1e-4f) << "the impulse over the carrier's own mass";
    EXPECT_NEAR(hopper.body()->velocity().y, 0, 1e-6f);
}

// A stomp turns the marker solid while the character still sinks into it:
// it must stand firm as a body of its own, not load the light carrier.
TEST_F(RideTest, TurnedSolidItGetsOffAndStandsFirm) {
    settings.gravity = {0, 0};
    Object& hopper = carrier({0, 0});
    Object& m = rider(hopper, kHigh);
    Object& faller = ball({0, 3}, {0, -3});
    // Leaves the test if there is no collider, before the next line dereferences it.
    ASSERT_TRUE(m.collider());
    m.collider()->setTrigger(false);
    hopper.body()->setVelocity({1, 0});
    // The ball needs about 0.55 seconds to come down from 3 to 1.35, where it touches the marker's
    // top, so the rest of the second shows that the marker holds it. Unstopped, it would end at 0.
    run(1);
    EXPECT_NEAR(m.position().x, 0, 1e-5f) << "no longer carried";
    EXPECT_NEAR(m.position().y, kHigh.y, 1e-5f);
    EXPECT_NEAR(hopper.position().x, 1, 0.02f) << "the carrier went on unloaded";
    EXPECT_NEAR(hopper.position().y, 0, 1e-4f);
    EXPECT_EQ(count(Kind::CollisionEnter, &m, &faller), 1);
    EXPECT_NEAR(faller.position().y, kHigh.y + 0.15f + 0.2f, 0.05f) << "it rests on the solid marker";
}

TEST_F(RideTest, MovedByHandItRidesAtItsNewPlace) {
    settings.gravity = {0, 0};
    Object& hopper = carrier({0, 0});
    Object& m = rider(hopper);
    // The hopper is at the origin, so the offset becomes {3, 0.5}. The ball dropped at x 3 would
    // miss a trigger left at the old offset, which reaches only to 0.45.
    m.setPosition({3, 0.5f, 0});
    Object& b = ball({3, 3}, {0, -4});
    run(1);
    EXPECT_EQ(count(Kind::TriggerEnter, &m, &b), 1) << "its trigger went where it was put";
    hopper.body()->setVelocity({1, 0});
    run(1);
    EXPECT_NEAR(m.position().x, hopper.position().x + 3, 1e-4f) << "and keeps that offset";
}

// Switched off on its own, or left by a removed carrier, a rider is nowhere.
TEST_F(RideTest, SwitchedOffOrOrphanedItHasNoCollidersInTheWorld) {
    // The ball rests inside the marker throughout the first half, so each enter or exit there
    // comes from the marker's colliders going in or out of the world.
    settings.gravity = {0, 0};
    Object& hopper = carrier({0, 0});
    Object& m = rider(hopper, kHigh);
    Object& b = ball({0, 1});
    run(kStep);
    ASSERT_EQ(count(Kind::TriggerEnter, &m, &b), 1);
    m.setActive(false);
    // No step is run here: the exit has to be raised by the switch itself. The enter after
    // switching on does get a step.
    collect();
    EXPECT_EQ(count(Kind::TriggerExit, &m, &b), 1) << "switching off ends its contacts";
    m.setActive(true);
    run(kStep);
    EXPECT_EQ(count(Kind::TriggerEnter, &m, &b), 2) << "and switching on brings it back";

    // The rider outlives its carrier from here, and the hopper reference must not be used again.
    destroy(hopper);
    collect();
    EXPECT_EQ(count(Kind::TriggerExit, &m, &b), 2);
    // The ball sets off from inside the marker's last place, so a collider left behind there would
    // report a third enter in the coming steps.
    b.body()->setVelocity({0, 1});
    run(0.5f);
    // On a carried rider these calls give it a body of its own and a new place; with the carrier
    // gone, the counts have to stay as they are.
    m.collider()->setTrigger(false);
    m.setPosition({0, 1});
    run(0.5f);
    EXPECT_EQ(count(Kind::TriggerEnter, &m, &b), 2);
    EXPECT_EQ(count(Kind::CollisionEnter, &m, &b), 0);
    EXPECT_EQ(m.body()->velocity(), Vec2{});
}

TEST_F(RideTest, RefusesCarriersItCannotRideOn) {
    Object& hopper = carrier({0, 0});
    Object& m = rider(hopper);
    // Stays unattached through its refused calls. Had one of them attached it, the last check
    // could throw for riding twice instead of for the foreign world.
    Object& other = make("other", {4, 0}, body(BodyType::Kinematic), {trigger(box({1, 1}))});
    EXPECT_THROW(other.body()->rideOn(*other.body(), {}), std::logic_error) << "on itself";
    EXPECT_THROW(other.body()->rideOn(*m.body(), {}), std::logic_error) << "on a rider";
    EXPECT_THROW(m.body()->rideOn(*other.body(), {}), std::logic_error) << "twice";
    PhysicsWorld elsewhere(settings);
    // Declared after its world and before its body, so the body goes first, then the object, then
    // the world.
    auto far = std::make_unique<Object>(hopper.ctx(), "far");
    auto farBody = elsewhere.createBody(*far, body(BodyType::Dynamic));
    EXPECT_THROW(other.body()->rideOn(*farBody, {}), std::logic_error) << "in another world";
}

struct GlideCase {
    const char* name;
    BodyType type;
    Vec2 to;
};

void PrintTo(const GlideCase& c, std::ostream* os) { *os << c.name; }

// Adds only the parameter interface, because PhysicsTest already derives from testing::Test and
// TestWithParam would bring in a second one.
class GlideTest : public PhysicsTest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(GlideTest, ReachesItsPlaceInOneStepAndStopsThere) {
    const GlideCase& c = GetParam();
    // The dynamic case has a gravity scale of 1 and nothing solid under it, so gravity would pull
    // it off its place.
    settings.gravity = {0, 0};
    Object& o = make("o", {1, 1}, body(c.type), {trigger(box({0.5f, 0.5f}))});
    o.body()->glideTo(c.to);
    run(kStep);
    EXPECT_NEAR(o.position().x, c.to.x, 1e-4f);
    EXPECT_NEAR(o.position().y, c.to.y, 1e-4f);
    EXPECT_EQ(o.body()->velocity(), Vec2{});
    // Half a second exposes leftover speed: covering 0.3 in one step takes 18 units a second,
    // which would carry the body 9 further.
    run(0.5f);
    EXPECT_NEAR(o.position().x, c.to.x, 1e-4f) << "stays";
}

// The far case crosses 39 units in x, while Box2D by default caps a body's move at 2 units a step.
// The dynamic and static cases must meet the same expectations as the kinematic ones.
INSTANTIATE_TEST_SUITE_P(Physics, GlideTest,
                         ::testing::Values(GlideCase{"Kinematic", BodyType::Kinematic, {1.3f, 0.8f}},
                                           // Further than Box2D lets a body go in one step.
                                           GlideCase{"KinematicFar", BodyType::Kinematic, {40, -3}},
                                           GlideCase{"DynamicIsPut", BodyType::Dynamic, {1.3f, 0.8f}},
                                           GlideCase{"StaticIsPut", BodyType::Static, {1.3f, 0.8f}}));

// The step that carries a glide starts with the body where it was, so the
// contacts of that step are those of the old place.
TEST_F(PhysicsTest, AGlideLeavesTheStepItRidesInStartingFromTheOldPlace) {
    settings.gravity = {0, 0};
    Object& g = make("glider", {0, 0}, body(BodyType::Kinematic), {trigger(box({0.5f, 0.5f}))});
    BodyDef b = body(BodyType::Dynamic, 0);
    Object& at = make("at", {1, 0}, b, {circle(0.1f)});
    // The box reaches 0.25 and the circle begins at 0.9, so they are apart at the start and
    // overlap only after the move. Box2D tests for touching before it moves bodies, which is why
    // the enter comes with the second step.
    g.body()->glideTo({1, 0});
    run(kStep);
    EXPECT_EQ(count(Kind::TriggerEnter, &g, &at), 0) << "not yet met at the old place";
    run(kStep);
    EXPECT_EQ(count(Kind::TriggerEnter, &g, &at), 1) << "met at the new one";
}

}  // namespace
}  // namespace tt::test
