// The hopping hazards: obstacles arm a turn that happens only at the next
// ground contact, and every ground contact pushes again.
#include "levels/hazards/HeaderRedScraft.hpp"
#include "levels/hazards/RollBox1.hpp"
#include "traps/TrapFixture.hpp"

namespace tt::test {
namespace {

class HopTest : public TrapFixture {};

// Contacts fed to a hazard in order: a body name from the "hop" scene, or
// "~wallZone" for entering the wall trigger area.
struct Hops {
    std::vector<std::string> contacts;
    float speedAfter;  // sign = direction of the last push
};

void feed(Component& c, Object& other, bool trigger) {
    if (trigger) c.onTriggerEnter(other);
    else c.onCollisionEnter(other);
}

TEST_F(HopTest, TurnsOnlyAtTheFirstGroundContactAfterAnObstacle) {
    const Hops cases[] = {
        {{"street"}, 1},
        {{"street", "street"}, 1},
        {{"wall", "street"}, -1},
        {{"wall", "wall", "street"}, -1},
        {{"box", "street", "street"}, -1},
        {{"stone", "street"}, -1},
        {{"enemy", "street"}, -1},
        {{"boss", "street"}, -1},
        {{"coin", "street"}, 1},
        {{"wall", "street", "wall", "street"}, 1},
        {{"~wallZone", "street"}, -1},
    };
    for (const char* which : {"roller", "header"}) {
        for (const Hops& h : cases) {
            std::string trace = which;
            for (auto& s : h.contacts) trace += " " + s;
            SCOPED_TRACE(trace);
            load("hop");
            Object& hazard = obj(which);
            Component& c = *hazard.components().front();
            Body& body = *hazard.body();
            // One contact per physics step, from rest, so each push shows alone.
            for (auto& name : h.contacts) {
                body.setVelocity({0, 0});
                const bool trigger = name[0] == '~';
                feed(c, obj(trigger ? name.substr(1) : name), trigger);
                frames();
            }
            // The last contact is ground: RollBox1 is pushed by a force for
            // one step, HeaderRedScraft by an impulse (mass 1, no gravity).
            if (auto* r = hazard.get<RollBox1>()) {
                EXPECT_EQ(r->speed, 3 * h.speedAfter);
                EXPECT_EQ(r->test, 0);
                EXPECT_NEAR(body.velocity().x, 3 * h.speedAfter / 60, 1e-4);
                EXPECT_NEAR(body.velocity().y, 5.0f / 60, 1e-4);
            } else {
                auto* s = hazard.get<HeaderRedScraft>();
                EXPECT_EQ(s->speed, 0.4f * h.speedAfter);
                EXPECT_EQ(s->test, 0);
                EXPECT_NEAR(body.velocity().x, 0.4f * h.speedAfter, 1e-5);
                EXPECT_NEAR(body.velocity().y, 0.5f, 1e-5);
            }
        }
    }
}

// An obstacle alone changes no direction, and a wall trigger area stops the
// hazard dead.
TEST_F(HopTest, ObstaclesArmTheTurnWithoutPushing) {
    for (const char* which : {"roller", "header"}) {
        SCOPED_TRACE(which);
        load("hop");
        Object& hazard = obj(which);
        Component& c = *hazard.components().front();
        hazard.body()->setVelocity({2, 1});
        c.onCollisionEnter(obj("wall"));
        EXPECT_EQ(hazard.body()->velocity(), Vec2(2, 1)) << "a wall body does not stop it";
        c.onTriggerEnter(obj("street"));
        c.onTriggerEnter(obj("wallZone"));
        EXPECT_EQ(hazard.body()->velocity(), Vec2(0, 0));
        if (auto* r = hazard.get<RollBox1>()) {
            EXPECT_EQ(r->speed, 3);
            EXPECT_EQ(r->test, 1);
        } else {
            auto* s = hazard.get<HeaderRedScraft>();
            EXPECT_EQ(s->speed, 0.4f);
            EXPECT_EQ(s->test, 1);
        }
    }
}

// Real contacts: a light box hops right, meets the wall, and hops back left.
TEST_F(HopTest, RollBoxComesBackFromAWall) {
    load("hopper");
    Object& roller = obj("roller");
    auto* r = roller.get<RollBox1>();
    ASSERT_TRUE(runUntil([&] { return r->speed < 0; }, 600)) << "never turned";
    const float turnedAt = roller.position().x;
    EXPECT_GT(turnedAt, 2) << "it travelled right to the wall first";
    frames(180);
    EXPECT_EQ(r->speed, -3);
    EXPECT_LT(roller.position().x, turnedAt - 1);
}

}  // namespace
}  // namespace tt::test
