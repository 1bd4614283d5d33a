// The frame loop and the scene catalogue.
#include "engine/Engine.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>
#include <variant>

#include "engine/Clocks.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/scene/GameData.hpp"
#include "engine/settings/SettingsService.hpp"
#include "engine/ui/PresentationParts.hpp"
#include "engine/store/FileStore.hpp"

namespace tt {
namespace {

constexpr int kMaxCatchUpSteps = 4;

}  // namespace

Engine::Engine(EngineOptions options, std::ostream* traceOut)
    : options_(std::move(options)), log_(trace_), random_(options_.seed) {
    if (options_.trace) trace_.setOutput(traceOut);
    if (options_.headless)
        clock_ = std::make_unique<FrameClock>(time_, options_.clockStart.value_or(kHeadlessEpochTicks));
    else
        clock_ = std::make_unique<SystemClock>();
    animation_ = std::make_unique<AnimationSystem>();
    audioSystem_ = std::make_unique<AudioSystem>(*this, !options_.headless);
    addSystem(animation_.get());
    addSystem(audioSystem_.get());
    setAudio(audioSystem_.get());
    adNetwork_ = std::make_unique<AdNetwork>(options_.ads, log_, trace_);
    ads_ = adNetwork_.get();
    settings_ = std::make_unique<SettingsService>(*audioSystem_, log_);
}

PlayerSettings* Engine::settings() { return settings_.get(); }

Engine::~Engine() {
    // Objects go before the store and the services their destructors may reach.
    scene_.reset();
}

Store& Engine::store() { return *store_; }

bool Engine::open() {
    registerAnimatorPart();
    registerAudioParts();
    registerPresentationParts();
    std::vector<LoadError> errors;
    gameData_ = GameData::open(options_.gameDir, errors);
    for (auto& e : errors) log_.error(e.text());
    if (!gameData_) return false;
    adNetwork_->setConfig(gameData_->project().config);
    settings_->open(options_.settingsFile);

    std::filesystem::path dir = options_.dataDir.empty() ? FileStore::defaultDataDir() : options_.dataDir;
    store_ = std::make_unique<FileStore>(dir, log_);
    store_->load();
    if (store_->brandNew()) seedNewPlayer();
    if (options_.headless && !options_.clockStart) continueClockFromStore();
    // Without a trace no write is described at all: the store only builds a
    // printable value for a listener.
    if (!trace_.enabled()) return true;
    store_->setListener([this](std::string_view key, std::string_view value) {
        std::string s(key);
        s += " = ";
        s += value;
        trace_.line("store", s);
    });
    return true;
}

// A player's first start: the project's starting values go into the store
// before any scene reads it. A store that lost its file to damage, or that
// another game holds, is not a new player's and is left alone.
void Engine::seedNewPlayer() {
    const auto& values = gameData_->project().newPlayer;
    if (values.empty()) return;
    std::string line = "new player: stored settings start with";
    const char* sep = " ";
    for (const auto& entry : values) {
        // Named, not bound: a lambda may not capture a structured binding here.
        const auto& key = entry.first;
        const auto& value = entry.second;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int32_t>) store_->setInt(key, v);
                else if constexpr (std::is_same_v<T, float>) store_->setFloat(key, v);
                else store_->setString(key, v);
            },
            value.v);
        line += sep + key + " = " + printableValue(value);
        sep = ", ";
    }
    log_.info(line);
}

// Headless runs repeat exactly: without a given start their wall clock goes
// on from the countdown's last saved time, as if no time passed while the
// game was closed (a store without one starts at a fixed date).
void Engine::continueClockFromStore() {
    const std::string& key = gameData_->project().clockKey;
    if (key.empty()) return;
    const std::string saved = store_->getString(key);
    int64_t ticks = 0;
    auto [end, ec] = std::from_chars(saved.data(), saved.data() + saved.size(), ticks);
    if (ec == std::errc() && end == saved.data() + saved.size() && ticks > 0)
        static_cast<FrameClock&>(*clock_).setStart(ticks);
}

bool Engine::loadSceneNow(std::string_view name) {
    enteredByPress_ = false;
    return switchTo(name);
}

bool Engine::loadSceneText(std::string_view name, std::string_view text) { return switchTo(name, &text); }

bool Engine::switchTo(std::string_view name, const std::string_view* text) {
    const std::string current = scene_ ? scene_->name() : std::string();
    auto refuse = [&](const std::string& why) {
        log_.error("scene '" + std::string(name) + "' was not loaded: " + why +
                   (current.empty() ? std::string() : "; staying in '" + current + "'"));
        return false;
    };
    int index = gameData_->project().sceneIndex(name);
    if (index < 0) return refuse("it is not in the scene list");
    std::vector<LoadError> errors;
    auto def = text ? gameData_->sceneFromText(name, *text, errors) : gameData_->scene(name, errors);
    for (auto& e : errors) log_.error(e.text());
    if (!def) return refuse("its file has errors");

    // What the last scene stored is saved, without holding the next one up
    // until it reaches the disk.
    store_->save();
    std::vector<std::unique_ptr<Object>> survivors;
    if (scene_) {
        for (auto* s : systems_) s->sceneUnloading(*scene_);
        survivors = scene_->releaseSurvivors();
        scene_.reset();
    }
    scene_ = std::make_unique<Scene>(*this, std::string(name), index, gameData_->physicsFor(*def));
    scene_->spawner = [this](Scene& s, const Template& t, Vec3 p) -> Object& {
        std::vector<LoadError> errs;
        auto tdef = gameData_->templ(t.name, errs);
        for (auto& e : errs) log_.error(e.text());
        if (!tdef) throw MissingReference("template '" + t.name + "'");
        return gameData_->instantiate(s, *tdef, p);
    };
    gameData_->build(*scene_, *def);
    scene_->adopt(std::move(survivors));
    accumulator_ = 0;
    trace_.line("scene", std::string(name));
    for (auto* s : systems_) s->sceneLoaded(*scene_);
    scene_->awakeAndStart();
    return true;
}

void Engine::frame(float realDelta) {
    ++time_.frame_;
    trace_.setFrame(time_.frame_);
    // Advert callbacks run here, between the last frame and this one.
    adNetwork_->pump(realDelta);
    time_.unscaledDelta_ = realDelta;
    const float scaled = realDelta * time_.timeScale_;
    time_.deltaTime_ = scaled;
    time_.time_ += scaled;

    scene_->awakeAndStart();

    // Fixed steps: components, then Box2D, then the contacts it gathered.
    const double step = Time::kFixedStep;
    accumulator_ += scaled;
    int steps = 0;
    while (accumulator_ + 1e-9 >= step && steps < kMaxCatchUpSteps && time_.timeScale_ > 0) {
        time_.inFixedStep_ = true;
        scene_->fixedUpdate();
        scene_->stepPhysics(Time::kFixedStep);
        scene_->deliverContacts();
        time_.inFixedStep_ = false;
        accumulator_ -= step;
        ++steps;
    }
    // A long stall is not caught up: the game slows down instead of jumping.
    if (accumulator_ >= step || time_.timeScale_ <= 0) accumulator_ = std::fmod(accumulator_, step);
    if (accumulator_ < 0) accumulator_ = 0;

    scene_->update();
    for (auto* s : systems_) s->animate(*scene_, scaled);

    scene_->flushRemovals(time_.time_);
    if (!options_.watch.empty() && time_.frame_ % 10 == 0) traceWatched();
    applyPendingLoad();
    if (store_) store_->tick();
}

void Engine::traceWatched() {
    for (const std::string& name : options_.watch) {
        Object* o = scene_->find(name);
        if (!o) continue;
        Vec3 p = o->position();
        Vec2 v = o->body() ? o->body()->velocity() : Vec2{};
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s pos %.3f %.3f vel %.3f %.3f", name.c_str(), p.x, p.y, v.x, v.y);
        trace_.line("watch", buf);
    }
}

void Engine::load(std::string_view name) {
    pendingLoad_ = std::string(name);
    pendingByPress_ = pressing_ > 0;
}

void Engine::load(int index) {
    // Development scenes sit past the list: a restart in one finds it again.
    const std::string_view name = gameData_->project().sceneAt(index);
    if (name.empty()) {
        log_.error("scene position " + std::to_string(index) + " is outside the scene list (" +
                   std::to_string(gameData_->project().scenes.size()) + " scenes); nothing was loaded");
        return;
    }
    pendingLoad_ = std::string(name);
    pendingByPress_ = pressing_ > 0;
}

void Engine::applyPendingLoad() {
    if (!pendingLoad_) return;
    std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    enteredByPress_ = pendingByPress_;
    switchTo(name);
}

const std::string& Engine::activeName() const {
    static const std::string none;
    return scene_ ? scene_->name() : none;
}

int Engine::activeIndex() const { return scene_ ? scene_->index() : -1; }

int Engine::count() const { return static_cast<int>(gameData_->project().scenes.size()); }

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (scene_) scene_->applicationQuit();
    if (store_) store_->flush();
}

}  // namespace tt
