// Sound for the engine: the global pause, sound sources and music objects,
// the clip files, and the trace line of every sound played. The same lines
// come out whether a device plays them or the silent backend drops them.
//
// Trace lines (kind "sound"):
//   jump on MC                        a one-shot from MC's audio source
//   jump on MC (not heard: paused)    dropped: paused, suspended, inactive
//                                     object or no file; never played later
//   loop start engine on MC / loop stop engine on MC
//   music start theme on Music / music stop theme    ("scene" for the
//                                     scene's own music setting)
//   pause on / pause off              the game's global pause
//   suspend on / suspend off          the window was minimised / restored
#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/audio/AudioBackend.hpp"

namespace tt {

class AudioSourcePart;
class MusicPart;

class AudioSystem final : public Audio, public EngineSystem {
public:
    // `wantDevice`: a window run that should be heard, once openDevice() has
    // found a device. Until then, without one or when not wanted, everything
    // goes to the silent backend.
    AudioSystem(Engine& engine, bool wantDevice);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Audio: the game's own pause; everything silent while on.
    bool paused() const override { return paused_; }
    void setPaused(bool paused) override;

    // Silences everything while the window is minimised, apart from the
    // game's pause: resuming keeps a game pause that is still on.
    void suspend(bool on);
    bool suspended() const { return suspended_; }
    // The player's music and effects volumes, 0..1; heard at once.
    void setVolumes(float music, float effects);
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    // Whether a sound device is open.
    bool audible() const { return backend_->audible(); }
    // Starts opening the sound device in the background (once, if wanted);
    // a frame takes it up when it is ready, with the music, loops and pause
    // the game has by then. `verbose` lets the sound library's own
    // complaints about missing devices through.
    void openDevice(bool verbose = false);
    // Blocks until a device being opened is ready and taken up.
    void waitForDevice();
    // Releases the device now (before SDL shuts down); silent from then on.
    void close();

    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    // Once a frame: music follows the music objects, sources set to play
    // on their own start.
    void animate(Scene& scene, float scaledDelta) override;

    // For the parts.
    void playOnce(const Object& source, const std::string& clip, float volume);
    // A handle for stopLoop, or -1 when the loop did not start.
    int startLoop(const Object& source, const std::string& clip, float volume);
    void stopLoop(const Object& source, const std::string& clip, int handle);
    void addSource(AudioSourcePart& source);
    void removeSource(AudioSourcePart& source);
    void addMusic(MusicPart& music);
    void removeMusic(MusicPart& music);
    // A serial number per switch-on: the latest music object switched on wins.
    uint64_t nextActivation() { return ++activations_; }

private:
    std::filesystem::path clipFile(const std::string& clip) const;
    // Whether the clip has a file; a missing one is logged once.
    bool clipExists(const std::string& clip);
    // Why a sound cannot play at all (inactive source, no file), or nullptr.
    const char* unplayable(const Object& source, const std::string& clip);
    // One "sound" trace line made of `parts` and why it is not heard, if it
    // is not; built only when tracing.
    void traceSound(std::initializer_list<std::string_view> parts, const char* notHeard = nullptr);
    void applyPause();
    void refresh();
    // Switches to a device opened in the background, if it is ready.
    void takeDevice();

    struct OpenedDevice {
        std::unique_ptr<AudioBackend> backend;  // nullptr: none, and `why`
        std::string why;
    };
    struct Loop {
        int inBackend;  // the backend's handle, -1 if it refused
        std::string clip;
        float volume;
    };

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    bool paused_ = false;
    bool suspended_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::map<std::string, bool, std::less<>> files_;  // clip name -> file exists
    bool wantDevice_;
    std::future<OpenedDevice> opening_;
    std::map<int, Loop> loops_;  // by loop handle
    int nextLoop_ = 0;
    std::vector<AudioSourcePart*> sources_;
    std::vector<MusicPart*> music_;
    std::string sceneMusic_;
    uint64_t activations_ = 0;
    // The music playing: who asked for it (0 for the scene) and the clip.
    bool musicOn_ = false;
    uint64_t musicId_ = 0;
    std::string musicClip_;
    float musicClipVolume_ = 1;  // the playing music's own volume, under the master one
    std::vector<std::string> startedThisFrame_;  // one-shot clips heard since the last frame
};

// The "audio" key ({"volume": 1, "clip": "engine", "playOnAwake": false}) and
// the "music" key ({"clip": "music_level", "volume": 0.6}) of scene objects.
// Keeps parsers registered earlier for the keys (test stand-ins).
void registerAudioParts();

}  // namespace tt
