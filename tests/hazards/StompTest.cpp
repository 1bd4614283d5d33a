// Stomp markers: the character landing on one bounces and kills its hazard;
// anything else passes through and the marker keeps following.
#include "levels/hazards/DeadPoint.hpp"
#include "levels/hazards/HeaderRedScraft.hpp"
#include "levels/hazards/RollBox1.hpp"
#include "levels/hazards/RollBox2.hpp"
#include "traps/TrapFixture.hpp"

namespace tt::test {
namespace {

class StompTest : public TrapFixture {};

bool isTrigger(Object& o) { return o.collider()->isTrigger(); }

TEST_F(StompTest, OnlyTheCharacterStompsTheMarker) {
    for (const char* faller : {"MC", "Goomba"}) {
        const bool stomps = std::string(faller) == "MC";
        SCOPED_TRACE(faller);
        load("stomp");
        Object& crate = obj("crate");
        Object& falling = obj("MC");
        falling.setName(faller);
        auto* hazard = crate.get<RollBox2>();
        Ref<Object> marker = hazard->g;
        ASSERT_TRUE(marker.valid()) << "the marker is made when the hazard starts";

        if (!stomps) {
            frames(60);  // long past the moment it reached the marker
            EXPECT_TRUE(isTrigger(*marker));
            EXPECT_TRUE(hazard->kt);
            crate.setPosition({1, 2, 0});
            frames();
            EXPECT_EQ(marker->position(), Vec3(1, 2.5f, 0)) << "the marker follows its hazard";
            continue;
        }
        ASSERT_TRUE(runUntil([&] { return !isTrigger(*marker); }, 60));
        const float vyBefore = falling.body()->velocity().y;
        EXPECT_TRUE(hazard->kt) << "the hazard notices at its next step";
        EXPECT_EQ(crate.animator()->getInteger("state"), 0);

        frames();
        EXPECT_FALSE(marker.valid()) << "removed";
        EXPECT_FALSE(hazard->kt);
        EXPECT_EQ(crate.animator()->getInteger("state"), 1);
        // A force of 250 for one step of 1/60 s on a body of mass 1, not an impulse.
        const float bounced = vyBefore + DeadPoint::kBounceForce / 60.0f;
        EXPECT_NEAR(falling.body()->velocity().y, bounced, 0.01f);
        frames();
        EXPECT_NEAR(falling.body()->velocity().y, bounced, 0.01f) << "pushed once";
    }
}

// The stomped animation calls stopdie, then die; each hazard makes its own
// kind of collider a trigger area.
TEST_F(StompTest, StompedHazardsTurnTheirColliderIntoATriggerThenGo) {
    struct Case {
        const char* hazard;
        ShapeType turned;
    };
    for (Case c : {Case{"roller", ShapeType::Circle}, Case{"header", ShapeType::Circle},
                   Case{"crate", ShapeType::Box}}) {
        SCOPED_TRACE(c.hazard);
        load("hop");
        Object& h = obj(c.hazard);
        h.sendOperation("stopdie");
        for (auto& col : h.colliders()) EXPECT_EQ(col->isTrigger(), col->def().shape == c.turned);
        frames();
        ASSERT_NE(find(c.hazard), nullptr);
        h.sendOperation("die");
        frames();
        EXPECT_EQ(find(c.hazard), nullptr);
    }
}

// A hazard that never turns carries its marker; removed unstomped (a pit
// takes it), it leaves nothing in the air for the character to bounce on.
TEST_F(StompTest, AHazardRemovedUnstompedLeavesNothingToBounceOn) {
    load("lostmarker");
    Object& crate = obj("crate");
    Ref<Object> marker = crate.get<RollBox2>()->g;
    ASSERT_TRUE(marker.valid());
    crate.body()->setVelocity({3, 0});
    frames(20);
    const Vec3 c = crate.position();
    EXPECT_GT(c.x, 0.5f);
    EXPECT_NEAR(marker->position().x, c.x, 1e-5f) << "carried along";
    EXPECT_NEAR(marker->position().y, c.y + 0.5f, 1e-5f);

    engine().scene().destroy(crate);
    frames();
    ASSERT_EQ(find("crate"), nullptr);
    ASSERT_TRUE(marker.valid());
    Object& mc = obj("MC");
    mc.setPosition({marker->position().x, marker->position().y + 1.5f, 0});
    mc.body()->setVelocity({0, -3});
    frames(90);
    EXPECT_TRUE(isTrigger(*marker)) << "never stomped";
    EXPECT_LT(mc.position().y, c.y - 2) << "fell straight through where the marker was";
}

TEST_F(StompTest, TheStompedAnimationRemovesTheHazard) {
    load("stomp");
    ASSERT_TRUE(runUntil([&] { return find("crate") == nullptr; }, 120));
    EXPECT_EQ(find("marker"), nullptr);
}

}  // namespace
}  // namespace tt::test
