#include "engine/window/Frontend.hpp"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/InputRecorder.hpp"
#include "engine/InputScript.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/scene/GameData.hpp"
#include "engine/settings/SettingsService.hpp"
#include "engine/ui/UiParts.hpp"

namespace tt {

Frontend::Frontend(Engine& engine)
    : engine_(engine),
      art_(engine.gameData().dir() / "art", [&engine](const std::string& problem) { engine.engineLog().error(problem); }),
      canvas_(art_),
      pointers_(engine, canvas_, controls_, &engine.adNetwork()) {
    // Smooth scaling for the letterboxed canvas and zoomed art.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    engine.addSystem(this);
    if (engine.hasScene()) sceneLoaded(engine.scene());
}

Frontend::~Frontend() = default;

void Frontend::sceneLoaded(Scene& scene) {
    pointers_.cancelAll();
    controls_.sceneLoaded(scene, engine_.gameData().project().onScreenControls);
    viewStart_ = sceneCamera(scene).centre;
    playing_ = scene.findWithTag("Player") != nullptr;
    if (prefetch_) {
        prefetch_->drop();
        prefetch_->request(sceneImages(scene, false));
        restQueued_ = false;
        trimmed_ = false;
    }
}

void Frontend::enablePrefetch() {
    if (prefetch_) return;
    prefetch_ = std::make_unique<ImagePrefetch>(art_);
    if (engine_.hasScene()) {
        prefetch_->request(sceneImages(engine_.scene(), false));
        restQueued_ = false;
        trimmed_ = false;
    }
}

void Frontend::afterFrame(Renderer& renderer) {
    if (!prefetch_) return;
    renderer.textures().setPrefetch(prefetch_.get());
    if (!restQueued_ && engine_.hasScene()) {
        std::vector<std::string> rest = sceneImages(engine_.scene(), true);
        std::erase_if(rest, [&](const std::string& name) { return renderer.textures().has(name); });
        prefetch_->request(rest);
        restQueued_ = true;
    }
    // A software texture is a copy of the image: a few a frame cost nothing.
    renderer.textures().stream(4);
#ifdef __GLIBC__
    // The decoded copies were freed into the workers' own malloc arenas,
    // which keep the pages unless asked to give them back.
    if (restQueued_ && !trimmed_ && prefetch_->idle()) {
        malloc_trim(0);
        trimmed_ = true;
    }
#endif
}

std::vector<std::string> Frontend::sceneImages(Scene& scene, bool everything) const {
    std::vector<std::string> out;
    auto add = [&](const std::string& name) {
        if (!name.empty()) out.push_back(name);
    };
    for (const std::string& p : scene.settings().parallax) add(p);
    for (const TileLayer& layer : scene.tiles())
        for (auto& [ch, name] : layer.sprites) add(name);
    if (controls_.visible())
        for (const auto& c : TouchControls::controls()) add(c.sprite);
    for (auto& o : scene.objects()) {
        if (!everything && !o->activeInHierarchy()) continue;
        if (SpriteRenderer* sr = o->sprite()) add(sr->sprite().name);
        if (UiImage* im = o->image()) add(im->sprite().name);
        if (auto* b = o->part<ui::ButtonPart>()) {
            add(b->normalSprite().name);
            if (everything) add(b->pressedSprite().name);
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    // Largest files first: the sky takes longest to decode and the first
    // frame waits for the last image to finish.
    std::vector<std::pair<uintmax_t, std::string>> bySize;
    for (std::string& name : out) {
        const uintmax_t size = art_.fileBytes(name);
        bySize.emplace_back(size, std::move(name));
    }
    std::stable_sort(bySize.begin(), bySize.end(), [](auto& a, auto& b) { return a.first > b.first; });
    out.clear();
    for (auto& [size, name] : bySize) out.push_back(std::move(name));
    return out;
}

bool Frontend::menuUp() const { return !playing_ || engine_.time().timeScale() == 0; }

void Frontend::sceneUnloading(Scene&) {
    pointers_.cancelAll();
    // A scene left from a menu, or by a press (a panel's button resumes the
    // time as it loads): what is held now waits for a release.
    holdOver_ = menuUp() || pressedThisFrame_;
}

void Frontend::setRecorder(InputRecorder* recorder) {
    recorder_ = recorder;
    pointers_.onPointerClick = [this](const std::string& name) {
        if (recorder_) recorder_->tap(engine_.time().frameCount() + 1, name);
    };
}

namespace {

// A controller's d-pad and stick as the arrow keys a menu moves by.
std::optional<Key> menuArrow(PadButton b) {
    switch (b) {
        case PadButton::DpadUp:
        case PadButton::StickUp: return Key::Up;
        case PadButton::DpadDown:
        case PadButton::StickDown: return Key::Down;
        case PadButton::DpadLeft:
        case PadButton::StickLeft: return Key::Left;
        case PadButton::DpadRight:
        case PadButton::StickRight: return Key::Right;
        default: return std::nullopt;
    }
}

template <class T>
void addOnce(std::vector<T>& list, T v) {
    if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

// Calls fn(T) for each bit set in `bits`, lowest first.
template <class T, class Bits, class Fn>
void forEachBit(Bits bits, Fn&& fn) {
    for (; bits; bits &= bits - 1) fn(static_cast<T>(std::countr_zero(bits)));
}

// Adds what is held now but was not last frame, in enumerator order; a
// device may have reported the press already.
template <class T, class Bits>
void addNewlyHeld(Bits now, Bits& wasHeld, std::vector<T>& presses) {
    forEachBit<T>(static_cast<Bits>(now & ~wasHeld), [&](T v) { addOnce(presses, v); });
    wasHeld = now;
}

}  // namespace

void Frontend::beginFrame(const InputScript* script, DeviceInput* devices) {
    const int64_t frame = engine_.time().frameCount() + 1;
    SettingsService& settings = engine_.settingsService();
    const KeyBindings& bindings = settings.keys();
    const PadBindings& padBindings = settings.pad();
    // Keys as pressed, then what they mean to the game under the bindings.
    InputState& raw = raw_;
    raw.clear();
    if (script) script->apply(frame, raw);
    if (devices && std::exchange(holdOver_, false)) devices->holdOver();
    if (devices) devices->apply(raw, &bindings);
    controls_.apply(raw);
    InputState& in = engine_.inputState();
    in.clear();
    raw.copyButtonsTo(in);
    forEachBit<Key>(raw.keyBits(), [&](Key k) {
        if (auto game = bindings.translate(k)) in.setKey(*game, true);
    });
    // The controller holds the on-screen buttons, and Escape for pausing.
    for (size_t i = 0; i < kActionCount; ++i) {
        const auto a = static_cast<Action>(i);
        if (!raw.held(padBindings.button(a))) continue;
        if (a == Action::Pause) in.setKey(Key::Escape, true);
        else in.setButton(kOnScreenButtons[i], true);
    }
    if (raw.held(PadButton::StickLeft)) in.setButton("Left", true);
    if (raw.held(PadButton::StickRight)) in.setButton("Right", true);
    // Recorded as the game saw it, so a recording replays under the default keys.
    if (recorder_) recorder_->sample(frame, in);

    std::vector<Key>& rawPresses = rawPresses_;
    rawPresses.clear();
    if (devices) rawPresses = devices->takePresses();
    addNewlyHeld(raw.keyBits(), rawWasHeld_, rawPresses);
    // B goes back, and held arrows repeat, only where the game is not running.
    const bool inMenu = menuUp();
    std::vector<PadButton>& padPresses = padPresses_;
    padPresses.clear();
    if (devices) {
        devices->repeatMenuArrows(engine_.time().unscaledDeltaTime(), inMenu);
        padPresses = devices->takePadPresses();
    }
    addNewlyHeld(raw.padBits(), padWasHeld_, padPresses);
    pressedThisFrame_ = !rawPresses.empty() || !padPresses.empty();
    if (pressedThisFrame_) controls_.keysUsed();
    // A key or button pressed to rebind an action does nothing else.
    bool captured = false;
    for (Key k : rawPresses)
        if (!captured && settings.capture(k)) captured = true;
    for (PadButton b : padPresses)
        if (!captured && settings.capturePad(b)) captured = true;

    std::vector<Key> menu = rawPresses;
    std::vector<Key>& presses = presses_;
    presses.clear();
    for (Key k : rawPresses)
        if (auto game = bindings.translate(k)) addOnce(presses, *game);
    // The controller in menus: d-pad and stick move, A presses, the pause
    // button pauses or resumes, and B goes back. B only where the game is
    // not running and only while unbound, so it never pauses a level.
    for (PadButton b : padPresses) {
        const std::optional<Action> action = padBindings.actionOf(b);
        if (auto arrow = menuArrow(b)) {
            addOnce(menu, *arrow);
            addOnce(presses, *arrow);
        }
        if (action == Action::Pause) addOnce(presses, Key::Escape);
        else if (b == PadButton::A) addOnce(presses, Key::Enter);
        else if (b == PadButton::B && !action && inMenu) addOnce(presses, Key::Escape);
    }
    // The only controller unplugged mid-level: the player's hands are off
    // the game, so it pauses as the pause button would.
    if (devices && devices->takePadsGone() && !inMenu)
        addOnce(presses, Key::Escape);
    if (captured) {
        // ... nor while it stays down: it is the new binding's key now.
        if (devices) devices->holdOver();
        menu.clear();
        presses.clear();
    }
    // The advert overlay hears its own keys first; nothing under it hears
    // any, not even in the frame that closes it (Escape would pause).
    AdNetwork& ads = engine_.adNetwork();
    const bool adUp = ads.capturesInput();
    if (adUp && !captured) {
        auto has = [](const auto& list, auto v) { return std::find(list.begin(), list.end(), v) != list.end(); };
        if (has(presses, Key::Escape) || has(rawPresses, Key::Escape) || has(padPresses, PadButton::B) ||
            has(padPresses, PadButton::Back))
            ads.keyPress(AdNetwork::OverlayKey::Back);
        else if (has(presses, Key::Enter) || has(rawPresses, Key::Enter) || has(padPresses, PadButton::A))
            ads.keyPress(AdNetwork::OverlayKey::Confirm);
    }
    if (adUp) {
        menu.clear();
        std::erase_if(presses, [](Key k) { return k != Key::F3 && k != Key::F11; });
    }
    settings.setMenuPresses(std::move(menu));
    if (adUp) in.clear();

    // What the taps, drags and hotkeys set off belongs to the coming frame.
    engine_.tracer().setFrame(frame);
    if (script) {
        for (const std::string& name : script->tapsAt(frame)) pointers_.tap(name);
        for (const InputScript::Drag* d : script->dragsAt(frame)) pointers_.drag(d->start, d->end, d->from, d->to, frame);
    }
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
    o.renderer = rendererName_.empty() ? nullptr : rendererName_.c_str();
    o.ads = &engine_.adNetwork();
    const std::string_view key = engine_.adNetwork().languageKey();
    o.korean = !key.empty() && engine_.store().getInt(key) == AdNetwork::kKorean;
    o.viewStart = viewStart_;
    return o;
}

std::vector<std::filesystem::path> Frontend::fontDirs() const { return {engine_.gameData().dir() / "fonts"}; }

std::unique_ptr<Renderer> Frontend::makeRenderer(SDL_Renderer* sdl) {
    auto r = std::make_unique<Renderer>(sdl, art_, engine_.engineLog(), fontDirs());
    r->textures().setPrefetch(prefetch_.get());
    return r;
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
