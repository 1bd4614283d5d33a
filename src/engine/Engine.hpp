// The engine: services, the scene catalogue and the frame loop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineLog.hpp"
#include "engine/InputState.hpp"
#include "engine/ads/AdNetwork.hpp"
#include "engine/Scene.hpp"
#include "engine/Trace.hpp"
#include "platform/Ads.hpp"
#include "platform/Clock.hpp"
#include "platform/Context.hpp"
#include "platform/Presentation.hpp"
#include "platform/Random.hpp"
#include "platform/Scenes.hpp"
#include "platform/Store.hpp"
#include "platform/Time.hpp"

namespace tt {

class FileStore;
class GameData;
class AnimationSystem;
class AudioSystem;
class SettingsService;

// Hooks for the layers around the core loop (animation, sound, drawing caches).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void sceneLoaded(Scene&) {}
    virtual void sceneUnloading(Scene&) {}
    // After the components' update: animators advance and fire events.
    virtual void animate(Scene&, float /*scaledDelta*/) {}
};

struct EngineOptions {
    std::filesystem::path gameDir;   // folder with project.json
    std::filesystem::path dataDir;   // stored settings; empty = per-user default
    uint64_t seed = 1;
    bool trace = false;
    std::vector<std::string> watch;  // objects whose pose goes to the trace
    std::optional<int64_t> clockStart;  // headless wall clock start, in ticks
    bool headless = true;
    AdsOptions ads;                  // the simulated advert network
    std::filesystem::path settingsFile;  // the player's settings; empty = defaults, not saved
};

class Engine final : public Context, public Scenes {
public:
    explicit Engine(EngineOptions options, std::ostream* traceOut = nullptr);
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Opens the game data and the store; false (with the errors logged) when
    // the project itself cannot be read.
    bool open();
    // Loads a scene at once, outside the frame loop (start-up, tests).
    bool loadSceneNow(std::string_view name);
    // The same with the scene's file given as text (fuzzing, tools); the
    // name must be in the scene list.
    bool loadSceneText(std::string_view name, std::string_view text);

    // One frame of the loop, `realDelta` seconds long.
    void frame(float realDelta);
    bool quitRequested() const { return quitRequested_; }
    // Every component's quit hook, then the store is written.
    void shutdown();

    Scene& scene() { return *scene_; }
    bool hasScene() const { return scene_ != nullptr; }
    GameData& gameData() { return *gameData_; }
    EngineLog& engineLog() { return log_; }
    InputState& inputState() { return input_; }
    Trace& tracer() { return trace_; }
    const EngineOptions& options() const { return options_; }
    void addSystem(EngineSystem* system) { systems_.push_back(system); }
    void setAudio(Audio* audio) { audio_ = audio; }
    // Sound: sources, music, the global pause; suspend() for a minimised window.
    AudioSystem& audioSystem() { return *audioSystem_; }
    void setAds(Ads* ads) { ads_ = ads; }
    AdNetwork& adNetwork() { return *adNetwork_; }

    // Context
    Time& time() override { return time_; }
    Store& store() override;
    Input& input() override { return input_; }
    OnScreenControls& controls() override { return input_; }
    Audio& audio() override { return *audio_; }
    Log& log() override { return log_; }
    Random& random() override { return random_; }
    WallClock& clock() override { return *clock_; }
    Scenes& scenes() override { return *this; }
    World& world() override { return *scene_; }
    Ads& ads() override { return *ads_; }
    PlayerSettings* settings() override;
    SettingsService& settingsService() { return *settings_; }

    // Scenes
    void load(std::string_view name) override;
    void load(int index) override;
    const std::string& activeName() const override;
    int activeIndex() const override;
    int count() const override;
    void quit() override { quitRequested_ = true; }
    bool enteredByPress() const override { return enteredByPress_; }
    void pressing(bool on) override { pressing_ += on ? 1 : -1; }

private:
    void applyPendingLoad();
    bool switchTo(std::string_view name, const std::string_view* text = nullptr);
    void traceWatched();
    void continueClockFromStore();
    void seedNewPlayer();

    EngineOptions options_;
    Time time_;
    EngineLog log_;
    Trace trace_;
    InputState input_;
    Random random_;
    std::unique_ptr<WallClock> clock_;
    std::unique_ptr<FileStore> store_;
    std::unique_ptr<GameData> gameData_;
    Audio* audio_ = nullptr;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AudioSystem> audioSystem_;
    std::unique_ptr<AdNetwork> adNetwork_;
    std::unique_ptr<SettingsService> settings_;
    Ads* ads_ = nullptr;
    std::unique_ptr<Scene> scene_;
    std::vector<EngineSystem*> systems_;
    std::optional<std::string> pendingLoad_;
    int pressing_ = 0;
    bool pendingByPress_ = false;
    bool enteredByPress_ = false;
    double accumulator_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace tt
