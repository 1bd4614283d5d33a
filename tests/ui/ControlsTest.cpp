// On-screen controls: which scenes show them, the larger hit areas, thumbs
// sliding between Left and Right, several fingers at once; and the keys and
// controller inputs that hold the same buttons.
#include "engine/window/DeviceInput.hpp"
#include "ui/PresentationFixture.hpp"

namespace tt::test {
namespace {

class ControlsTest : public PresentationTest {
protected:
    ui::Pointers& pointers() { return frontend_->pointers(); }
    // The buttons held in the next frame.
    std::string held() {
        frames(1);
        std::string out;
        for (const char* b : {"Left", "Right", "Jump"})
            if (engine_->controls().held(b)) out += out.empty() ? b : std::string("+") + b;
        return out;
    }
};

TEST_F(ControlsTest, ShownWithThePlayerOrTheirMarker) {
    struct Case {
        const char* scene;
        bool shown;
    } cases[] = {{"level", true}, {"marked", false}, {"menu", false}, {"ui", false}};
    for (const Case& c : cases) {
        load(c.scene);
        EXPECT_EQ(frontend_->controls().visible(), c.shown) << c.scene;
        pointers().down(1, 100, 600);
        EXPECT_EQ(held(), c.shown ? "Left" : "") << c.scene;
        pointers().up(1, 100, 600);
    }
    load("level");
    obj("MC").setActive(false);
    EXPECT_FALSE(frontend_->controls().visible());
}

TEST_F(ControlsTest, ThumbsSlideBetweenButtonsAndAreasExceedTheDrawnButtons) {
    load("level");
    pointers().down(1, 10, 400);  // well outside the drawn Left button
    EXPECT_EQ(held(), "Left");
    pointers().move(1, 300, 650);
    EXPECT_EQ(held(), "Right");
    pointers().move(1, 640, 200);  // off every area: still captured, nothing held
    EXPECT_EQ(held(), "");
    pointers().move(1, 200, 700);
    EXPECT_EQ(held(), "Left");
    pointers().down(2, 1200, 650);
    EXPECT_EQ(held(), "Left+Jump");
    pointers().up(1, 200, 700);
    EXPECT_EQ(held(), "Jump");
    pointers().up(2, 1200, 650);
    EXPECT_EQ(held(), "");
}

TEST_F(ControlsTest, AButtonAboveTheControlsTakesThePress) {
    load("level");
    // btnPause sits top-right, outside the controls; a press there is not Jump.
    pointers().down(1, 1200, 60);
    EXPECT_EQ(held(), "");
    pointers().up(1, 1200, 60);
}

// Played from the keyboard or a controller the controls fade to an outline,
// so they stop hiding the corners; the next press of a pointer brings them back.
TEST_F(ControlsTest, KeysFadeTheControlsAndAPointerBringsThemBack) {
    load("level");
    const auto& jump = TouchControls::controls()[2].drawn;
    const int x = static_cast<int>(jump.x + jump.w / 2), y = static_cast<int>(jump.y + jump.h / 2);
    const Rgba full = pixel(render(), x, y);
    EXPECT_FALSE(frontend_->controls().faint());

    InputScript keys;
    std::string error;
    ASSERT_TRUE(keys.parse("1-400 key Right\n", error)) << error;
    frames(2, &keys);
    EXPECT_TRUE(frontend_->controls().faint());
    const Rgba faint = pixel(render(), x, y);
    EXPECT_FALSE(near(faint, full, 4)) << faint << " against " << full;

    pointers().down(1, 640, 300);  // anywhere: the thumb is back on the screen
    pointers().up(1, 640, 300);
    frames(1);
    EXPECT_FALSE(frontend_->controls().faint());
    EXPECT_TRUE(near(pixel(render(), x, y), full)) << "shown as before";
}

TEST(DeviceInputTest, SecondaryKeysHoldTheOnScreenButtonsAndTheStickItsDirections) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        DeviceInput::Pad pad;
        std::vector<std::string> buttons;
        std::vector<PadButton> held;
    } cases[] = {
        {"A", {Key::A}, {}, {"Left"}, {}},
        {"D and Space", {Key::D, Key::Space}, {}, {"Right", "Jump"}, {}},
        {"arrows hold keys only", {Key::Left, Key::Up}, {}, {}, {}},
        // What the controller means to the game is the bindings' business.
        {"d-pad and south button", {}, DeviceInput::Pad{}.with(PadButton::DpadLeft).with(PadButton::A), {},
         {PadButton::A, PadButton::DpadLeft}},
        {"stick inside the dead zone", {}, {.stickX = -0.2f, .stickY = 0.3f}, {}, {}},
        {"stick pushed right and up", {}, {.stickX = 0.6f, .stickY = -0.5f}, {},
         {PadButton::StickRight, PadButton::StickUp}},
    };
    for (const Case& c : cases) {
        DeviceInput d;
        for (Key k : c.keys) d.key(k, true);
        d.setPad(c.pad);
        InputState in;
        d.apply(in);
        for (Key k : c.keys) EXPECT_TRUE(in.held(k)) << c.name;
        std::vector<std::string> held;
        for (const char* b : {"Left", "Right", "Jump"})
            if (in.held(std::string_view(b))) held.push_back(b);
        EXPECT_EQ(held, c.buttons) << c.name;
        std::vector<PadButton> pad;
        for (size_t b = 0; b < kPadButtons; ++b)
            if (in.held(static_cast<PadButton>(b))) pad.push_back(static_cast<PadButton>(b));
        EXPECT_EQ(pad, c.held) << c.name;
    }
}

TEST(DeviceInputTest, QuickPressesAreKeptForKeysAndControllerButtons) {
    DeviceInput d;
    d.key(Key::Enter, true);
    d.key(Key::Enter, false);  // up again before the frame
    d.setPad(DeviceInput::Pad{}.with(PadButton::Start));
    d.setPad({});
    d.setPad({.stickY = 0.9f});
    InputState in;
    d.apply(in);
    EXPECT_FALSE(in.held(Key::Enter));
    EXPECT_FALSE(in.held(PadButton::Start));
    EXPECT_EQ(d.takePresses(), (std::vector<Key>{Key::Enter}));
    EXPECT_EQ(d.takePadPresses(), (std::vector<PadButton>{PadButton::Start, PadButton::StickDown}));
    EXPECT_TRUE(d.takePresses().empty());
    EXPECT_TRUE(d.takePadPresses().empty());
    d.setPad({.stickY = 0.8f});
    EXPECT_TRUE(d.takePadPresses().empty()) << "a stick held down is one press";
    d.key(Key::A, true);
    d.releaseAll();
    InputState after;
    d.apply(after);
    EXPECT_FALSE(after.held(Key::A));
    EXPECT_FALSE(after.held(PadButton::StickDown));
}

}  // namespace
}  // namespace tt::test
