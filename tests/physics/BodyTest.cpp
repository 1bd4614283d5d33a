// Body values at the interface: designer mass, degrees, pushes, poses.
#include <functional>
#include <ostream>

#include "engine/EngineAccess.hpp"
#include "engine/physics/PhysicsImpl.hpp"
#include "physics/PhysicsFixture.hpp"

namespace tt::test {
namespace {

// Builds bodies from a BodyDef and colliders, runs the world for a known time and compares
// velocity, position and rotation with values worked out by hand. The parameterised push test
// covers mass: the velocity may depend only on the mass given to the body, whatever its colliders
// are and whatever changed after creation. The other tests cover units, poses set from outside or
// through a parent, the step's timer, and the body a collider needs.
class WeightlessTest : public PhysicsTest {
protected:
    // With no gravity, the push or spin under test is all that should change a velocity.
    void SetUp() override { settings.gravity = {0, 0}; }
};

// Velocity change of one push, for bodies whose colliders would give Box2D
// very different masses of their own.
struct PushCase {
    const char* name;
    std::vector<ColliderDef> colliders;
    float mass;
    std::function<void(Object&, PhysicsWorld&)> prepare;  // changes after creation
    bool impulse;                                          // else a force for one step
    Vec2 push;
    // Push / mass for an impulse, push * step / mass for a force. It is compared with the velocity
    // itself, so the body has to start at rest.
    Vec2 expectedDv;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of the struct's raw bytes.
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class PushTest : public WeightlessTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, VelocityChangesByPushOverDesignerMass) {
    const PushCase& c = GetParam();
    BodyDef b = body(BodyType::Dynamic);
    b.mass = c.mass;
    b.angularDamping = 0;
    Object& o = make("o", {0, 0}, b, c.colliders);
    if (c.prepare) c.prepare(o, world());
    if (c.impulse) o.body()->addImpulse(c.push);
    else o.body()->addForce(c.push);
    run(kStep);
    EXPECT_NEAR(o.body()->velocity().x, c.expectedDv.x, 1e-3f);
    EXPECT_NEAR(o.body()->velocity().y, c.expectedDv.y, 1e-3f);
    EXPECT_NEAR(o.body()->angularVelocity(), 0.0f, 1e-3f) << "a push at the centre does not spin";
    // Neither is repeated: the step clears the forces of every moving body.
    run(kStep);
    EXPECT_NEAR(o.body()->velocity().x, c.expectedDv.x, 1e-3f) << "a push lasts one step";
    EXPECT_NEAR(o.body()->velocity().y, c.expectedDv.y, 1e-3f) << "a push lasts one step";
}

// Step length in seconds for the expected values below; it has to agree with kStep.
constexpr float kF = 1.0f / 60.0f;

// BigBox: {4, -2} / 2 = {2, -1}, though its area is 24. MassSetLater: 4 / 8 = 0.5.
// ForceForOneStep: 120 / 2 / 60 = 1. Box2D works out the mass from the fixtures anew when the type
// changes or rotation is fixed, so those rows check that the designer mass survives it.
INSTANTIATE_TEST_SUITE_P(
    Physics, PushTest,
    ::testing::Values(
        PushCase{"UnitBox", {box({1, 1})}, 2, nullptr, true, {4, 0}, {2, 0}},
        PushCase{"BigBox", {box({6, 4})}, 2, nullptr, true, {4, -2}, {2, -1}},
        PushCase{"BoxAndCircle", {box({2, 0.5f}), circle(0.75f, {0, 1})}, 0.5f, nullptr, true, {1, 0}, {2, 0}},
        PushCase{"TriggerAddsNoMass", {box({1, 1}), trigger(box({10, 10}, {5, 0}))}, 2, nullptr, true, {4, 0},
                 {2, 0}},
        PushCase{"NoColliders", {}, 4, nullptr, true, {4, 0}, {1, 0}},
        PushCase{"ColliderAddedLater", {box({1, 1})}, 2,
                 [](Object& o, PhysicsWorld& w) { EngineAccess::addCollider(o, w.createCollider(o, box({5, 5}))); }, true, {4, 0},
                 {2, 0}},
        PushCase{"AfterTypeChange", {box({3, 3})}, 2,
                 [](Object& o, PhysicsWorld&) {
                     // Box2D gives a kinematic body no mass, so the 2 has to return with the
                     // dynamic type.
                     o.body()->setType(BodyType::Kinematic);
                     o.body()->setType(BodyType::Dynamic);
                 },
                 true, {4, 0}, {2, 0}},
        PushCase{"AfterFixedRotation", {box({3, 3})}, 2,
                 [](Object& o, PhysicsWorld&) { o.body()->setFixedRotation(true); }, true, {4, 0}, {2, 0}},
        PushCase{"MassSetLater", {box({3, 3})}, 1, [](Object& o, PhysicsWorld&) { o.body()->setMass(8); }, true,
                 {4, 0}, {0.5f, 0}},
        PushCase{"ForceForOneStep", {box({2, 2})}, 2, nullptr, false, {120, 60}, {60 * kF, 30 * kF}},
        PushCase{"ForceOnTriggerChange", {box({2, 2})}, 2,
                 [](Object& o, PhysicsWorld&) {
                     o.collider()->setTrigger(true);
                     o.collider()->setTrigger(false);
                 },
                 false, {120, 0}, {60 * kF, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TriggerOnOneSideDoesNotTipTheCrateOver) {
    ground("floor", {0, 0}, {20, 1});
    // If the trigger weighed by its area, the centre of mass would lie at (1 * 0 + 4 * 3) / 5 =
    // 2.4, far outside the crate's half width of 0.5, and the crate would tip.
    Object& crate = make("crate", {0, 1}, body(BodyType::Dynamic), {box({1, 1}), trigger(box({4, 1}, {3, 0}))});
    run(2);
    EXPECT_NEAR(crate.rotation().z, 0.0f, 0.5f);
    EXPECT_NEAR(crate.position().x, 0.0f, 0.01f);
}

TEST_F(WeightlessTest, AngularVelocityIsInDegreesPerSecond) {
    BodyDef b = body(BodyType::Dynamic);
    b.angularDamping = 0;
    Object& wheel = make("wheel", {0, 0}, b, {circle(0.5f)});
    wheel.body()->setAngularVelocity(90);
    EXPECT_NEAR(wheel.body()->angularVelocity(), 90.0f, 1e-3f);
    run(1);
    EXPECT_NEAR(wheel.rotation().z, 90.0f, 0.01f);

    wheel.body()->setFixedRotation(true);
    // Set again after the rotation was fixed: if this speed took effect, the second run would end
    // at 180.
    wheel.body()->setAngularVelocity(90);
    run(1);
    EXPECT_NEAR(wheel.rotation().z, 90.0f, 0.01f) << "a body with fixed rotation does not turn";
}

TEST_F(PhysicsTest, PosesFollowTheBodyAndTeleportsMoveIt) {
    BodyDef b = body(BodyType::Kinematic);
    b.velocity = {2, 0};
    Object& platform = make("platform", {1, 1}, b, {box({2, 0.5f})});
    platform.setRotation({0, 0, 30});
    run(1);
    EXPECT_NEAR(platform.position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(platform.position().y, 1.0f, 1e-3f);
    EXPECT_NEAR(platform.rotation().z, 30.0f, 1e-3f);

    // The teleport changes the place and keeps the velocity: -5 + 2 * 0.5 = -4.
    platform.setPosition({-5, 0});
    run(0.5f);
    EXPECT_NEAR(platform.position().x, -4.0f, 1e-3f);
}

// Box2D's profile clock is replaced by one that never reads the system
// clock. A pile this size takes far longer than a microsecond per step, so
// the packaged timer would leave a non-zero step time.
TEST_F(PhysicsTest, StepsDoNotReadTheClock) {
    ground("ground", {0, 0}, {40, 1});
    for (int i = 0; i < 300; ++i)
        make("crate", {-15.0f + static_cast<float>(i % 30), 1.0f + static_cast<float>(i / 30)}, body(BodyType::Dynamic),
             {box({0.9f, 0.9f})});
    float clocked = 0;
    for (int i = 0; i < 20; ++i) {
        world().step(kStep);
        // The profile covers only the latest step, so it is added up after each one.
        clocked += world().impl().world.GetProfile().step;
    }
    EXPECT_EQ(clocked, 0.0f) << "the library's own timer is in use again";
    // Shows that the steps had real work to do, without which a step time of zero would prove
    // little.
    EXPECT_GT(world().impl().world.GetContactCount(), 300) << "the crates met the ground and each other";
}

TEST_F(PhysicsTest, ChildBodyStartsAtItsWorldPose) {
    Object& parent = make("parent", {10, 0}, body(BodyType::Static), {});
    Object& crate = make("crate", {0, 0}, body(BodyType::Dynamic, 0), {});
    // The first body is dropped so that the second is created with parent and local position
    // already in place. It starts at 10 + 1 = 11, and one second at speed 1 gives 12, which is 2
    // relative to the parent.
    EngineAccess::setBody(crate, nullptr);
    crate.setParent(&parent);
    crate.setLocalPosition({1, 2});
    EngineAccess::setBody(crate, world().createBody(crate, body(BodyType::Dynamic, 0)));
    crate.body()->setVelocity({1, 0});
    run(1);
    EXPECT_NEAR(crate.position().x, 12.0f, 1e-3f);
    EXPECT_NEAR(crate.position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(crate.localPosition().x, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, ColliderNeedsABodyInThisWorld) {
    Object& bare = make("bare", {0, 0}, body(BodyType::Static), {});
    EngineAccess::setBody(bare, nullptr);
    EXPECT_THROW(world().createCollider(bare, box({1, 1})), std::logic_error);
    PhysicsWorld otherWorld{PhysicsSettings{}};
    EngineAccess::setBody(bare, otherWorld.createBody(bare, body(BodyType::Static)));
    EXPECT_THROW(world().createCollider(bare, box({1, 1})), std::logic_error);
    // `otherWorld` is a local and goes away when the test ends, while `bare` was made through the
    // fixture, so the body is removed while its world still exists.
    EngineAccess::setBody(bare, nullptr);
}

}  // namespace
}  // namespace tt::test
