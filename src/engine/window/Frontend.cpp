#include "engine/window/Frontend.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/InputRecorder.hpp"
#include "engine/InputScript.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/scene/GameData.hpp"
#include "engine/settings/SettingsService.hpp"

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
    SettingsService& settings = engine_.settingsService();
    const KeyBindings& bindings = settings.keys();
    // Keys as pressed, then what they mean to the game under the bindings.
    InputState raw;
    if (script) script->apply(frame, raw);
    if (devices) devices->apply(raw, &bindings);
    controls_.apply(raw);
    InputState& in = engine_.inputState();
    in.clear();
    raw.copyButtonsTo(in);
    for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i) {
        const Key k = static_cast<Key>(i);
        if (!raw.held(k)) continue;
        if (auto game = bindings.translate(k)) in.setKey(*game, true);
    }
    // Recorded as the game saw it, so a recording replays under the default keys.
    if (recorder_) recorder_->sample(frame, in);

    std::vector<Key> rawPresses;
    if (devices) rawPresses = devices->takePresses();
    for (size_t i = 0; i < rawWasHeld_.size(); ++i) {
        const Key k = static_cast<Key>(i);
        const bool now = raw.held(k);
        if (now && !rawWasHeld_[i] && std::find(rawPresses.begin(), rawPresses.end(), k) == rawPresses.end())
            rawPresses.push_back(k);
        rawWasHeld_[i] = now;
    }
    // A key pressed to rebind an action does nothing else.
    bool captured = false;
    for (Key k : rawPresses)
        if (!captured && settings.capture(k)) captured = true;
    settings.setMenuPresses(captured ? std::vector<Key>{} : rawPresses);

    std::vector<Key> presses;
    if (!captured)
        for (Key k : rawPresses)
            if (auto game = bindings.translate(k); game && std::find(presses.begin(), presses.end(), *game) == presses.end())
                presses.push_back(*game);
    if (engine_.adNetwork().capturesInput()) in.clear();

    // What the taps and hotkeys set off belongs to the coming frame.
    engine_.tracer().setFrame(frame);
    if (script)
        for (const std::string& name : script->tapsAt(frame)) pointers_.tap(name);
    for (Key k : presses) {
        if (k == Key::F3) debug_ = !debug_;
        else if (k == Key::F11) {
            settings.setFullscreen(!settings.fullscreen());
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
