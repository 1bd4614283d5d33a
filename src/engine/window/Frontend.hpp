// Everything between the engine and the screen and the player's hands, with
// or without a window: the user-interface canvas and its pointer routing,
// the on-screen controls, the frame's input, hotkeys and scripted taps, the
// debug overlay switch, and off-screen frames for screenshots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.hpp"
#include "engine/render/ArtInfo.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/ImagePrefetch.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Pointers.hpp"
#include "engine/window/DeviceInput.hpp"
#include "engine/window/TouchControls.hpp"

struct SDL_Surface;

namespace tt {

class InputScript;
class InputRecorder;

class Frontend final : public EngineSystem {
public:
    // Adds itself to the engine's systems.
    explicit Frontend(Engine& engine);
    ~Frontend() override;
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;

    // Before each Engine::frame: the frame's held keys and buttons (the
    // script's, the devices', the on-screen controls'), through the
    // player's key bindings, then scripted taps, then hotkeys for the keys
    // that went down (or the key for a rebinding). While an advert covers
    // the screen the game gets no input.
    void beginFrame(const InputScript* script, DeviceInput* devices);

    // Records every frame's input and pointer clicks from now on.
    void setRecorder(InputRecorder* recorder);

    ui::Canvas& canvas() { return canvas_; }
    ui::Pointers& pointers() { return pointers_; }
    TouchControls& controls() { return controls_; }
    ArtInfo& art() { return art_; }
    Engine& engine() { return engine_; }

    bool debugOverlay() const { return debug_; }
    void setDebugOverlay(bool on) { debug_ = on; }
    void setFps(float fps) { fps_ = fps; }
    // The SDL renderer drawing the window, for the debug overlay.
    void setRendererName(std::string name) { rendererName_ = std::move(name); }
    // Whether the scene is played (it has the player character) rather than
    // a menu, which may idle at a lower rate.
    bool playing() const { return playing_; }

    // Window runs: images are decoded on worker threads, the first screen's
    // as each scene loads and the rest of its art after its first frame.
    void enablePrefetch();
    // After each frame once one was presented: queues the rest of the
    // scene's art once, and turns a few decoded images into textures.
    void afterFrame(Renderer& renderer);
    // Sprite names a scene draws: on its first screen (`everything` false:
    // what is active), or all it refers to.
    std::vector<std::string> sceneImages(Scene& scene, bool everything) const;

    FrameOverlays overlays() const;
    std::vector<std::filesystem::path> fontDirs() const;
    // A renderer drawing for this frontend onto `sdl` (whose logical size
    // must be the canvas).
    std::unique_ptr<Renderer> makeRenderer(SDL_Renderer* sdl);
    // The current frame drawn by the software renderer into a `width` x
    // `height` image, the canvas letterboxed; nullopt with `error`.
    std::optional<Image> renderOffscreen(int width, int height, std::string& error);
    // The current frame at 1280 x 720 to a PNG file.
    bool screenshot(const std::filesystem::path& file, std::string& error);

private:
    // A menu scene, or a level paused: the controller works the menus.
    bool menuUp() const;
    bool drawOffscreen(int width, int height, std::string& error, const std::function<bool(SDL_Surface*)>& use);

    Engine& engine_;
    ArtInfo art_;
    ui::Canvas canvas_;
    TouchControls controls_;
    ui::Pointers pointers_;
    // The frame's input before the bindings, and what went down: kept
    // between frames for their storage only.
    InputState raw_;
    std::vector<Key> rawPresses_, presses_;
    std::vector<PadButton> padPresses_;
    uint64_t rawWasHeld_ = 0;  // InputState::keyBits() of the last frame
    uint32_t padWasHeld_ = 0;
    InputRecorder* recorder_ = nullptr;
    bool debug_ = false;
    float fps_ = 60;
    std::string rendererName_;
    bool playing_ = false;
    bool holdOver_ = false;  // the last scene was left from a menu: held input waits for a release
    bool pressedThisFrame_ = false;
    std::unique_ptr<ImagePrefetch> prefetch_;
    bool restQueued_ = true;
    bool trimmed_ = true;  // memory given back since the last scene's art arrived
    Vec2 viewStart_;
};

}  // namespace tt
