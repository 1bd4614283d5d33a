// How many copies of one sound may sound together, and how a copy gives up
// its place. A rain of bombs starts an explosion every few frames, each a
// second long: unlimited, they pile up into a wash of noise that buries the
// jump and the coin. Past the limit the oldest copy fades out quickly so the
// newest is always heard. The trace never sees this: it records what the
// game asked for, and the mixer decides what is heard of it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tt {

// Copies of one one-shot sounding together, unless the sound has its own limit.
constexpr int kVoicesPerSound = 4;
// A copy that makes room fades over this long: quick enough that the rain
// thins at once, long enough that the cut is not heard as a click.
constexpr float kVoiceFadeSeconds = 0.03f;

// The limit for a clip: long sounds that come in volleys keep fewer copies.
int voiceLimitOf(std::string_view clip);

// The one-shots sounding on the mixer's slots (channels), oldest first.
// Loops and music never enter it, so they are never cut.
class VoiceTable {
public:
    // Before a one-shot of `clip` starts: the slot of its oldest copy, which
    // the caller fades out, when `clip` already sounds `voiceLimitOf` times;
    // else -1. Copies whose slot `sounding` no longer reports are forgotten
    // first, so a copy that ended frees its place.
    int makeRoom(std::string_view clip, const std::function<bool(int)>& sounding);
    // A one-shot of `clip` started on `slot`.
    void started(int slot, std::string clip);
    // The slot stopped or is fading: it no longer counts.
    void release(int slot);
    // The slots of `clip`'s copies counted now.
    std::vector<int> copiesOf(std::string_view clip) const;

private:
    struct Voice {
        int slot;
        std::string clip;
        uint64_t order;
    };
    std::vector<Voice> voices_;
    uint64_t next_ = 0;
};

// A voice's own gain, moved in straight steps to its target so that no
// change is heard as a click. The target is set by the game's thread while
// the device's thread applies it, hence atomics; `gain` is the device's.
struct VoiceGain {
    float gain = 1;
    std::atomic<float> target{1}, step{0};
    // From where it is to `to`, a full-scale change taking kVoiceFadeSeconds.
    void rampTo(float to, int rate) {
        step.store(1.f / (static_cast<float>(rate) * kVoiceFadeSeconds), std::memory_order_relaxed);
        target.store(to, std::memory_order_relaxed);
    }
    void reset() {
        gain = 1;
        target.store(1, std::memory_order_relaxed);
        step.store(0, std::memory_order_relaxed);
    }
    // The gain of the next frame.
    float next();
    bool silent() const { return gain <= 0; }
    // Over interleaved 16-bit samples (one frame: a sample of every channel).
    void apply(int16_t* samples, int frames, int channels);
};

// Each newer copy of a sound brings the older ones still sounding down by
// this much (-4.4 dB), so a volley reads as its newest blast over an echo.
constexpr float kOlderCopyGain = 0.6f;

// The mixer's rule rendered offline, for measuring what is heard and for
// tests: mono float clips at one rate, summed, brought down by the mix's
// headroom and through its limiter exactly as the device's mix is.
class OfflineMix {
public:
    struct Clip {
        std::string name;
        std::vector<float> samples;  // mono, -1..1
    };
    // `limit`: false mixes every copy to its end, as without voice limiting.
    OfflineMix(int rate, bool limit) : rate_(rate), limit_(limit) {}

    // At the current time; `clip` must outlive the mix.
    void playOnce(const Clip& clip, float volume);
    // Repeats until replaced, never limited.
    void music(const Clip* clip, float volume);
    // Renders `frames` more samples of the mix onto `out`.
    void render(int frames, std::vector<float>& out);
    // Copies sounding now (fading ones included), music apart.
    int voices() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        const Clip* clip;
        float volume;
        size_t at = 0;
        int slot;
        std::unique_ptr<VoiceGain> gain = std::make_unique<VoiceGain>();
        bool fading = false;
    };
    Voice* voice(int slot);
    int rate_;
    bool limit_;
    int nextSlot_ = 0;
    std::vector<Voice> voices_;
    VoiceTable table_;
    const Clip* music_ = nullptr;
    float musicVolume_ = 0;
    size_t musicAt_ = 0;
};

}  // namespace tt
