// Where sounds go: the sound device through the mixer, or nowhere. The audio
// system decides what plays and traces it; a backend only makes it heard.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace tt {

class Log;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Whether anything is heard at all.
    virtual bool audible() const = 0;
    // A sound played once; false if it could not be (file unreadable, no
    // free channel).
    virtual bool playOnce(const std::string& clip, const std::filesystem::path& file, float volume) = 0;
    // A sound repeated until stopped; a handle for stopLoop, or -1.
    virtual int startLoop(const std::string& clip, const std::filesystem::path& file, float volume) = 0;
    virtual void stopLoop(int handle) = 0;
    // The one music track, repeated; replaces any other.
    virtual void startMusic(const std::string& clip, const std::filesystem::path& file, float volume) = 0;
    virtual void stopMusic() = 0;
    // Everything held silent, then resumed where it was.
    virtual void setPaused(bool paused) = 0;
    // The player's volumes (0..1) over every sound's own, at once also for
    // what is already playing.
    virtual void setMasterVolumes(float /*music*/, float /*effects*/) {}
};

// The mixer sums every sound at this share of their level and softLimit
// brings the sum back up: sounds that meet (a jump over a blast over the
// music) are rounded off instead of clipping.
constexpr float kMixHeadroom = 0.5f;
// The whole mix plays this far under the sounds' own level (3 dB), so one
// effect over the music stays clear of the limiter.
constexpr float kMixGain = 0.7f;
// A sample of that sum (full scale 1) brought to kMixGain of the sounds'
// own level, with whatever would pass 0.8 bent smoothly under full scale.
float softLimit(float mixed);

// Plays nothing: headless runs, and windows without a sound device.
std::unique_ptr<AudioBackend> makeSilentBackend();

// Opens the sound device through the mixer; nullptr (and `why`) if there is
// none. The error lines of unreadable sound files go to `log`, once a clip.
// `quiet` keeps the sound library's messages about absent cards off stderr.
// Safe on a thread of its own while the window runs; it logs nothing itself.
std::unique_ptr<AudioBackend> openMixerBackend(Log& log, std::string& why, bool quiet = true);
// Frees what SDL keeps for the calling thread (its error text); the last
// call of a thread of our own that used SDL.
void releaseSdlThreadState();

}  // namespace tt
