/*
 * Runs the game in an SDL window: it opens the window and a renderer, then loops until the game
 * quits, the window closes or the asked number of frames is done. Each pass reads SDL's events
 * into the device and pointer state, hands that to the front end, advances the engine, and draws
 * only when the picture changed or a redraw is forced. The pass then waits out the rest of its
 * period, which is longer when nobody is touching a menu. Settings changes come back through a
 * callback that lives only as long as the window. Opening must succeed before the loop runs, and
 * SDL's subsystems are shut down only after the window and its renderer are gone.
 */
#include "engine/window/WindowLoop.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>

#include "engine/Engine.hpp"
#include "engine/scene/GameData.hpp"
#include "engine/settings/SettingsService.hpp"
#include "engine/InputScript.hpp"
#include "engine/window/Frontend.hpp"
#include "engine/window/RendererChoice.hpp"
#include "engine/window/WindowFit.hpp"

namespace tt {
namespace {

using Clock = std::chrono::steady_clock;

// Both the pace of a normal frame and the step given to the engine when no measured time can be
// used.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kMaxDelta = 0.1f;  // a stall is not fed to the game in one piece
// A menu nobody has touched for a while only has decorations moving: they
// run at this rate, and any input brings the full rate back at once.
constexpr double kIdleAfterSeconds = 3.0;
// One idle period is as long as kMaxDelta; a longer one would lose game time to that clamp.
constexpr double kIdleFrameSeconds = 1.0 / 10.0;
// The most game time one engine frame catches up in full (four fixed steps).
constexpr float kMaxIdleSimDelta = 4.0f / 60.0f;

// Translates a physical key to the game's own; false means the key has no meaning here and `out`
// must not be read. Scan codes name places on the keyboard, so W, A, S and D stay together
// whatever the layout.
bool keyOf(SDL_Scancode sc, Key& out) {
    switch (sc) {
        case SDL_SCANCODE_LEFT: out = Key::Left; return true;
        case SDL_SCANCODE_RIGHT: out = Key::Right; return true;
        case SDL_SCANCODE_UP: out = Key::Up; return true;
        case SDL_SCANCODE_DOWN: out = Key::Down; return true;
        case SDL_SCANCODE_SPACE: out = Key::Space; return true;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: out = Key::Escape; return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: out = Key::Enter; return true;
        case SDL_SCANCODE_A: out = Key::A; return true;
        case SDL_SCANCODE_D: out = Key::D; return true;
        case SDL_SCANCODE_W: out = Key::W; return true;
        case SDL_SCANCODE_S: out = Key::S; return true;
        case SDL_SCANCODE_F3: out = Key::F3; return true;
        case SDL_SCANCODE_F11: out = Key::F11; return true;
        case SDL_SCANCODE_TAB: out = Key::Tab; return true;
        case SDL_SCANCODE_LSHIFT: out = Key::LeftShift; return true;
        case SDL_SCANCODE_RSHIFT: out = Key::RightShift; return true;
        case SDL_SCANCODE_LCTRL: out = Key::LeftCtrl; return true;
        case SDL_SCANCODE_RCTRL: out = Key::RightCtrl; return true;
        case SDL_SCANCODE_BACKSPACE: out = Key::Backspace; return true;
        default: break;
    }
    // The other letters and digits, for key bindings.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return keyFromName(std::string(1, static_cast<char>('A' + (sc - SDL_SCANCODE_A))), out);
    // SDL orders the digit scan codes 1 to 9 and then 0, so 0 closes the range and needs its own
    // case. The 5 key lies four after the 1 key and gives '1' + 4 = '5'.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0)
        return keyFromName(std::string(1, sc == SDL_SCANCODE_0 ? '0' : static_cast<char>('1' + (sc - SDL_SCANCODE_1))), out);
    return false;
}

// Tells pump which events restart the idle countdown. Window events count too, so resizing or
// refocusing the window also brings back the full rate.
bool isInput(Uint32 type) {
    switch (type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_WINDOWEVENT: return true;
        default: return false;
    }
}

// Owns the SDL window, its renderer and the opened controllers for one run. Call open() once, and
// run() only if it returned true.
class Window {
public:
    Window(Engine& engine, Frontend& frontend, const WindowOptions& options)
        : engine_(engine), frontend_(frontend), options_(options) {}
    // Goes from the dependent to what it depends on: renderer_ was made from sdlRenderer_, which
    // in turn draws into window_. The null checks let it clean up after an open() that stopped
    // halfway.
    ~Window() {
        renderer_.reset();
        for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    // On failure the reason is logged and false returned; whatever was already created is left to
    // the destructor.
    bool open() {
        // A tap is not also a click, and a click not also a touch.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            engine_.log().error(std::string("window: cannot start the video system: ") + SDL_GetError());
            return false;
        }
        const Settings& settings = engine_.settingsService().current();
        // No window exists yet, so this first guess uses the first display and a frame of zero
        // thickness.
        const ScreenRect place = windowPlace(settings.windowScale);
        // The window is made for the renderer that will draw it: SDL would
        // build it again to add GL to a plain one.
        const RendererMode first = firstChoice(options_.renderer, probeGlHints());
        // Otherwise SDL opens a hidden GL window to decide how to present a
        // software-drawn surface, loading the very GL driver we avoid.
        if (first == RendererMode::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (first == RendererMode::Gl) flags |= SDL_WINDOW_OPENGL;
        window_ = SDL_CreateWindow("Trap Trail", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, place.w, place.h, flags);
        if (!window_) {
            engine_.log().error(std::string("window: cannot open a window: ") + SDL_GetError());
            return false;
        }
        // The window manager tells the frame's size only once the window is
        // up: fitted again when it does (see pump).
        fitPending_ = !settings.fullscreen;
        // The same picture as the desktop entry's icon.
        if (SDL_Surface* icon = IMG_Load((engine_.gameData().dir() / "art/icons/traptrail_64.png").c_str())) {
            // SDL keeps its own copy of the icon, so the surface can be freed at once. When the
            // picture cannot be loaded the window opens without it.
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
        // GL is only a first try: if the renderer cannot be made, or dropGl turns it down by its
        // name, sdlRenderer_ is null afterwards and the software branch below takes over.
        if (first == RendererMode::Gl) {
            sdlRenderer_ = createRenderer("opengl", SDL_RENDERER_ACCELERATED |
                                                        (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
            if (!sdlRenderer_)
                engine_.log().info(std::string("window: no GL renderer (") + SDL_GetError() +
                                   "); drawing with the software renderer");
            else if (const std::string gl = glRendererName(); dropGl(options_.renderer, gl)) {
                engine_.log().info("window: GL runs on the CPU here (" + gl + "); drawing with the software renderer");
                // A window can have only one SDL renderer, so this one must go before the software
                // one is created.
                SDL_DestroyRenderer(sdlRenderer_);
                sdlRenderer_ = nullptr;
            }
        }
        // Reached when software was the first choice, when GL failed and when GL was dropped. The
        // hint is set again because in the last two cases it has not been set before.
        if (!sdlRenderer_) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            sdlRenderer_ = createRenderer("software", SDL_RENDERER_SOFTWARE);
            if (!sdlRenderer_) {
                engine_.log().error(std::string("window: no renderer at all: ") + SDL_GetError());
                return false;
            }
        }
        SDL_RendererInfo info;
        // Asks SDL which driver is really in use, since the fallback may have changed it; the name
        // stays "unknown" if SDL cannot tell.
        if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0) rendererName_ = info.name;
        frontend_.setRendererName(rendererName_);
        // An input method (Korean, for one) would swallow key presses.
        SDL_StopTextInput();
        // Made only now that sdlRenderer_ is final: a renderer built on the dropped GL one would
        // be left with a dead pointer.
        renderer_ = frontend_.makeRenderer(sdlRenderer_);
        // The callback holds `this`, so runWindow clears it before the window is destroyed. It is
        // set once the window and renderer exist, because applyWindow uses both.
        engine_.settingsService().onWindowChange = [this](const Settings& s) { applyWindow(s); };
        for (int i = 0; i < SDL_NumJoysticks(); ++i) addPad(i);
        return true;
    }

    // Returns 0, or 1 when a wanted screenshot's frame was not reached. Frames are numbered from
    // 1, and passes spent suspended are not counted.
    int run(const WindowRun& run) {
        auto last = Clock::now();
        auto fpsSince = last;
        int fpsFrames = 0;
        bool firstPresented = false;
        // With no screenshot path the shot counts as taken, so the check after the loop cannot
        // fail the run.
        bool shotTaken = run.screenshot.empty();
        int64_t frame = 0;
        while (!engine_.quitRequested() && !quit_) {
            // Time is measured from start to start, so the wait at the end of a frame is part of
            // the next frame's delta.
            const auto start = Clock::now();
            // `frame` is not raised until after the suspend check, hence the + 1. While suspended,
            // the same number is passed again on each pass.
            if (run.beforeFrame) run.beforeFrame(frame + 1);
            pump();
            if (quit_) break;
            // The sound callback is called once on the way in and once on the way out, with
            // soundSuspended_ remembering which side we are on.
            if (suspended()) {
                if (!soundSuspended_ && run.suspendSound) run.suspendSound(true);
                soundSuspended_ = true;
                // With a null event SDL leaves what arrived in the queue, so pump still gets it on
                // the next pass. The 250 ms limit keeps beforeFrame and the quit checks running
                // meanwhile.
                SDL_WaitEventTimeout(nullptr, 250);  // no frames until it comes back
                // Moves the reference forward so that the time away is not fed to the game on
                // return.
                last = Clock::now();
                continue;
            }
            if (soundSuspended_) {
                if (run.suspendSound) run.suspendSound(false);
                soundSuspended_ = false;
                forceDraw_ = true;
            }
            ++frame;
            // With `frames` at 10, the pass that raises the counter to 11 stops here, before
            // simulating, so exactly 10 frames run.
            if (run.frames && frame > *run.frames) break;
            float dt = std::chrono::duration<float>(start - last).count();
            last = start;
            // The first frame has no earlier one to measure from, and a zero delta would skip the
            // simulation loop below altogether.
            if (frame == 1 || dt <= 0 || run.fixedFrames) dt = static_cast<float>(kFrameSeconds);
            // After a 2 s stall the game advances by 0.1 s and simply falls behind the wall clock.
            dt = std::min(dt, kMaxDelta);

            // An idle frame spans several fixed steps' worth of time: it is
            // simulated in parts the engine catches up in full, and drawn once.
            for (float left = dt; left > 0;) {
                // A 0.1 s idle frame is split into about 0.067 s and 0.033 s. At the full rate the
                // whole delta goes in as one part.
                const float part = idle_ ? std::min(left, kMaxIdleSimDelta) : left;
                frontend_.beginFrame(run.script, &devices_);
                engine_.frame(part);
                left -= part;
                // Any part may end the game, and the remaining ones must not run on a scene that
                // is gone.
                if (!engine_.hasScene() || engine_.quitRequested()) break;
            }
            // build() below needs a scene, so a game without one ends the loop here.
            if (!engine_.hasScene()) break;

            const bool changed = renderer_->build(engine_.scene(), frontend_.canvas(), frontend_.overlays());
            // A still picture is neither drawn nor presented again. forceDraw_ covers the cases
            // where the scene is the same but the window's content, size or textures are not.
            if (changed || forceDraw_) {
                // The software renderer draws into the window's own surface,
                // which keeps the last frame: only what changed is drawn.
                renderer_->draw(renderer_->software() && !forceDraw_);
                SDL_RenderPresent(sdlRenderer_);
                forceDraw_ = false;
                if (!firstPresented) {
                    firstPresented = true;
                    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - run.started).count();
                    char buf[160];
                    std::snprintf(buf, sizeof buf, "window: first frame presented %.0f ms after start (%s renderer)", ms,
                                  rendererName_.c_str());
                    engine_.log().info(buf);
                    if (run.firstFramePresented) run.firstFramePresented();
                }
            }
            if (firstPresented) frontend_.afterFrame(*renderer_);
            // Comes after the frame was simulated and drawn. The flag is set before the attempt,
            // so a failure is logged once and not tried again on later frames.
            if (!shotTaken && frame == run.screenshotFrame) {
                shotTaken = true;
                std::string error;
                if (!frontend_.screenshot(run.screenshot, error)) engine_.log().error("screenshot: " + error);
            }

            ++fpsFrames;
            const auto now = Clock::now();
            const double span = std::chrono::duration<double>(now - fpsSince).count();
            // Averages over at least half a second to keep the figure steady: 30 frames in 0.5 s
            // show as 60. Frames that needed no drawing count too.
            if (span >= 0.5) {
                frontend_.setFps(static_cast<float>(fpsFrames / span));
                fpsFrames = 0;
                fpsSince = now;
            }
            // Decided at the end of a frame, so it governs this frame's wait and how the next one
            // is simulated. Fixed frames, active play, a running script or input within the last 3
            // s each keep the full rate.
            idle_ = !run.fixedFrames && !frontend_.playing() && !scripted(run, frame) &&
                    std::chrono::duration<double>(now - lastInput_).count() >= kIdleAfterSeconds;
            const double period = idle_ ? kIdleFrameSeconds : kFrameSeconds;
            const double spent = std::chrono::duration<double>(now - start).count();
            if (spent < period && !run.fixedFrames) {
                // Cut down to whole milliseconds: a frame that took 5 ms leaves 11.67 ms and asks
                // for a wait of 11.
                const auto ms = static_cast<int>((period - spent) * 1000.0);
                // Idle, an input event ends the wait; playing, the frame keeps its pace.
                if (idle_) {
                    // The event that ends the wait stays queued; pump reads it next and renews
                    // lastInput_, which clears idle_ at the end of that frame.
                    SDL_WaitEventTimeout(nullptr, ms);
                } else {
                    SDL_Delay(static_cast<Uint32>(ms));
                }
            }
        }
        if (!shotTaken) {
            engine_.log().error("screenshot: the run ended before frame " + std::to_string(run.screenshotFrame));
            return 1;
        }
        return 0;
    }

private:
    // The canvas at `scale` with the window's frame inside the usable area
    // of its display (taskbars and docks left out).
    ScreenRect windowPlace(float scale) const {
        // SDL gives a negative index when it cannot tell the display; the first one is used then.
        const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
        SDL_Rect area;
        // Without known bounds an area of 1048576 units a side stands in, so that the scale alone
        // decides the size.
        if (SDL_GetDisplayUsableBounds(display, &area) != 0) return fitWindow(scale, {0, 0, 1 << 20, 1 << 20}, {});
        WindowBorders b;
        if (window_ && SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) b = {};
        return fitWindow(scale, {area.x, area.y, area.w, area.h}, b);
    }

    // Fits the new window once its frame is known (a window without one
    // keeps waiting, harmlessly).
    void fitFramed() {
        WindowBorders b;
        if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) {
            fitPending_ = false;  // this system never tells
            return;
        }
        // A frame of zero on every side is taken as not reported yet: fitPending_ stays set and
        // the next window event asks again.
        if (b.top == 0 && b.left == 0 && b.bottom == 0 && b.right == 0) return;
        // Cleared before placing, because the resize causes window events of its own and this fit
        // is meant to happen once.
        fitPending_ = false;
        const Settings& s = engine_.settingsService().current();
        // Fullscreen may have been switched on since the window opened, and then there is nothing
        // to place.
        if (!s.fullscreen) placeWindow(s.windowScale);
    }

    // Sizes and centres the window when it is not where windowPlace puts it.
    void placeWindow(float scale) {
        const ScreenRect place = windowPlace(scale);
        int cw = 0, ch = 0;
        SDL_GetWindowSize(window_, &cw, &ch);
        // Only the size is compared, so a window of the right size stays where the user moved it.
        if (cw == place.w && ch == place.h) return;
        SDL_SetWindowSize(window_, place.w, place.h);
        SDL_SetWindowPosition(window_, place.x, place.y);
    }

    // Runs when the settings service reports a change. Fullscreen is left first, so that the size
    // and position then apply to an ordinary window.
    void applyWindow(const Settings& s) {
        // The fullscreen constant is made of several bits; converting to bool makes any of them
        // count, and the comparison below avoids a needless mode switch.
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (full != s.fullscreen) SDL_SetWindowFullscreen(window_, s.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!s.fullscreen) placeWindow(s.windowScale);
        if (SDL_RenderSetVSync(sdlRenderer_, s.vsync ? 1 : 0) != 0)
            engine_.log().info(std::string("window: v-sync cannot be switched here: ") + SDL_GetError());
        forceDraw_ = true;
    }

    // A renderer of the named SDL driver with the canvas as its logical size.
    SDL_Renderer* createRenderer(const char* driver, Uint32 flags) {
        int index = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string_view(info.name) == driver) index = i;
        }
        if (index < 0) {
            // Leaves a reason where callers look for it: both report a null result through
            // SDL_GetError.
            SDL_SetError("no %s renderer in this SDL", driver);
            return nullptr;
        }
        SDL_Renderer* r = SDL_CreateRenderer(window_, index, flags);
        // SDL scales and letterboxes the 1280 x 720 canvas from here on, and converts event
        // positions to it, which pump relies on. A renderer without this is of no use, so it is
        // given up.
        if (r && SDL_RenderSetLogicalSize(r, 1280, 720) != 0) {
            SDL_DestroyRenderer(r);
            return nullptr;
        }
        return r;
    }

    // GL_RENDERER of the current context; empty when it cannot be asked.
    static std::string glRendererName() {
        using GetString = const unsigned char* (*)(unsigned);
        // Fetched through SDL, so the program need not link to GL itself. It answers for the
        // current context, so it is asked right after the GL renderer was made.
        auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
        return name ? reinterpret_cast<const char*>(name) : "";
    }

    // Whether a script still drives the game: it is played, not idle.
    static bool scripted(const WindowRun& run, int64_t frame) {
        // The script's last frame still counts as scripted; from the next one on the usual idle
        // rule applies.
        return run.script && frame <= run.script->lastFrame();
    }

    bool suspended() const {
        const Uint32 f = SDL_GetWindowFlags(window_);
        return (f & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) || unfocused_;
    }

    // Takes a device index, which shifts as pads come and go, and files the pad under its instance
    // id, which stays the same while it is connected.
    void addPad(int index) {
        // A pad there at start is also announced by an added event.
        if (!SDL_IsGameController(index) || pads_.count(SDL_JoystickGetDeviceInstanceID(index))) return;
        if (SDL_GameController* pad = SDL_GameControllerOpen(index))
            pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
    }

    // Merges all pads into one: a button is down if any pad holds it, and each stick axis comes
    // from the pad pushing it furthest. With -0.8 on one pad and 0.5 on another, the result is
    // -0.8.
    void readPads() {
        static constexpr std::pair<SDL_GameControllerButton, PadButton> kButtons[] = {
            {SDL_CONTROLLER_BUTTON_A, PadButton::A},
            {SDL_CONTROLLER_BUTTON_B, PadButton::B},
            {SDL_CONTROLLER_BUTTON_X, PadButton::X},
            {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
            {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
            {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
            {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
            {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
            {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
            {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
            {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
            {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
            {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
            {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
        };
        // Starts empty on each call, so buttons and sticks let go since the last reading drop out
        // by themselves.
        DeviceInput::Pad p;
        for (auto& [id, pad] : pads_) {
            for (auto [sdl, button] : kButtons)
                if (SDL_GameControllerGetButton(pad, sdl)) p.with(button);
            // SDL's range is -32768 to 32767, so full left comes out a hair beyond -1.
            const float x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
            const float y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;
            if (std::abs(x) > std::abs(p.stickX)) p.stickX = x;
            if (std::abs(y) > std::abs(p.stickY)) p.stickY = y;
        }
        devices_.setPad(p);
    }

    // Empties SDL's queue once per pass, before the suspend check and the simulation, so both see
    // the newest state.
    void pump() {
        SDL_Event e;
        bool padsChanged = false;
        auto& pointers = frontend_.pointers();
        while (SDL_PollEvent(&e)) {
            if (isInput(e.type)) lastInput_ = Clock::now();
            switch (e.type) {
                case SDL_QUIT: quit_ = true; break;
                case SDL_WINDOWEVENT:
                    // Any window event may be the first after the window manager has set the
                    // frame, so each one is a chance to ask.
                    if (fitPending_) fitFramed();
                    switch (e.window.event) {
                        // No focus event ever arrives without a window manager:
                        // only a loss that was reported counts.
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            // The key and button releases that follow may go to another window;
                            // without letting go of everything here, a held key would stay down on
                            // return.
                            unfocused_ = true;
                            devices_.releaseAll();
                            pointers.cancelAll();
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
                        case SDL_WINDOWEVENT_MINIMIZED:
                            devices_.releaseAll();
                            pointers.cancelAll();
                            break;
                        case SDL_WINDOWEVENT_EXPOSED:
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                        case SDL_WINDOWEVENT_RESTORED: forceDraw_ = true; break;
                        default: break;
                    }
                    break;
                case SDL_RENDER_DEVICE_RESET:
                case SDL_RENDER_TARGETS_RESET:
                    // The graphics device has lost texture contents, so they are renewed before
                    // the forced full redraw.
                    renderer_->resetTextures();
                    forceDraw_ = true;
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    Key k;
                    // Repeats from a held key are dropped, so a hold is one press. The order
                    // matters: `k` has a value only when keyOf returns true.
                    if (e.key.repeat == 0 && keyOf(e.key.keysym.scancode, k)) devices_.key(k, e.type == SDL_KEYDOWN);
                    break;
                }
                // The renderer already maps mouse positions onto the canvas.
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        pointers.down(ui::Pointers::kMouse, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        pointers.up(ui::Pointers::kMouse, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    // Sent whether or not a button is held, so the pointer's position is known
                    // before a press.
                    pointers.move(ui::Pointers::kMouse, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                    break;
                // ... and touches onto 0..1 across the canvas.
                case SDL_FINGERDOWN:
                    // A touch at 0.5, 0.5 lands at 640, 360. The finger id keeps several touches
                    // apart.
                    pointers.down(e.tfinger.fingerId, e.tfinger.x * 1280.0f, e.tfinger.y * 720.0f);
                    break;
                case SDL_FINGERMOTION:
                    pointers.move(e.tfinger.fingerId, e.tfinger.x * 1280.0f, e.tfinger.y * 720.0f);
                    break;
                case SDL_FINGERUP:
                    pointers.up(e.tfinger.fingerId, e.tfinger.x * 1280.0f, e.tfinger.y * 720.0f);
                    break;
                case SDL_CONTROLLERDEVICEADDED:
                    addPad(e.cdevice.which);
                    padsChanged = true;
                    break;
                case SDL_CONTROLLERDEVICEREMOVED:
                    // Here `which` is an instance id, while in the added event it is a device
                    // index. A device that addPad did not take is not found and is passed over.
                    if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                        SDL_GameControllerClose(it->second);
                        pads_.erase(it);
                        // Reported only when the last pad goes; with others left, readPads below
                        // rebuilds the merged state from them.
                        if (pads_.empty()) devices_.padsGone();
                    }
                    padsChanged = true;
                    break;
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERBUTTONUP:
                case SDL_CONTROLLERAXISMOTION: padsChanged = true; break;
                default: break;
            }
        }
        // Read once after the queue is empty, however many pad events came in.
        if (padsChanged) readPads();
    }

    // The engine and the front end are borrowed and must outlive the window.
    Engine& engine_;
    Frontend& frontend_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::string rendererName_ = "unknown";
    // Filled by pump and lent by pointer to the front end for each simulated part.
    DeviceInput devices_;
    // Open controllers by instance id; each is closed on removal or in the destructor.
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    bool quit_ = false;
    bool unfocused_ = false;
    // Starts true so that the first frame is presented even if build() reports no change.
    bool forceDraw_ = true;
    bool fitPending_ = false;
    bool soundSuspended_ = false;
    // Starts at construction, so the idle rate cannot set in during the first 3 s.
    Clock::time_point lastInput_ = Clock::now();
    bool idle_ = false;
};

}  // namespace

// Returns 1 when the window cannot be opened, otherwise what run() returns.
int runWindow(Engine& engine, Frontend& frontend, const WindowRun& run) {
    int status = 1;
    {
        // The inner block makes the window's destructor run before SDL's subsystems are shut down,
        // since it still calls SDL.
        Window w(engine, frontend, run.options);
        if (w.open()) status = w.run(run);
        // Done while the window still exists and also after a failed open(), so that a later
        // settings change cannot reach a destroyed object.
        engine.settingsService().onWindowChange = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return status;
}

}  // namespace tt
