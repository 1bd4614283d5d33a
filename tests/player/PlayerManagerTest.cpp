// The character's controller: speed cap, forces, jumps and their sound lock,
// and what each contact does to the character, its lives and the scene.
#include <gtest/gtest.h>

#include "levels/hazards/stone.hpp"
#include "platform/World.hpp"
#include "player/GameFixture.hpp"
#include "player/PlayerManager.hpp"

namespace tt::test {
namespace {

// The tests place the character in the air or on the ground, hold inputs or switch on objects
// waiting at its spot, step the physics, and read velocity, lives, animator state, scene name and
// traced sounds. Tests that need ground go through standOnGround first, because jumping depends on
// the grounded flag that physics steps set. Lives and the pause and death keys sit in the store,
// which outlives a scene load, so tests set the ones they depend on after settling. The stone
// crush rule and the "set" event are called directly instead of being reached through play.
constexpr float kStep = Time::kFixedStep;

class PlayerTest : public GameTest {
protected:
    // The character settled on the ground, ready to move.
    void standOnGround(const std::string& scene = "player") {
        load(scene);
        // The flag is not set by loading alone; the contact with the ground has to happen in a
        // physics step first.
        frames(10);
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(pm().grounded);
        // Loading has cleared the trace already; this drops what the settling frames added, so
        // that sound and scene counts start at zero.
        engine().tracer().clear();
    }
    // Looked up by name on every call, so the result is the current character even after the scene
    // has restarted.
    PlayerManager& pm() { return component<PlayerManager>("MC"); }
    Object& mc() { return obj("MC"); }
    Vec2 velocity() { return mc().body()->velocity(); }
    // Switching on a zone or body that waits on the character's spot makes
    // the contact begin in the next physics step.
    void touch(const std::string& name) {
        obj(name).setActive(true);
        frames(1);
    }
};

// --- movement ---------------------------------------------------------------

struct CapCase {
    Vec2 before, after;
};

TEST_F(PlayerTest, SpeedIsCappedAtSevenBeforeInputsApply) {
    // The cap works on the length and keeps the direction: (6, 8) has length 10 and is scaled by
    // 0.7 to (4.2, 5.6). A length of exactly 7 is left as it is.
    for (CapCase c : {CapCase{{0, -10}, {0, -7}}, CapCase{{6, 8}, {4.2f, 5.6f}}, CapCase{{3, 4}, {3, 4}},
                      CapCase{{0, 7}, {0, 7}}}) {
        SCOPED_TRACE(testing::Message() << "from (" << c.before.x << ", " << c.before.y << ")");
        load("air");
        mc().body()->setVelocity(c.before);
        frames(1);
        EXPECT_NEAR(velocity().x, c.after.x, 1e-4);
        EXPECT_NEAR(velocity().y, c.after.y, 1e-4);
        EXPECT_NEAR(pm().velocityMC, c.after.length(), 1e-4) << "measured after the cap";
    }
}

struct ForceCase {
    const char* what;
    bool rightKey, leftKey, leftButton, rightButton;
    float forces;  // in units of moveSpeed, along x
};

TEST_F(PlayerTest, KeysChooseOneDirectionWhileButtonsAddUp) {
    // The keys exclude each other, with right tested first, while each button adds its own force:
    // right key and left button give 1 - 1 = 0, right key and right button give 2.
    const ForceCase cases[] = {
        {"right key", true, false, false, false, 1},
        {"left key", false, true, false, false, -1},
        {"both keys: right wins", true, true, false, false, 1},
        {"right key and left button", true, false, true, false, 0},
        {"both buttons", false, false, true, true, 0},
        {"right key and right button", true, false, false, true, 2},
        {"left key and left button", false, true, true, false, -2},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(c.what);
        load("air");
        hold(Key::Right, c.rightKey);
        hold(Key::Left, c.leftKey);
        hold("Left", c.leftButton);
        hold("Right", c.rightButton);
        frames(1);
        // One step of a force F on a body of 1 kg changes its speed by F * step.
        EXPECT_NEAR(velocity().x, c.forces * pm().moveSpeed * kStep, 1e-5);
        EXPECT_NEAR(velocity().y, 0, 1e-6);
        engine().inputState().clear();
    }
}

// --- jumping ----------------------------------------------------------------

TEST_F(PlayerTest, JumpOnGroundSetsJumpVelocityAndPlaysTheJumpSoundOnce) {
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "up key" : "Jump button");
        standOnGround();
        if (byKey) hold(Key::Up);
        else hold("Jump");
        frames(1);
        // The jump sets the vertical speed outright, and the same step then takes 20/60, about
        // 0.33, off it.
        EXPECT_NEAR(velocity().y, pm().jumpHeight - 20 * kStep, 1e-3) << "gravity -20 acts after the jump";
        EXPECT_EQ(sounds("fly on MC"), 1);
        // Releases the up key so that the second round tests the button alone.
        engine().inputState().clear();
    }
}

TEST_F(PlayerTest, NoJumpWithoutGround) {
    load("air");
    hold(Key::Up);
    hold("Jump");
    // Several steps, so that a jump delayed by a step or two would show too.
    frames(5);
    EXPECT_FALSE(pm().grounded);
    EXPECT_NEAR(velocity().y, 0, 1e-6);
    EXPECT_EQ(sounds("fly on MC"), 0);
}

TEST_F(PlayerTest, JumpSoundPlaysAtMostOncePerLockTime) {
    standOnGround();
    // A jump of zero height keeps the character on the ground, so it jumps in
    // every step: key and button in one step make one sound, and the lock
    // (0.4 s) lets a new one start at 0, about 0.42 and 0.83 s of a second.
    pm().jumpHeight = 0;
    hold(Key::Up);
    hold("Jump");
    frames(1);
    EXPECT_EQ(sounds("fly on MC"), 1);
    // Together with the first frame this makes one second. The next sound would be due at about
    // 1.25 s, so three are expected.
    frames(59);
    // Confirms that the character could jump throughout, so that the lock alone explains the low
    // count.
    EXPECT_TRUE(pm().grounded);
    EXPECT_EQ(sounds("fly on MC"), 3);
}

TEST_F(PlayerTest, TouchingTheBossLocksTheJumpSoundForFourSeconds) {
    standOnGround("solids");
    touch("boss");
    EXPECT_EQ(sounds("attack on MC"), 1);
    // The boss is taken away so that no further contact with it plays a part in the wait.
    obj("boss").setActive(false);

    hold(Key::Up);
    frames(1);
    EXPECT_GT(velocity().y, 1) << "the jump itself is not locked";
    EXPECT_EQ(sounds("fly on MC"), 0);
    // Letting go brings the character back to the ground, where the second jump has to start.
    engine().inputState().clear();

    // The touch lies more than four seconds back after this wait, so the lock has run out.
    frames(4 * 60);
    hold(Key::Up);
    frames(1);
    // The count runs since the settling, so 1 also shows that the first jump stayed silent.
    EXPECT_EQ(sounds("fly on MC"), 1);
}

// --- deaths -----------------------------------------------------------------

struct DeathCase {
    // The scene is named because "LimitDie" exists in both "player" and "solids" and has to kill
    // in each.
    const char* scene;
    const char* object;
    int livesBefore;
    int livesAfter;
    const char* sceneAfter;  // after the frame of the contact
};

TEST_F(PlayerTest, DeadlyContactsTakeOneLifeAndOpenLevelSelectWhenNoneAreLeft) {
    // The check follows the subtraction and covers negative counts: 1 becomes 0 and -3 becomes -4,
    // and both open the level selection, while 3 becomes 2 and stays.
    const DeathCase cases[] = {
        {"player", "LimitDie", 3, 2, "player"},  {"player", "LimitDie", 1, 0, "LevelSelect"},
        {"player", "boom", 2, 1, "player"},      {"player", "boom", 1, 0, "LevelSelect"},
        {"solids", "LimitDie", 1, 0, "LevelSelect"}, {"solids", "water", 3, 2, "solids"},
        {"solids", "water", 1, 0, "LevelSelect"}, {"player", "LimitDie", -3, -4, "LevelSelect"},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.object << " in " << c.scene << " with " << c.livesBefore << " lives");
        standOnGround(c.scene);
        setLives(c.livesBefore);
        // Set beforehand, so that a 0 after the scene change shows that leaving cleared it.
        store().setInt(keys::pause, 1);
        touch(c.object);
        EXPECT_EQ(lives(), c.livesAfter);
        // The change to the level selection happens within the frame of the contact. With lives
        // left, the scene is still the same here, as the restart waits for the death animation.
        EXPECT_EQ(sceneName(), c.sceneAfter);
        if (sceneName() == "LevelSelect") {
            EXPECT_EQ(store().getInt(keys::pause), 0);
            EXPECT_EQ(engine().time().timeScale(), 1.0f);
        }
    }
}

TEST_F(PlayerTest, DeathStopsTheCharacterUprightInItsDeathAnimation) {
    standOnGround();
    setLives(3);
    // Tilted first, so that the zero rotation below can only come from the death.
    mc().setRotation({0, 0, 30});
    touch("LimitDie");
    EXPECT_EQ(mc().rotation().z, 0);
    EXPECT_FALSE(mc().body()->simulated());
    EXPECT_EQ(state(), 7);
    EXPECT_EQ(mc().animator()->currentState(), "dead");
}

TEST_F(PlayerTest, DeathAnimationSoundsTheDeathAndRestartsTheScene) {
    standOnGround();
    setLives(3);
    // Present before the death, so that its absence afterwards shows that the restart removed it.
    store().setInt(keys::dieMC, 1);
    touch("LimitDie");
    // Long enough for the death animation to reach its sound and its restart.
    frames(60);
    EXPECT_EQ(sounds("die on MC"), 1);
    // Exactly one load: the fresh character must not die again and restart a second time.
    EXPECT_EQ(loadsOf("player"), 1);
    EXPECT_FALSE(store().hasKey(keys::dieMC));
    EXPECT_EQ(store().getInt(keys::pause), 0);
    EXPECT_TRUE(mc().body()->simulated()) << "a fresh character";
    EXPECT_EQ(lives(), 2);
}

// Unlike "LimitDie", this contact leaves the body simulated and the tilt of 30 degrees in place,
// and shows state 6 instead of 7.
TEST_F(PlayerTest, WaterBodyTakesALifeButLeavesTheCharacterMoving) {
    standOnGround("solids");
    setLives(3);
    mc().setRotation({0, 0, 30});
    touch("water");
    EXPECT_EQ(state(), 6);
    EXPECT_EQ(lives(), 2);
    EXPECT_TRUE(mc().body()->simulated());
    EXPECT_EQ(mc().rotation().z, 30);
}

TEST_F(PlayerTest, WaterDieKillsOnlyAfterExactlyOneWaterArea) {
    struct Case {
        std::vector<std::string> entered;
        bool dies;
    };
    // The controller's count is 2 after one area and 3 after two, and "drown" kills only at 2.
    // Entered first it does nothing, and a second area makes it harmless again.
    const Case cases[] = {{{"drown"}, false}, {{"pool", "drown"}, true}, {{"pool", "pool2", "drown"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entered.size() << " areas");
        standOnGround();
        setLives(1);
        for (const std::string& area : c.entered) touch(area);
        EXPECT_EQ(lives(), c.dies ? 0 : 1);
        EXPECT_EQ(mc().body()->simulated(), !c.dies);
        // State 7 is the death, 6 is left by the water areas, and 0 means that "drown" alone
        // changed nothing.
        EXPECT_EQ(state(), c.dies ? 7 : c.entered.size() > 1 ? 6 : 0);
        // This death skips the out-of-lives check: the level restarts even at 0 lives.
        EXPECT_EQ(sceneName(), "player");
    }
}

TEST_F(PlayerTest, WaterAreaCountsAndSetsTheSwimmingState) {
    standOnGround();
    touch("pool");
    // The first area brings the count to 2, not 1; the rule for "drown" relies on this value.
    EXPECT_EQ(pm().count, 2);
    EXPECT_EQ(state(), 6);
    EXPECT_EQ(mc().sprite()->sortingOrder(), -5) << "drawn behind the scenery";
    touch("pool2");
    EXPECT_EQ(pm().count, 3);
}

TEST_F(PlayerTest, EnemyTeamAreaAlarmsWithoutHarm) {
    standOnGround();
    setLives(2);
    touch("guard");
    EXPECT_EQ(state(), 1);
    EXPECT_EQ(sounds("enemy on MC"), 1);
    EXPECT_EQ(lives(), 2);
    EXPECT_TRUE(mc().body()->simulated());
}

TEST_F(PlayerTest, ComeBossLoadsTheBossEvenWithoutLives) {
    standOnGround();
    // With no lives a death would open the level selection, so reaching "Boss" shows that this
    // contact does not check them.
    setLives(0);
    store().setInt(keys::pause, 1);
    // Slowed beforehand, so that the 1 read at the end proves a reset.
    engine().time().setTimeScale(0.5f);
    obj("ComeBoss").setActive(true);
    frames(2);  // a physics step every other frame at half time scale
    EXPECT_EQ(sceneName(), "Boss");
    EXPECT_EQ(lives(), 0);
    EXPECT_EQ(store().getInt(keys::pause), 0);
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
}

// --- stones ------------------------------------------------------------------

struct CrushCase {
    // The offsets are exact because the test places the stone itself instead of letting it fall.
    float dx, dy;      // stone's centre from the character's, on landing
    float fellFrom;    // its last falling height above the character
    bool dies;
};

TEST_F(PlayerTest, StoneCrushesOnlyWhenItFellFromHighDirectlyOntoTheHead) {
    // Each harmless row breaks one condition only: 0.6 is too far to the side, 1.9 is too short a
    // fall, and 0.5 is too low to be on the head. The row with -0.4 shows that the sideways
    // distance counts without its sign.
    const CrushCase cases[] = {
        {0.3f, 0.8f, 3, true},     {-0.4f, 0.8f, 3, true}, {0.6f, 0.8f, 3, false},
        {0.3f, 0.8f, 1.9f, false}, {0.3f, 0.5f, 3, false},
    };
    for (const CrushCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy << " from " << c.fellFrom);
        standOnGround("solids");
        setLives(1);
        // The collision is handed over directly: a body placed overlapping the
        // character would push it, and the rule reads exact positions.
        const Vec3 me = mc().position();
        Object& rock = obj("rock");
        rock.setPosition({me.x + c.dx, me.y + c.dy, 0});
        // The component holds a height in the world, not a distance, so the character's own height
        // is added.
        rock.get<stone>()->ystone = me.y + c.fellFrom;
        pm().onCollisionEnter(rock);
        EXPECT_EQ(lives(), c.dies ? 0 : 1);
        EXPECT_EQ(mc().body()->simulated(), !c.dies);
        // Gives a pending scene change the chance to happen before the name is read.
        frames(1);
        EXPECT_EQ(sceneName(), "solids") << "a stone death skips the out-of-lives check";
    }
}

struct ImpactCase {
    // The stone rule needs both the tag and the component, so the objects differ in these.
    const char* object;
    float timeBefore;
    float fallSpeed;  // of the stone
    bool dies;
    float timeAfter;
};

TEST_F(PlayerTest, HardHitsCountAndAFastStoneKillsOnceTheTimerPassesItsLimit) {
    // A hit adds one step to the timer. 0.5 + 1/60 is about 0.517 and stays below the limit, while
    // 0.69 + 1/60 is about 0.707, passes it and sets the timer back to 0. Only in that moment does
    // a stone falling at 3 kill; one at 1 does not, but the timer restarts all the same.
    const ImpactCase cases[] = {
        {"wallA", 0, 0, false, kStep},      {"crate", 0.5f, 0, false, 0.5f + kStep},
        {"wallA", 0.69f, 0, false, 0},      {"rock", 0.69f, 3, true, 0},
        {"rock", 0.69f, 1, false, 0},       {"rock", 0.5f, 3, false, 0.5f + kStep},
        {"pebble", 0.69f, 3, false, 0},  // tagged "stone" without its component
    };
    for (const ImpactCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.object << " with the timer at " << c.timeBefore);
        standOnGround("solids");
        setLives(1);
        // Written after the settling frames, so that they cannot alter the chosen start value.
        pm().time = c.timeBefore;
        Object& hit = obj(c.object);
        hit.setActive(true);
        // Set before the frame, so that the stone already has its speed when the contact begins.
        if (c.fallSpeed > 0) hit.body()->setVelocity({0, -c.fallSpeed});
        frames(1);
        EXPECT_NEAR(pm().time, c.timeAfter, 1e-6);
        EXPECT_EQ(lives(), c.dies ? 0 : 1);
        EXPECT_EQ(sceneName(), "solids");
    }
}

// --- animation events ---------------------------------------------------------

TEST_F(PlayerTest, SetPutsTheDeathStateOnlyForDieMcOne) {
    struct Case {
        int dieMC;  // -1: absent
        int state;
    };
    // The absent case has to come first, because the key written by a later one stays in the store
    // when the scene is loaded again.
    for (Case c : {Case{-1, 0}, Case{1, 7}, Case{2, 0}}) {
        SCOPED_TRACE(c.dieMC);
        standOnGround();
        if (c.dieMC >= 0) store().setInt(keys::dieMC, c.dieMC);
        // Starts from a state that no case expects, so that a 0 shows the event writing it and not
        // leaving the state alone.
        mc().animator()->setInteger("state", 1);
        EXPECT_EQ(mc().sendOperation("set"), 1);
        EXPECT_EQ(state(), c.state);
    }
}

}  // namespace
}  // namespace tt::test
