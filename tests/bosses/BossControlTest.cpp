// The boss: the hop, the wall ahead, the touches that hurt it and those that
// do not, the HP icons, the three minion waves and its death.
#include <array>

#include "bosses/BossFixture.hpp"
#include "enemies/BossControl.hpp"

namespace tt::test {
namespace {

const std::array<const char*, 7> kIcons{"hp1", "hp2", "hp3", "hp4", "hp5", "hp6", "hp7"};

class BossControlTest : public BossFixture {
protected:
    BossControl& boss() { return component<BossControl>("boss"); }
    Body& bossBody() { return *obj("boss").body(); }
    bool onGround() { return obj("boss").collider()->touchesLayers(LayerMask{1u << 8}); }
    // The stand-in character runs into the boss from the left.
    void bump() {
        Object& mc = obj("MC");
        const Vec3 at = obj("boss").position();
        mc.setPosition({at.x - 1.2f, at.y, 0});
        mc.body()->setVelocity({6, 0});
        frames(20);
        mc.setPosition({0, 40, 0});
        mc.body()->setVelocity({0, 0});
    }
    // Holds the boss still, vulnerable or hurted, away from any wall.
    void standStill(int32_t state) {
        boss().state = state;
        obj("boss").setTag("Untagged");
    }
};

TEST_F(BossControlTest, AnAngryBossHopsTowardItsDirectionFromTheGroundOnly) {
    for (int32_t direction : {1, -1}) {
        SCOPED_TRACE(direction);
        load("fight");
        boss().direction = direction;
        ASSERT_TRUE(runUntil([&] { return bossBody().velocity().y == 5; }, 30));
        EXPECT_FLOAT_EQ(bossBody().velocity().x, -2.0f * direction);
        EXPECT_FLOAT_EQ(bossBody().angularVelocity(), 90.0f * direction);
        // The ground contact is still reported in the step after the
        // take-off: that step must not push the hop again.
        frames();
        EXPECT_LT(bossBody().velocity().y, 5) << "the hop was pushed again";
        frames(2);
        EXPECT_FALSE(boss().grounded);
        const int hops = sounds("hop on boss");
        EXPECT_EQ(hops, 1);
        frames(10);
        EXPECT_EQ(sounds("hop on boss"), hops) << "hopped in the air";
        ASSERT_TRUE(runUntil([&] { return sounds("hop on boss") > hops; }, 120));
        EXPECT_GT(obj("boss").position().x * -direction, 0.7f);
    }
}

// Any contact stops the boss at once, even in mid-hop: it drops straight down.
TEST_F(BossControlTest, AContactInTheAirStopsTheHop) {
    load("fight");
    ASSERT_TRUE(runUntil([&] { return bossBody().velocity().y == 5; }, 30));
    frames(4);
    ASSERT_FALSE(onGround());
    ASSERT_LT(bossBody().velocity().x, -1);
    Object& mc = obj("MC");
    const Vec3 at = obj("boss").position();
    mc.setPosition({at.x - 1.0f, at.y, 0});
    mc.body()->setVelocity({3, 0});
    ASSERT_TRUE(runUntil([&] { return bossBody().velocity().x == 0; }, 10)) << "the touch did not stop the boss";
    EXPECT_LE(bossBody().velocity().y, 0);
    EXPECT_EQ(bossBody().angularVelocity(), 0);
}

// The wall counts only on the side of x = 0 the boss travels toward, and
// only while it is angry.
TEST_F(BossControlTest, OnlyTheWallAheadMakesTheBossVulnerable) {
    struct Case {
        const char* wall;
        int32_t direction;
        int32_t state;
        bool vulnerable;
    };
    const Case cases[] = {
        {"wallLeft", 1, BossControl::kAngry, true},
        {"wallRight", -1, BossControl::kAngry, true},
        {"wallRight", 1, BossControl::kAngry, false},
        {"wallLeft", -1, BossControl::kAngry, false},
        {"wallLeft", 1, BossControl::kHurted, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wall) + " direction " + std::to_string(c.direction));
        load("fight");
        boss().direction = c.direction;
        boss().state = c.state;
        const Vec3 wall = obj(c.wall).position();
        obj("boss").setPosition({wall.x, 0.5f, 0});
        frames(2);
        if (c.vulnerable) {
            EXPECT_EQ(boss().state, BossControl::kVulnerable);
            EXPECT_EQ(boss().direction, -c.direction);
            EXPECT_EQ(obj("boss").tag(), "Untagged");
            EXPECT_EQ(obj("boss").animator()->currentState(), "vulnerable");
        } else {
            EXPECT_EQ(boss().state, c.state);
            EXPECT_EQ(boss().direction, c.direction);
        }
    }
}

TEST_F(BossControlTest, TheBossHopsOnUntilTheWallAheadAndStopsThere) {
    load("fight");
    obj("boss").setPosition({4, 0.5f, 0});  // inside the arena, the right wall behind it
    ASSERT_TRUE(runUntil([&] { return boss().state == BossControl::kVulnerable; }, 60 * 30));
    EXPECT_LT(obj("boss").position().x, -4.5f);
    EXPECT_FLOAT_EQ(bossBody().velocity().x, 0);
    const int hops = sounds("hop on boss");
    frames(120);
    EXPECT_EQ(sounds("hop on boss"), hops) << "a vulnerable boss does not hop";
}

// Only a touch while vulnerable hurts; the end of "hurted" makes it angry again.
TEST_F(BossControlTest, OnlyATouchWhileVulnerableHurtsTheBoss) {
    struct Case {
        int32_t state;
        bool hurts;
    };
    for (Case c : {Case{BossControl::kAngry, false}, Case{BossControl::kHurted, false},
                   Case{BossControl::kVulnerable, true}}) {
        SCOPED_TRACE(c.state);
        load("fight");
        standStill(c.state);
        if (c.state == BossControl::kAngry) boss().direction = 0;  // hops straight up
        ASSERT_TRUE(runUntil([&] { return onGround(); }, 30));
        bump();
        if (!c.hurts) {
            EXPECT_EQ(boss().blood, 9);
            continue;
        }
        EXPECT_EQ(boss().blood, 8);
        EXPECT_FALSE(obj("hp7").activeSelf());
        // The hurt animation ends in toAngry: angry and attackable again.
        ASSERT_TRUE(runUntil([&] { return boss().state == BossControl::kAngry; }, 60));
        EXPECT_EQ(obj("boss").tag(), "enemyboss");
    }
}

TEST_F(BossControlTest, EachHpHidesItsOwnIconOnly) {
    for (int32_t blood = 1; blood <= 9; ++blood) {
        SCOPED_TRACE(blood);
        load("fight");
        standStill(BossControl::kVulnerable);
        boss().blood = blood;
        frames();
        for (int32_t icon = 1; icon <= 7; ++icon)
            EXPECT_EQ(obj(kIcons[icon - 1]).activeSelf(), icon != blood - 1) << kIcons[icon - 1];
    }
}

TEST_F(BossControlTest, IconsAreNeverShownAgain) {
    load("fight");
    standStill(BossControl::kVulnerable);
    for (int32_t blood : {8, 7, 9}) {
        boss().blood = blood;
        frames();
    }
    EXPECT_FALSE(obj("hp7").activeSelf());
    EXPECT_FALSE(obj("hp6").activeSelf());
}

// At 2 HP the boss jumps, and each landing on the street releases a wave of
// 2, 3 and then 4 minions, each only once every "enemy" is gone; after the
// third it turns vulnerable with the waves reset.
TEST_F(BossControlTest, ThreeWavesEachWaitForEveryEnemy) {
    load("fight");
    boss().blood = 2;
    Object& stray = copy("minion", {-40, 10, 0});  // not the boss's own
    frames(30);
    EXPECT_EQ(sounds("summon on boss"), 0) << "jumped while an enemy was left";
    engine().world().destroy(stray);

    int jumpsBefore = 0;
    for (int count : {2, 3, 4}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(runUntil([&] { return !all("minion").empty(); }, 120));
        EXPECT_NEAR(obj("boss").position().x, 0, 1e-3) << "the summoning jump goes straight up";
        const auto minions = all("minion");
        EXPECT_EQ(static_cast<int>(minions.size()), count);
        for (Object* m : minions) {
            EXPECT_GE(m->position().x, -4.3f);
            EXPECT_LE(m->position().x, 3.19f);
            EXPECT_GE(m->position().y, 2.9f);
            EXPECT_LE(m->position().y, 2.99f);
        }
        EXPECT_EQ(boss().wave, 5 - count - 1);
        EXPECT_EQ(obj("hint").animator()->getInteger("state"), 1);
        const int jumps = sounds("summon on boss");
        EXPECT_LE(jumps - jumpsBefore, 1) << "one summoning jump, one push";
        jumpsBefore = jumps;
        frames(60);
        EXPECT_EQ(sounds("summon on boss"), jumps) << "jumped again with minions left";
        EXPECT_EQ(boss().state, BossControl::kAngry);
        for (size_t n = 0; n + 1 < minions.size(); ++n) engine().world().destroy(*minions[n]);
        frames(60);
        EXPECT_EQ(sounds("summon on boss"), jumps) << "jumped again with one minion left";
        engine().world().destroy(*minions.back());
        frames();
    }
    ASSERT_TRUE(runUntil([&] { return boss().state == BossControl::kVulnerable; }, 60));
    EXPECT_EQ(boss().wave, 3);
    EXPECT_EQ(boss().blood, 2);
}

TEST_F(BossControlTest, AtOneHpTheFirstAngryFrameKillsTheBoss) {
    load("fight");
    const Vec3 at = obj("boss").position();
    boss().blood = 1;
    frames();
    EXPECT_EQ(find("boss"), nullptr);
    EXPECT_EQ(sounds("hop on boss"), 0);
    EXPECT_EQ(sounds("death on boss"), 1);
    EXPECT_FALSE(obj("hpboss").activeSelf());
    ASSERT_EQ(all("bosskey").size(), 1u);
    EXPECT_NEAR(all("bosskey")[0]->position().x, at.x, 1e-3);
    ASSERT_NE(find("explosion"), nullptr);
    frames(59);
    EXPECT_NE(find("explosion"), nullptr);
    frames(2);
    EXPECT_EQ(find("explosion"), nullptr);
}

// A touch that takes the last HP removes the boss at once.
TEST_F(BossControlTest, ATouchAtOneHpRemovesTheBoss) {
    load("fight");
    standStill(BossControl::kVulnerable);
    boss().blood = 1;
    ASSERT_TRUE(runUntil([&] { return onGround(); }, 30));
    bump();
    EXPECT_EQ(find("boss"), nullptr);
    EXPECT_TRUE(all("bosskey").empty());
}

}  // namespace
}  // namespace tt::test
