// The sound device through SDL_mixer: one channel per sound playing, loops
// on channels of their own, music on the mixer's music stream.
#include <SDL.h>
#include <dlfcn.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/Voices.hpp"
#include "platform/Log.hpp"

namespace tt {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 64;

int mixVolume(float v) {
    if (!(v > 0)) return 0;
    return v >= 1 ? MIX_MAX_VOLUME : static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}

// Runs on the device's thread on each buffer of a one-shot's channel. The
// mixer's own fades and volumes step once a buffer (23 ms), which over a
// change this quick is a click.
void applyVoiceGain(int, void* stream, int len, void* gain) {
    static_cast<VoiceGain*>(gain)->apply(static_cast<int16_t*>(stream), len / 4, 2);
}

// Runs on the device's thread on each mixed buffer (16-bit samples).
void limitMix(void*, Uint8* stream, int len) {
    auto* s = reinterpret_cast<Sint16*>(stream);
    for (int i = 0; i < len / 2; ++i)
        s[i] = static_cast<Sint16>(std::lround(softLimit(s[i] / 32768.f) * 32767.f));
}

class MixerBackend final : public AudioBackend {
public:
    explicit MixerBackend(Log& log) : log_(log) {
        channels_ = Mix_AllocateChannels(kFirstChannels);
        loops_.assign(static_cast<size_t>(channels_), false);
        // The limiter reads 16-bit samples; on any other format the sounds
        // mix at their full level as they are.
        int rate = 0, outputs = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&rate, &format, &outputs) && format == AUDIO_S16SYS) {
            headroom_ = kMixHeadroom;
            Mix_SetPostMix(&limitMix, nullptr);
            gainRate_ = outputs == 2 ? rate : 0;
        }
        setMasterVolumes(1, 1);
    }

    ~MixerBackend() override {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        for (auto& [name, m] : music_)
            if (m) Mix_FreeMusic(m);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool audible() const override { return true; }

    bool playOnce(const std::string& clip, const std::filesystem::path& file, float volume) override {
        Mix_Chunk* c = chunk(clip, file);
        if (!c) return false;
        makeRoom(clip);
        int ch = freeChannel();
        if (ch < 0) return false;
        Mix_UnregisterAllEffects(ch);  // what the channel's last sound left
        if (gainRate_ > 0) {
            gains_[static_cast<size_t>(ch)].reset();
            Mix_RegisterEffect(ch, &applyVoiceGain, nullptr, &gains_[static_cast<size_t>(ch)]);
        }
        // The volume is set before the channel starts, so no sample plays louder.
        Mix_Volume(ch, mixVolume(volume));
        if (Mix_PlayChannel(ch, c, 0) < 0) return false;
        voices_.started(ch, clip);
        return true;
    }

    int startLoop(const std::string& clip, const std::filesystem::path& file, float volume) override {
        Mix_Chunk* c = chunk(clip, file);
        int ch = c ? freeChannel() : -1;
        if (ch < 0) return -1;
        // A loop is never cut to make room, whatever played there before.
        voices_.release(ch);
        Mix_UnregisterAllEffects(ch);
        Mix_Volume(ch, mixVolume(volume));
        if (Mix_PlayChannel(ch, c, -1) < 0) return -1;
        if (paused_) Mix_Pause(ch);
        loops_[static_cast<size_t>(ch)] = true;
        return ch;
    }

    void stopLoop(int ch) override {
        if (ch < 0 || ch >= channels_ || !loops_[static_cast<size_t>(ch)]) return;
        Mix_HaltChannel(ch);
        loops_[static_cast<size_t>(ch)] = false;
    }

    void startMusic(const std::string& clip, const std::filesystem::path& file, float volume) override {
        auto it = music_.find(clip);
        if (it == music_.end()) {
            Mix_Music* m = Mix_LoadMUS(file.c_str());
            if (!m) log_.error("sound '" + clip + "' could not be read: " + Mix_GetError());
            it = music_.emplace(clip, m).first;
        }
        if (!it->second) return;
        musicVolume_ = volume;
        applyMusicVolume();
        if (Mix_PlayMusic(it->second, -1) == 0 && paused_) Mix_PauseMusic();
    }

    void stopMusic() override { Mix_HaltMusic(); }

    void setPaused(bool paused) override {
        if (paused == paused_) return;
        paused_ = paused;
        if (paused) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        } else {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    }

private:
    void setMasterVolumes(float music, float effects) override {
        musicMaster_ = music;
        applyMusicVolume();
        Mix_MasterVolume(mixVolume(effects * headroom_));
    }

    // The playing music's own volume under the master one, in the mix's headroom.
    void applyMusicVolume() const { Mix_VolumeMusic(mixVolume(musicVolume_ * musicMaster_ * headroom_)); }

    // Loaded once; a file that cannot be read is reported once and stays silent.
    Mix_Chunk* chunk(const std::string& clip, const std::filesystem::path& file) {
        auto it = chunks_.find(clip);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        if (!c) log_.error("sound '" + clip + "' could not be read: " + Mix_GetError());
        chunks_.emplace(clip, c);
        return c;
    }

    // The oldest copy of `clip` past its limit fades out and is halted once
    // silent; the other copies step down under the one about to start.
    void makeRoom(const std::string& clip) {
        const int ch = voices_.makeRoom(clip, [](int c) { return Mix_Playing(c) != 0; });
        if (ch >= 0) {
            voices_.release(ch);
            if (gainRate_ > 0) {
                gains_[static_cast<size_t>(ch)].rampTo(0, gainRate_);
                // Halted by wall time, well after the fade is mixed: a late
                // buffer must not cut it halfway.
                Mix_ExpireChannel(ch, static_cast<int>(kVoiceFadeSeconds * 1000) + 200);
            } else {
                Mix_FadeOutChannel(ch, static_cast<int>(kVoiceFadeSeconds * 1000));
            }
        }
        if (gainRate_ > 0)
            for (int c : voices_.copiesOf(clip)) {
                VoiceGain& g = gains_[static_cast<size_t>(c)];
                g.rampTo(g.target * kOlderCopyGain, gainRate_);
            }
    }

    // A channel neither playing nor held for a loop; more channels while
    // under the limit, else the sound is dropped.
    int freeChannel() {
        for (int i = 0; i < channels_; ++i)
            if (!loops_[static_cast<size_t>(i)] && !Mix_Playing(i)) return i;
        if (channels_ >= kMaxChannels) return -1;
        int before = channels_;
        channels_ = Mix_AllocateChannels(channels_ * 2);
        loops_.resize(static_cast<size_t>(channels_), false);
        return channels_ > before ? before : -1;
    }

    Log& log_;
    int channels_ = 0;
    std::vector<bool> loops_;
    bool paused_ = false;
    float musicVolume_ = 1, musicMaster_ = 1;
    float headroom_ = 1;  // kMixHeadroom while the limiter runs
    int gainRate_ = 0;  // the device's rate while voice gains can run on its 16-bit stereo buffers
    VoiceTable voices_;
    std::array<VoiceGain, kMaxChannels> gains_{};  // applied by the device's thread
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
};

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The ALSA library prints a dozen lines to stderr for a machine without a
// sound card before SDL reports the failure in one. SDL loads the library
// itself; loading it first lets us hand it a handler that drops them.
void quietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    static const bool done = [] {
        void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return false;
        auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
        if (set) set(&ignoreAlsaError);
        return true;  // kept loaded: the handler must stay in place
    }();
    (void)done;
}

}  // namespace

std::unique_ptr<AudioBackend> openMixerBackend(Log& log, std::string& why, bool quiet) {
    if (quiet) quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // CD rate first; some devices only take the lower one.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0 &&
        Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerBackend>(log);
}

void releaseSdlThreadState() { SDL_TLSCleanup(); }

}  // namespace tt
