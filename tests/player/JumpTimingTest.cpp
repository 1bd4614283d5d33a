// Forgiving jump timing: a press a moment before landing jumps on landing, a
// press a moment after running off an edge still jumps, and neither turns
// into a second jump in the air or reaches back further than a moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "player/GameFixture.hpp"
#include "player/PlayerManager.hpp"

namespace tt::test {
namespace {

constexpr float kStep = Time::kFixedStep;

class JumpTimingTest : public GameTest {
protected:
    PlayerManager& pm() { return component<PlayerManager>("MC"); }
    Object& mc() { return obj("MC"); }

    struct Run {
        std::vector<bool> grounded;
        int jumps = 0;
        std::vector<int> jumpSteps;
    };

    // Steps the scene with the jump input held on the given steps (relative
    // to the first step); `drop` starts the character in the air above the
    // floor, `run` holds the right key throughout. A jump is a step after
    // which the body rises fast and faster than before: gravity alone only
    // slows a rise, and a landing stops at about zero.
    Run play(const char* scene, float drop, bool run, const std::vector<int>& pressSteps, int steps,
             bool byButton = false) {
        engine().inputState().clear();
        load(scene);
        if (drop > 0) mc().setPosition({mc().position().x, 0.5f + drop, 0});
        Run out;
        float vy = mc().body()->velocity().y;
        for (int s = 0; s < steps; ++s) {
            bool press = false;
            for (int p : pressSteps) press |= p == s;
            if (byButton) hold("Jump", press);
            else hold(Key::Up, press);
            hold(Key::Right, run);
            frames(1);
            const float now = mc().body()->velocity().y;
            if (now > 0.5f * pm().jumpHeight && now > vy + 0.05f) {
                ++out.jumps;
                out.jumpSteps.push_back(s);
            }
            vy = now;
            out.grounded.push_back(pm().grounded);
        }
        return out;
    }

    static int firstGrounded(const Run& r) {
        for (size_t i = 0; i < r.grounded.size(); ++i)
            if (r.grounded[i]) return static_cast<int>(i);
        return -1;
    }
    static int lastGrounded(const Run& r) {
        for (size_t i = r.grounded.size(); i-- > 0;)
            if (r.grounded[i]) return static_cast<int>(i);
        return -1;
    }
};

struct TimingCase {
    const char* what;
    int offset;  // steps from the step of interest to a one-step tap
    bool jumps;
};

TEST_F(JumpTimingTest, APressJustBeforeLandingJumpsOnLanding) {
    constexpr float kDrop = 2.5f;
    const Run dry = play("player", kDrop, false, {}, 60);
    const int landing = firstGrounded(dry);
    ASSERT_GT(landing, 20) << "the fall takes a while";
    ASSERT_EQ(dry.jumps, 0);

    const int buffer = static_cast<int>(PlayerManager::kJumpBuffer / kStep + 0.5f);
    const TimingCase cases[] = {
        {"one step early", -1, true},
        {"three steps early", -3, true},
        {"at the edge of the memory", -buffer, true},
        {"just past the memory", -buffer - 2, false},
        {"a press long before landing", -18, false},
        {"on the landing step itself", 0, true},
    };
    for (const TimingCase& c : cases) {
        for (bool byButton : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (byButton ? ", Jump button" : ", up key"));
            const Run r = play("player", kDrop, false, {landing + c.offset}, 60, byButton);
            ASSERT_EQ(firstGrounded(r), landing) << "the press does not change the fall";
            EXPECT_EQ(r.jumps, c.jumps ? 1 : 0);
            if (c.jumps && r.jumps == 1) {
                EXPECT_EQ(r.jumpSteps[0], landing) << "jumps on the landing step";
            }
        }
    }
}

TEST_F(JumpTimingTest, APressJustAfterRunningOffAnEdgeStillJumps) {
    const Run dry = play("ledge", 0, true, {}, 120);
    const int lastOn = lastGrounded(dry);
    ASSERT_GT(lastOn, 10);
    ASSERT_FALSE(dry.grounded.back()) << "the character fell off the edge";

    const int grace = static_cast<int>(PlayerManager::kLedgeGrace / kStep);
    const TimingCase cases[] = {
        {"on the last step on the ground", 0, true},
        {"one step after the edge", 1, true},
        {"at the end of the grace", grace, true},
        {"just past the grace", grace + 2, false},
        {"long after the edge", 20, false},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Run r = play("ledge", 0, true, {lastOn + c.offset}, 120);
        EXPECT_EQ(r.jumps, c.jumps ? 1 : 0);
    }
}

TEST_F(JumpTimingTest, NeitherWindowGivesASecondJumpInTheAir) {
    // A jump from the floor or from the grace after an edge, then a second
    // tap on each of the following steps while still in the air.
    const Run ground = play("player", 0, false, {20}, 40);
    ASSERT_EQ(ground.jumps, 1);
    const Run edge = play("ledge", 0, true, {}, 120);
    const int lastOn = lastGrounded(edge);
    for (int gap = 2; gap <= 12; ++gap) {
        SCOPED_TRACE(testing::Message() << "second tap " << gap << " steps later");
        const Run fromGround = play("player", 0, false, {20, 20 + gap}, 40);
        EXPECT_EQ(fromGround.jumps, 1) << "from the floor";
        const Run fromEdge = play("ledge", 0, true, {lastOn + 1, lastOn + 1 + gap}, 120);
        EXPECT_EQ(fromEdge.jumps, 1) << "from the grace";
    }
}

TEST_F(JumpTimingTest, AHeldJumpRisesAsHighFromAnEdgeOrTheGraceAsFromFlatGround) {
    // On flat ground the contact lingers into the step after take-off, so a
    // held jump is pushed twice; at an edge or from the grace it has gone.
    auto peak = [&](const char* scene, bool run, int from) {
        float top = -1e9f;
        engine().inputState().clear();
        load(scene);
        for (int s = 0; s < from + 40; ++s) {
            hold(Key::Up, s >= from && s < from + 12);
            hold(Key::Right, run);
            frames(1);
            top = std::max(top, mc().position().y);
        }
        return top;
    };
    const float flat = peak("player", false, 20);
    const Run dry = play("ledge", 0, true, {}, 120);
    const int lastOn = lastGrounded(dry);
    ASSERT_GT(flat, 1.0f) << "the held jump left the floor";
    EXPECT_NEAR(peak("ledge", true, lastOn), flat, 0.05f) << "pressed on the last step at the edge";
    EXPECT_NEAR(peak("ledge", true, lastOn + 2), flat, 0.05f) << "pressed in the grace after the edge";
}

TEST_F(JumpTimingTest, AHeldJumpStillJumpsInEveryGroundedStep) {
    // The forgiving windows add jumps; they take none away.
    std::vector<int> held;
    for (int s = 10; s < 60; ++s) held.push_back(s);
    const Run r = play("player", 0, false, held, 60);
    EXPECT_GE(r.jumps, 2) << "lands and jumps again while the key stays down";
}

}  // namespace
}  // namespace tt::test
