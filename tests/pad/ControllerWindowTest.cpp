// The shipped game in a real window loop (SDL's dummy video driver) played
// with virtual game controllers: SDL maps them as it maps a real pad, and
// their buttons and axes arrive as the controller events a player's would.
#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "engine/window/Frontend.hpp"
#include "engine/window/WindowLoop.hpp"
#include "engine/settings/SettingsService.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {
namespace {

// One virtual controller, plugged in while it lives or until unplug().
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
        d.axis_mask = (1u << d.naxes) - 1;
        d.button_mask = (1u << d.nbuttons) - 1;
        d.name = "Virtual test pad";
        const int index = SDL_JoystickAttachVirtualEx(&d);
        EXPECT_GE(index, 0) << SDL_GetError();
        EXPECT_TRUE(SDL_IsGameController(index)) << "no controller mapping for the virtual pad";
        joystick_ = SDL_JoystickOpen(index);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
        if (joystick_) id_ = SDL_JoystickInstanceID(joystick_);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void button(SDL_GameControllerButton b, bool down) {
        if (joystick_) SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    // -1 .. 1 across the stick's travel.
    void axis(SDL_GameControllerAxis a, float v) {
        if (joystick_) SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(v * 32767));
    }
    void unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
    }

private:
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

class ControllerWindowTest : public EngineHarness {
protected:
    ControllerWindowTest() : EngineHarness("../game", "pad") {}

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // SDL drops controller events while no window of the program has the
        // keyboard focus, and the dummy driver never gives it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        EngineHarness::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        frontend_ = std::make_unique<Frontend>(*engine_);
    }
    void TearDown() override {
        pads_.clear();
        frontend_.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        EngineHarness::TearDown();
    }

    VirtualPad& plug() { return *pads_.emplace_back(std::make_unique<VirtualPad>()); }

    // What to do before the window reads frame N's events.
    void at(int64_t frame, std::function<void()> fn) { script_.emplace(frame, std::move(fn)); }
    void hold(VirtualPad& pad, SDL_GameControllerButton b, int64_t from, int64_t to) {
        at(from, [&pad, b] { pad.button(b, true); });
        at(to, [&pad, b] { pad.button(b, false); });
    }
    // Down for four frames: the next press of the same button comes later.
    void press(VirtualPad& pad, SDL_GameControllerButton b, int64_t frame) { hold(pad, b, frame, frame + 4); }

    // Runs the window loop for `frames`; `each` sees every frame before its events.
    void play(int64_t frames, const std::function<void(int64_t)>& each = {}) {
        WindowRun run;
        run.frames = frames;
        run.fixedFrames = true;
        run.beforeFrame = [&](int64_t f) {
            auto [from, to] = script_.equal_range(f);
            for (auto it = from; it != to; ++it) it->second();
            script_.erase(from, to);
            if (each) each(f);
            if (const char* dir = std::getenv("TT_PAD_SHOTS"); dir && shots_.count(f)) {
                std::string error;
                EXPECT_TRUE(frontend_->screenshot(std::filesystem::path(dir) / (shots_[f] + ".png"), error)) << error;
            }
        };
        ASSERT_EQ(runWindow(*engine_, *frontend_, run), 0) << errors();
    }
    // With TT_PAD_SHOTS set to a folder, frame `f` is saved there as NAME.png.
    void shot(int64_t f, std::string name) { shots_[f] = std::move(name); }

    std::string scene() { return engine_->hasScene() ? engine_->scene().name() : ""; }
    float heroX() { return find("MC") ? find("MC")->position().x : 0.0f; }
    bool paused() { return engine_->time().timeScale() == 0; }
    int jumps() { return traceEndingWith("sound jump on MC"); }
    // Whether trace lines containing each part come in this order; else
    // the first part missing.
    ::testing::AssertionResult traceInOrder(const std::vector<std::string>& parts) {
        size_t next = 0;
        for (const std::string& line : traceLines())
            if (next < parts.size() && line.find(parts[next]) != std::string::npos) ++next;
        if (next == parts.size()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no trace line '" << parts[next] << "' after the earlier ones";
    }
    // The button the menu highlight rings, or "".
    std::string lit() {
        for (auto& o : engine_->scene().objects())
            if (Object* ring = o->child("Focus"); ring && ring->activeInHierarchy()) return o->name();
        return "";
    }

    void expectHeldANeverJumps(const std::string& level);

    std::vector<std::unique_ptr<VirtualPad>> pads_;
    std::multimap<int64_t, std::function<void()>> script_;
    std::map<int64_t, std::string> shots_;
    std::unique_ptr<Frontend> frontend_;
};

TEST_F(ControllerWindowTest, MenusMoveByDpadAndStickPressByAAndGoBackByB) {
    load("Menu");
    VirtualPad& pad = plug();  // there before the window opens
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 5);  // lights Play
    at(15, [&] { pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 1.0f); });  // Level select
    at(20, [&] { pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f); });
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 25);  // About
    std::string litBeforeA;
    at(34, [&] { litBeforeA = lit(); });
    press(pad, SDL_CONTROLLER_BUTTON_A, 35);
    press(pad, SDL_CONTROLLER_BUTTON_B, 60);
    shot(30, "menu-about-lit");
    play(90);
    EXPECT_EQ(litBeforeA, "btnAbout");
    EXPECT_TRUE(traceInOrder({"click btnFocusEnter", "scene AboutUs", "scene Menu"}));
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(ControllerWindowTest, HeldDpadRepeatsInMenus) {
    load("Menu");
    VirtualPad& pad = plug();
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 5);   // lights Play
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 12);   // the top row, three buttons from its left end
    hold(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 20, 80);
    std::string last;
    int moves = 0;
    play(85, [&](int64_t f) {
        if (f == 20) last = lit();
        if (f > 20 && lit() != last) {
            ++moves;
            last = lit();
        }
    });
    // One second held passes the repeat delay: the ring runs to the row's end.
    EXPECT_EQ(moves, 2) << "ended on " << last;
    EXPECT_EQ(last, "btnQuit");
}

TEST_F(ControllerWindowTest, LevelRunsByDpadAndStickJumpsByAPausesByStart) {
    load("level1");
    VirtualPad& pad = plug();
    const float start = heroX();
    float afterDpad = 0, afterStick = 0, atPause = 0;
    bool pausedMid = false;
    hold(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1, 40);
    at(45, [&] { afterDpad = heroX(); });
    press(pad, SDL_CONTROLLER_BUTTON_A, 50);
    at(70, [&] { pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f); });
    at(100, [&] {
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
        afterStick = heroX();
    });
    press(pad, SDL_CONTROLLER_BUTTON_START, 110);
    at(125, [&] {
        pausedMid = paused();
        atPause = heroX();
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);  // a paused game does not run
    });
    at(140, [&] {
        EXPECT_EQ(heroX(), atPause);
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    });
    press(pad, SDL_CONTROLLER_BUTTON_START, 150);
    shot(40, "level-running");
    shot(130, "level-paused");
    play(170);
    EXPECT_GT(afterDpad, start + 1.0f);
    EXPECT_GT(afterStick, afterDpad + 1.0f);
    EXPECT_EQ(jumps(), 1);
    EXPECT_TRUE(pausedMid);
    EXPECT_TRUE(traceInOrder({"sound jump on MC", "click btnPause", "click btnResume"}));
    EXPECT_FALSE(paused());
    EXPECT_EQ(scene(), "level1");
}

TEST_F(ControllerWindowTest, StickDriftUnderTheDeadZoneDoesNothing) {
    load("level1");
    VirtualPad& pad = plug();
    at(1, [&] {
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0.3f);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -0.3f);
    });
    float start = 0;
    at(20, [&] { start = heroX(); });  // the character has settled on the road
    play(80);
    EXPECT_NEAR(heroX(), start, 0.01f);
}

TEST_F(ControllerWindowTest, UnpluggingTheOnlyPadPausesAndAPadPluggedBackResumes) {
    load("level1");
    VirtualPad& first = plug();
    first.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    bool pausedAfterUnplug = false;
    at(40, [&] { first.unplug(); });
    at(55, [&] { pausedAfterUnplug = paused(); });
    VirtualPad* second = nullptr;
    at(60, [&] { second = &plug(); });
    at(70, [&] { second->button(SDL_CONTROLLER_BUTTON_START, true); });
    at(74, [&] { second->button(SDL_CONTROLLER_BUTTON_START, false); });
    // The unplugged pad's d-pad is not held any more: the run slows to a stop.
    float settled = 0, idle = 0;
    at(110, [&] { settled = heroX(); });
    at(130, [&] {
        idle = heroX();
        second->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    });
    shot(58, "level-unplugged");
    play(160);
    EXPECT_TRUE(pausedAfterUnplug);
    EXPECT_FALSE(paused());
    EXPECT_NEAR(idle, settled, 0.2f);
    EXPECT_GT(heroX(), idle + 0.5f);
    EXPECT_TRUE(traceInOrder({"click btnPause", "click btnResume"}));
}

TEST_F(ControllerWindowTest, TwoPadsPlayTogetherAndLosingOneDoesNotPause) {
    load("level1");
    VirtualPad& first = plug();
    VirtualPad* second = nullptr;
    at(10, [&] { second = &plug(); });  // hotplugged during play
    hold(first, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 15, 60);
    at(30, [&] { second->button(SDL_CONTROLLER_BUTTON_A, true); });  // jumps while the first runs
    at(34, [&] { second->button(SDL_CONTROLLER_BUTTON_A, false); });
    float before = 0;
    bool pausedAfterOne = true;
    at(70, [&] {
        first.unplug();
        before = heroX();
    });
    at(80, [&] {
        pausedAfterOne = paused();
        second->axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    });
    play(110);
    EXPECT_EQ(jumps(), 1);
    EXPECT_FALSE(pausedAfterOne);
    EXPECT_GT(heroX(), before + 0.5f);
}

// A pressed at frame 15 plays `level` from where the test began and stays
// down until frame 70; nothing may jump until it is pressed again.
void ControllerWindowTest::expectHeldANeverJumps(const std::string& level) {
    hold(*pads_.back(), SDL_CONTROLLER_BUTTON_A, 15, 70);
    int jumpsHeld = -1, loads = -1;
    at(69, [&] {
        jumpsHeld = jumps();
        loads = traceEndingWith("scene " + level);
    });
    press(*pads_.back(), SDL_CONTROLLER_BUTTON_A, 90);
    play(110);
    EXPECT_GE(loads, 1) << "the press did not play " << level;
    EXPECT_EQ(jumpsHeld, 0);
    EXPECT_EQ(jumps(), 1) << "a fresh press after the release jumps";
}

TEST_F(ControllerWindowTest, AHeldFromTheLevelSelectDoesNotJumpInTheLevel) {
    load("LevelSelect");
    press(plug(), SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 5);  // lights level 1
    expectHeldANeverJumps("level1");
}

TEST_F(ControllerWindowTest, AHeldFromThePausePanelsRestartDoesNotJumpAfterIt) {
    load("level1");
    VirtualPad& pad = plug();
    press(pad, SDL_CONTROLLER_BUTTON_START, 2);
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 7);  // lights Resume
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 12);  // Restart, which resumes the time as it reloads
    clearTrace();
    expectHeldANeverJumps("level1");
}

// Rebound on the settings screen with the controller alone, then played.
TEST_F(ControllerWindowTest, AJumpButtonReboundOnTheSettingsScreenJumpsAndTheOldOneNoLonger) {
    load("Settings");
    VirtualPad& pad = plug();
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 5);  // wraps round to Back
    at(11, [&] { pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f); });  // Default controls
    at(15, [&] { pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f); });
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 17);     // Pause
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 23);     // Jump
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 29);  // its controller cell
    press(pad, SDL_CONTROLLER_BUTTON_A, 35);
    press(pad, SDL_CONTROLLER_BUTTON_Y, 41);
    press(pad, SDL_CONTROLLER_BUTTON_B, 47);
    std::string left;
    at(55, [&] {
        left = scene();
        engine_->load("level1");
    });
    press(pad, SDL_CONTROLLER_BUTTON_Y, 70);
    press(pad, SDL_CONTROLLER_BUTTON_A, 100);
    shot(44, "settings-rebound");
    play(130);
    EXPECT_EQ(engine_->settingsService().pad().button(Action::Jump), PadButton::Y);
    EXPECT_EQ(left, "Menu") << "B did not leave the settings screen";
    EXPECT_EQ(scene(), "level1");
    EXPECT_EQ(jumps(), 1) << "Y jumps once, A no longer";
}

}  // namespace
}  // namespace tt::test
