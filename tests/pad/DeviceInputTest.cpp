// What the devices hold and press, at exact frame times: menu repeats,
// input held over a scene change, and the stick's dead zone.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/InputState.hpp"
#include "engine/window/DeviceInput.hpp"

namespace tt::test {
namespace {

// Drives a DeviceInput by hand, with chosen frame times, and checks both of its outputs: the
// presses drained by takePadPresses and the held state that apply writes into an InputState. A
// frame hands over a pad, may let time pass through repeatMenuArrows, and then drains. The repeat
// timing and the held-over inputs live in the DeviceInput, so a test keeps one instance for as
// long as its story lasts.
int count(const std::vector<PadButton>& presses, PadButton b) {
    return static_cast<int>(std::count(presses.begin(), presses.end(), b));
}

// Frames of `dt` seconds with `pad` held; the presses of `b` over them.
int pressesOver(DeviceInput& d, const DeviceInput::Pad& pad, PadButton b, int frames, float dt, bool inMenu = true) {
    int n = 0;
    for (int i = 0; i < frames; ++i) {
        // The pad goes in first so that the repeat sees this frame's arrows; the drain comes last
        // so that a repeat counts in its own frame. A second call with the same `d` carries on
        // mid-hold.
        d.setPad(pad);
        d.repeatMenuArrows(dt, inMenu);
        n += count(d.takePadPresses(), b);
    }
    return n;
}

TEST(DeviceInputRepeat, HeldArrowsRepeatAfterTheDelayAtTheirPace) {
    struct Case {
        const char* what;
        DeviceInput::Pad pad;
        PadButton arrow;
        int frames;
        float dt;
        bool inMenu;
        int presses;
    };
    DeviceInput::Pad right;
    right.with(PadButton::DpadRight);
    DeviceInput::Pad stickUp;
    // Up is negative on the stick's y axis.
    stickUp.stickY = -1;
    DeviceInput::Pad a;
    a.with(PadButton::A);
    constexpr float k60 = 1 / 60.f;
    // 57 frames at 1/60 s are 0.95 s, short of a sixth repeat at 1.0. At 0.1 s a frame, the
    // repeats come at 0.4, 0.6, 0.7, 0.8 and 0.9: still five, because a late repeat does not push
    // back the ones after it.
    const Case cases[] = {
        {"just under the delay: the press alone", right, PadButton::DpadRight, 23, k60, true, 1},
        // repeats at 0.4, 0.52, 0.64, 0.76 and 0.88 s
        {"0.95 s at 60 frames a second", right, PadButton::DpadRight, 57, k60, true, 1 + 5},
        {"0.9 s at 10 frames a second", right, PadButton::DpadRight, 9, 0.1f, true, 1 + 5},
        {"the stick as well", stickUp, PadButton::StickUp, 57, k60, true, 1 + 5},
        {"no repeats while the game runs", right, PadButton::DpadRight, 57, k60, false, 1},
        {"buttons never repeat", a, PadButton::A, 57, k60, true, 1},
    };
    for (const Case& c : cases) {
        DeviceInput d;
        EXPECT_EQ(pressesOver(d, c.pad, c.arrow, c.frames, c.dt, c.inMenu), c.presses) << c.what;
    }
}

TEST(DeviceInputRepeat, ALongStallRepeatsOnceNotInABurst) {
    DeviceInput d;
    DeviceInput::Pad right;
    right.with(PadButton::DpadRight);
    EXPECT_EQ(pressesOver(d, right, PadButton::DpadRight, 1, 1 / 60.f), 1);
    // With the 0.4 s delay and 0.12 s pace, fourteen repeats fall due within this one frame, and a
    // single one may come out.
    EXPECT_EQ(pressesOver(d, right, PadButton::DpadRight, 1, 2.0f), 1);
}

TEST(DeviceInputRepeat, ReleasingStartsTheDelayAgain) {
    DeviceInput d;
    DeviceInput::Pad right;
    right.with(PadButton::DpadRight);
    EXPECT_EQ(pressesOver(d, right, PadButton::DpadRight, 20, 1 / 60.f), 1);
    pressesOver(d, {}, PadButton::DpadRight, 1, 1 / 60.f);
    // Without the reset the two holds would add up to about 0.67 s and pass the repeats at 0.4,
    // 0.52 and 0.64 s.
    EXPECT_EQ(pressesOver(d, right, PadButton::DpadRight, 20, 1 / 60.f), 1) << "0.33 s after the new press";
}

TEST(DeviceInputHoldOver, HeldInputCountsAgainOnlyOnceReleased) {
    DeviceInput d;
    DeviceInput::Pad held;
    held.with(PadButton::A).stickX = 1;
    d.setPad(held);
    d.key(Key::Space, true);
    d.key(Key::Enter, true);
    // Both queues are emptied first, so the count of A below sees only a press made after
    // holdOver.
    d.takePadPresses();
    d.takePresses();
    d.holdOver();

    InputState in;
    d.apply(in);
    EXPECT_FALSE(in.held(PadButton::A));
    EXPECT_FALSE(in.held(PadButton::StickRight));
    EXPECT_FALSE(in.held(Key::Enter));
    EXPECT_FALSE(in.held("Jump")) << "Space holds the jump button";

    // A released and pressed again, the stick and Enter still down.
    d.setPad(DeviceInput::Pad{}.with(PadButton::B));  // the stick let go too
    d.setPad(held);
    d.key(Key::Space, false);
    d.key(Key::Space, true);
    EXPECT_EQ(count(d.takePadPresses(), PadButton::A), 1);
    InputState again;
    d.apply(again);
    EXPECT_TRUE(again.held(PadButton::A));
    EXPECT_TRUE(again.held(PadButton::StickRight));
    EXPECT_TRUE(again.held("Jump"));
    EXPECT_FALSE(again.held(Key::Enter)) << "never released";
}

TEST(DeviceInputHoldOver, HeldOverArrowsDoNotRepeatInTheNextMenu) {
    DeviceInput d;
    DeviceInput::Pad down;
    down.with(PadButton::DpadDown);
    d.setPad(down);
    d.takePadPresses();
    d.holdOver();
    // A full second is well past the delay, and handing over the same pad again is no new press,
    // so not even a first press is counted.
    EXPECT_EQ(pressesOver(d, down, PadButton::DpadDown, 60, 1 / 60.f), 0);
}

TEST(DeviceInputStick, PushedOnlyPastTheDeadZone) {
    struct Case {
        float x, y;
        bool left, right, up, down;
    };
    const float z = DeviceInput::kDeadZone;
    // A value exactly on the dead zone counts as pushed, and the axes are judged apart, so a
    // diagonal holds two directions at once.
    const Case cases[] = {
        {0.3f, -0.3f, false, false, false, false},  // drift
        {z, 0, false, true, false, false},
        {-z, z, true, false, false, true},
        {-1, -1, true, false, true, false},
    };
    for (const Case& c : cases) {
        DeviceInput d;
        DeviceInput::Pad p;
        p.stickX = c.x;
        p.stickY = c.y;
        d.setPad(p);
        InputState in;
        d.apply(in);
        SCOPED_TRACE(testing::Message() << "stick " << c.x << ", " << c.y);
        EXPECT_EQ(in.held(PadButton::StickLeft), c.left);
        EXPECT_EQ(in.held(PadButton::StickRight), c.right);
        EXPECT_EQ(in.held(PadButton::StickUp), c.up);
        EXPECT_EQ(in.held(PadButton::StickDown), c.down);
    }
}

TEST(DeviceInputStick, AStickShakingOnTheDeadZonesEdgePressesOnce) {
    DeviceInput d;
    int presses = 0;
    // From rest 0.3 is no push, as the drift case above shows, yet here it keeps the direction
    // held: letting go takes a smaller value than pushing, somewhere between 0.26 and 0.2.
    for (float x : {0.36f, 0.33f, 0.37f, 0.3f, 0.36f, 0.26f}) {
        DeviceInput::Pad p;
        p.stickX = x;
        d.setPad(p);
        presses += count(d.takePadPresses(), PadButton::StickRight);
        InputState in;
        d.apply(in);
        EXPECT_TRUE(in.held(PadButton::StickRight)) << "let go at " << x;
    }
    EXPECT_EQ(presses, 1);
    DeviceInput::Pad centred;
    centred.stickX = 0.2f;
    d.setPad(centred);
    InputState in;
    d.apply(in);
    EXPECT_FALSE(in.held(PadButton::StickRight));
}

}  // namespace
}  // namespace tt::test
