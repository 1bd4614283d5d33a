#include "engine/window/Frontend.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/InputRecorder.hpp"
#include "engine/InputScript.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/scene/GameData.hpp"

namespace tt {

Frontend::Frontend(Engine& engine)
    : engine_(engine), art_(engine.gameData().dir() / "art"), canvas_(art_),
      pointers_(engine, canvas_, controls_, &engine.adNetwork()) {
    // Smooth scaling for the letterboxed canvas and zoomed art.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    engine.addSystem(this);
    if (engine.hasScene()) sceneLoaded(engine.scene());
}

Frontend::~Frontend() = default;

void Frontend::sceneLoaded(Scene& scene) {
    pointers_.cancelAll();
    controls_.sceneLoaded(scene);
    viewStart_ = sceneCamera(scene).centre;
    playing_ = scene.findWithTag("Player") != nullptr;
}

void Frontend::sceneUnloading(Scene&) { pointers_.cancelAll(); }

void Frontend::setRecorder(InputRecorder* recorder) {
    recorder_ = recorder;
    pointers_.onPointerClick = [this](const std::string& name) {
        if (recorder_) recorder_->tap(engine_.time().frameCount() + 1, name);
    };
}

void Frontend::beginFrame(const InputScript* script, DeviceInput* devices) {
    const int64_t frame = engine_.time().frameCount() + 1;
    InputState& in = engine_.inputState();
    in.clear();
    if (script) script->apply(frame, in);
    if (devices) devices->apply(in);
    controls_.apply(in);
    if (recorder_) recorder_->sample(frame, in);

    std::vector<Key> presses;
    if (devices) presses = devices->takePresses();
    for (size_t i = 0; i < wasHeld_.size(); ++i) {
        const Key k = static_cast<Key>(i);
        const bool now = in.held(k);
        if (now && !wasHeld_[i] && std::find(presses.begin(), presses.end(), k) == presses.end()) presses.push_back(k);
        wasHeld_[i] = now;
    }
    if (engine_.adNetwork().capturesInput()) in.clear();

    // What the taps and hotkeys set off belongs to the coming frame.
    engine_.tracer().setFrame(frame);
    if (script)
        for (const std::string& name : script->tapsAt(frame)) pointers_.tap(name);
    for (Key k : presses) {
        if (k == Key::F3) debug_ = !debug_;
        else if (k == Key::F11) {
            if (onFullscreen) onFullscreen();
        } else {
            pointers_.hotkey(k);
        }
    }
}

FrameOverlays Frontend::overlays() const {
    FrameOverlays o;
    o.controls = &controls_;
    o.debug = debug_;
    o.fps = fps_;
    o.renderer = rendererName_.empty() ? nullptr : rendererName_.c_str();
    o.ads = &engine_.adNetwork();
    o.viewStart = viewStart_;
    return o;
}

std::vector<std::filesystem::path> Frontend::fontDirs() const { return {engine_.gameData().dir() / "fonts"}; }

std::unique_ptr<Renderer> Frontend::makeRenderer(SDL_Renderer* sdl) {
    return std::make_unique<Renderer>(sdl, art_, engine_.engineLog(), fontDirs());
}

bool Frontend::drawOffscreen(int width, int height, std::string& error,
                             const std::function<bool(SDL_Surface*)>& use) {
    if (!engine_.hasScene()) {
        error = "no scene is loaded";
        return false;
    }
    OffscreenTarget target(width, height);
    if (!target.ok()) {
        error = "no software renderer: " + target.error();
        return false;
    }
    Renderer r(target.renderer(), art_, engine_.engineLog(), fontDirs());
    r.build(engine_.scene(), canvas_, overlays());
    r.draw();
    return use(target.surface());
}

std::optional<Image> Frontend::renderOffscreen(int width, int height, std::string& error) {
    std::optional<Image> out;
    drawOffscreen(width, height, error, [&](SDL_Surface* s) {
        out = imageOf(s);
        return true;
    });
    return out;
}

bool Frontend::screenshot(const std::filesystem::path& file, std::string& error) {
    return drawOffscreen(static_cast<int>(ui::kCanvasWidth), static_cast<int>(ui::kCanvasHeight), error,
                         [&](SDL_Surface* s) { return savePng(s, file, error); });
}

}  // namespace tt
