// Bodies touching nothing are stepped by our own solve: every body's state,
// its broad-phase box and the contacts that begin must come out bit for bit
// as the library's own solve gives them, step after step.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "Shapes.hpp"
#include "engine/physics/B2Shortcuts.hpp"

namespace tt::test {
namespace {

struct Starts final : b2ContactListener {
    std::vector<std::string> seen;
    void BeginContact(b2Contact* c) override {
        seen.push_back(std::to_string(c->GetFixtureA()->GetUserData().pointer) + "-" +
                       std::to_string(c->GetFixtureB()->GetUserData().pointer));
    }
};

// A small level: ground tiles, things in flight, at rest, moving and spinning.
struct Scene {
    b2World world{{0, -9.81f}};
    Starts starts;
    std::vector<b2Body*> bodies;
    uintptr_t nextTag = 1;

    explicit Scene(bool allowSleep) {
        world.SetAllowSleeping(allowSleep);
        world.SetContactListener(&starts);
        b2BodyDef gd;
        b2Body* ground = world.CreateBody(&gd);
        for (int i = 0; i < 30; ++i) {
            b2PolygonShape tile = offsetBox(1, 1, {static_cast<float>(i), -0.5f}, 0);
            add(ground, tile, false);
        }
        auto body = [&](b2BodyType type, b2Vec2 at, auto&& shape, auto&& tune) {
            b2BodyDef bd;
            bd.type = type;
            bd.position = at;
            tune(bd);
            b2Body* b = world.CreateBody(&bd);
            add(b, shape, false);
            bodies.push_back(b);
            return b;
        };
        auto plain = [](b2BodyDef&) {};
        // Falls, lands, bounces a little and comes to rest.
        body(b2_dynamicBody, {2, 3}, circleShape(0.5f), plain);
        // Already resting: never alone.
        body(b2_dynamicBody, {5, 0.5f}, boxShape(1, 1), plain);
        // Thrown up and sideways, damped, turning, half the gravity.
        body(b2_dynamicBody, {8, 2}, hexagon(0.4f), [](b2BodyDef& bd) {
            bd.linearVelocity = {3, 6};
            bd.angularVelocity = 4;
            bd.linearDamping = 0.3f;
            bd.angularDamping = 0.5f;
            bd.gravityScale = 0.5f;
        });
        // Far too fast: the step's largest move caps it.
        body(b2_dynamicBody, {12, 20}, boxShape(0.4f, 0.4f), [](b2BodyDef& bd) {
            bd.linearVelocity = {0, -400};
            bd.fixedRotation = true;
        });
        // A lift in steady motion, and one standing that goes to sleep.
        body(b2_kinematicBody, {15, 3}, boxShape(2, 0.5f), [](b2BodyDef& bd) { bd.linearVelocity = {1.5f, 0.5f}; });
        body(b2_kinematicBody, {20, 3}, boxShape(2, 0.5f), plain);
        // Never sleeps, floats: a wheel with nothing but a trigger.
        b2Body* wheel = body(b2_dynamicBody, {24, 0.2f}, circleShape(0.3f), [](b2BodyDef& bd) {
            bd.gravityScale = 0;
            bd.allowSleep = false;
            bd.fixedRotation = true;
        });
        wheel->GetFixtureList()->SetSensor(true);
        // Two bodies held together: joints keep them with the library.
        b2Body* a = body(b2_dynamicBody, {27, 4}, boxShape(0.5f, 0.5f), plain);
        b2Body* b = body(b2_dynamicBody, {28, 4}, boxShape(0.5f, 0.5f), plain);
        b2RevoluteJointDef jd;
        jd.Initialize(a, b, {27.5f, 4});
        world.CreateJoint(&jd);
    }

    void add(b2Body* b, const b2Shape& shape, bool sensor) {
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.isSensor = sensor;
        fd.userData.pointer = nextTag++;
        b->CreateFixture(&fd);
    }
};

std::vector<uint32_t> stateOf(const Scene& s) {
    std::vector<uint32_t> out;
    auto put = [&](float f) { out.push_back(std::bit_cast<uint32_t>(f)); };
    for (b2Body* b : s.bodies) {
        put(b->GetPosition().x);
        put(b->GetPosition().y);
        put(b->GetAngle());
        put(b->GetLinearVelocity().x);
        put(b->GetLinearVelocity().y);
        put(b->GetAngularVelocity());
        put(b->GetTransform().q.s);
        put(b->GetTransform().q.c);
        out.push_back(b->IsAwake() ? 1 : 0);
        const b2AABB box = b->GetFixtureList()->GetAABB(0);
        put(box.lowerBound.x);
        put(box.lowerBound.y);
        put(box.upperBound.x);
        put(box.upperBound.y);
    }
    return out;
}

class SoloTest : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override { setEarlyAnswers(true); }
};

TEST_P(SoloTest, LoneBodiesStepAsTheLibrarySteps) {
    Scene ours(GetParam()), library(GetParam());
    int alone = 0;
    for (int step = 0; step < 240; ++step) {
        setEarlyAnswers(true);
        ours.world.Step(1.0f / 60, 8, 3);
        setEarlyAnswers(false);
        library.world.Step(1.0f / 60, 8, 3);
        ASSERT_EQ(stateOf(ours), stateOf(library)) << "after step " << step;
        ASSERT_EQ(ours.starts.seen, library.starts.seen) << "after step " << step;
        for (b2Body* b : ours.bodies) alone += b->IsAwake() && !b->GetContactList();
    }
    // The scene did give the shortcut bodies to step.
    EXPECT_GT(alone, 240);
    EXPECT_EQ(ours.world.GetContactCount(), library.world.GetContactCount());
}

TEST_P(SoloTest, ARestingLiftSleepsOnTheSameStep) {
    Scene ours(GetParam()), library(GetParam());
    b2Body* lift = ours.bodies[5];
    int asleepAt = -1, libraryAsleepAt = -1;
    for (int step = 0; step < 60 && (asleepAt < 0 || libraryAsleepAt < 0); ++step) {
        setEarlyAnswers(true);
        ours.world.Step(1.0f / 60, 8, 3);
        setEarlyAnswers(false);
        library.world.Step(1.0f / 60, 8, 3);
        if (asleepAt < 0 && !lift->IsAwake()) asleepAt = step;
        if (libraryAsleepAt < 0 && !library.bodies[5]->IsAwake()) libraryAsleepAt = step;
    }
    EXPECT_EQ(asleepAt, libraryAsleepAt);
    if (GetParam()) EXPECT_GE(asleepAt, 0);
    else EXPECT_EQ(asleepAt, -1);
}

INSTANTIATE_TEST_SUITE_P(Sleep, SoloTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SleepAllowed" : "NeverSleeping"; });

}  // namespace
}  // namespace tt::test
