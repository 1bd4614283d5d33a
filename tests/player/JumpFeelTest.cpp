// The jump's look on the shipped character: stretched in the air, squashed
// for a moment on landing, dust where it took off and landed, and not one
// step of the simulation changed by any of it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Assets.hpp"
#include "platform/Presentation.hpp"
#include "platform/World.hpp"
#include "player/JumpFeel.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {
namespace {

class JumpFeelTest : public EngineHarness {
protected:
    JumpFeelTest() : EngineHarness("../game", "jumpfeel") { keepTrace_ = false; }

    struct Frame {
        Vec3 pos;
        Vec2 vel, scale;
        int puffsShown;
    };

    // The demo scene's flat ground (top at y = -3.5) with the character on
    // it; it runs right, jumps once and lets go.
    std::vector<Frame> jump(bool feel) {
        engine().inputState().clear();
        load("demo");
        engine().world().destroy(obj("box"));
        engine().world().destroy(obj("zone"));
        store().setInt("yourlife", 5);
        Object& mc = engine().world().instantiate(Template{"MC"}, {-6, -3.04f, 0});
        frames();
        mc.get<JumpFeel>()->setEnabled(feel);
        std::vector<Frame> out;
        for (int f = 0; f < 150; ++f) {
            engine().inputState().setKey(Key::Right, f < 40);
            engine().inputState().setKey(Key::Up, f >= 10 && f < 14);
            frames();
            int shown = 0;
            for (auto& o : engine().scene().objects())
                if (o->name() == "Dust" && o->sprite()->color().a > 0) ++shown;
            out.push_back({mc.position(), mc.body()->velocity(), mc.scale(), shown});
        }
        return out;
    }
};

TEST_F(JumpFeelTest, TheJumpIsDrawnStretchedThenSquashedWithDust) {
    auto run = jump(true);
    // The take-off and the landing are noticed at the next physics step's
    // ground test: look a few frames on.
    size_t takeOff = 0, landing = 0;
    for (size_t i = 1; i < run.size(); ++i) {
        const bool inAir = run[i].pos.y > -3.0f, wasInAir = run[i - 1].pos.y > -3.0f;
        if (inAir && !wasInAir && !takeOff) takeOff = i;
        if (!inAir && wasInAir && takeOff && !landing) landing = i;
    }
    ASSERT_TRUE(takeOff && landing) << "the character jumped and landed";
    auto within = [&](size_t from, auto pred) {
        for (size_t i = from; i < std::min(run.size(), from + 4); ++i)
            if (pred(run[i])) return true;
        return false;
    };
    bool stretched = false;
    for (size_t i = takeOff; i < landing; ++i)
        stretched |= std::abs(run[i].vel.y) > 4 && run[i].scale.y > 1.1f && run[i].scale.x < 1;
    const bool dustAtTakeOff = within(takeOff, [](const Frame& f) { return f.puffsShown > 0; });
    const bool squashed = within(landing, [](const Frame& f) { return f.scale.y < 0.9f && f.scale.x > 1; });
    const bool dustAtLanding = within(landing + 1, [](const Frame& f) { return f.puffsShown > 0; });
    EXPECT_TRUE(stretched);
    EXPECT_TRUE(squashed);
    EXPECT_TRUE(dustAtTakeOff);
    EXPECT_TRUE(dustAtLanding);
    EXPECT_EQ(run.back().scale, Vec2(1, 1)) << "standing again, drawn as it is";
    EXPECT_EQ(run.back().puffsShown, 0) << "the puffs fade out";
}

TEST_F(JumpFeelTest, TheSimulationIsTheSameWithoutIt) {
    auto with = jump(true);
    auto without = jump(false);
    ASSERT_EQ(with.size(), without.size());
    for (size_t i = 0; i < with.size(); ++i) {
        ASSERT_EQ(with[i].pos, without[i].pos) << "frame " << i;
        ASSERT_EQ(with[i].vel, without[i].vel) << "frame " << i;
    }
}

}  // namespace
}  // namespace tt::test
