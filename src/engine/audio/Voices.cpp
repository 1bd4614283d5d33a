/*
 * Caps how many copies of a clip overlap and shapes the resulting mix. When limiting is on,
 * OfflineMix asks the VoiceTable for room, fades and releases the copy it names, turns the others
 * down and only then registers the new slot. Rendering sums the clips frame by frame through their
 * gains, then through the limiter. A fading copy has left the table but still sounds.
 */
#include "engine/audio/Voices.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.hpp"

namespace tt {

int voiceLimitOf(std::string_view clip) {
    // A second-long blast: three overlapping already make the rain heard.
    if (clip == "explosion") return 3;
    return kVoicesPerSound;
}

int VoiceTable::makeRoom(std::string_view clip, const std::function<bool(int)>& sounding) {
    std::erase_if(voices_, [&](const Voice& v) { return !sounding(v.slot); });
    const Voice* oldest = nullptr;
    int n = 0;
    for (const Voice& v : voices_)
        if (v.clip == clip) {
            ++n;
            if (!oldest || v.order < oldest->order) oldest = &v;
        }
    // With a limit of 4, a fifth start finds n = 4 and gives up the oldest; a fourth finds 3 and
    // gets -1.
    return oldest && n >= voiceLimitOf(clip) ? oldest->slot : -1;
}

void VoiceTable::started(int slot, std::string clip) {
    // A reused slot may still be listed under its former clip and would count twice.
    release(slot);
    voices_.push_back({slot, std::move(clip), next_++});
}

void VoiceTable::release(int slot) {
    std::erase_if(voices_, [&](const Voice& v) { return v.slot == slot; });
}

std::vector<int> VoiceTable::copiesOf(std::string_view clip) const {
    std::vector<int> v;
    for (const Voice& voice : voices_)
        if (voice.clip == clip) v.push_back(voice.slot);
    return v;
}

float VoiceGain::next() {
    const float to = target.load(std::memory_order_relaxed), by = step.load(std::memory_order_relaxed);
    // Clamping keeps a step from overshooting: 0.01 less 0.02 lands on 0, not below.
    if (gain > to) gain = std::max(to, gain - by);
    else if (gain < to) gain = std::min(to, gain + by);
    return gain;
}

void VoiceGain::apply(int16_t* samples, int frames, int channels) {
    for (int f = 0; f < frames; ++f) {
        const float g = next();
        for (int c = 0; c < channels; ++c, ++samples)
            *samples = static_cast<int16_t>(std::lround(static_cast<float>(*samples) * g));
    }
}

float softLimit(float mixed) {
    constexpr float kKnee = 0.8f;
    const float v = mixed / kMixHeadroom * kMixGain;
    float a = std::fabs(v);
    // Only the part above the knee is squeezed: a = 1 gives 0.8 + 0.2 * tanh(1), about 0.95.
    if (a > kKnee) a = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
    return std::copysign(a, v);
}

OfflineMix::Voice* OfflineMix::voice(int slot) {
    for (Voice& v : voices_)
        if (v.slot == slot) return &v;
    return nullptr;
}

void OfflineMix::playOnce(const Clip& clip, float volume) {
    if (clip.samples.empty()) return;
    if (limit_) {
        const int victim = table_.makeRoom(clip.name, [&](int slot) { return voice(slot) != nullptr; });
        // A victim of -1 matches no voice, as slots count up from 0.
        if (Voice* v = voice(victim)) {
            v->fading = true;
            v->gain->rampTo(0, rate_);
            table_.release(victim);
        }
        // The new copy is not listed yet, so only older ones drop, compounding: 1, 0.6, 0.36.
        for (int slot : table_.copiesOf(clip.name))
            if (Voice* v = voice(slot)) v->gain->rampTo(v->gain->target * kOlderCopyGain, rate_);
    }
    voices_.push_back({&clip, volume, 0, nextSlot_});
    table_.started(nextSlot_++, clip.name);
}

void OfflineMix::music(const Clip* clip, float volume) {
    // An empty clip counts as none, or render would take a modulo by zero.
    music_ = clip && !clip->samples.empty() ? clip : nullptr;
    musicVolume_ = volume;
    musicAt_ = 0;
}

void OfflineMix::render(int frames, std::vector<float>& out) {
    for (int f = 0; f < frames; ++f) {
        float sum = 0;
        if (music_) {
            sum += music_->samples[musicAt_] * musicVolume_;
            musicAt_ = (musicAt_ + 1) % music_->samples.size();
        }
        for (Voice& v : voices_) {
            // Reading before the end check is fine because playOnce refuses empty clips and ended
            // voices are erased every frame.
            sum += v.clip->samples[v.at++] * v.volume * v.gain->next();
        }
        // Ended, or faded to nothing: the place is free.
        std::erase_if(voices_, [](const Voice& v) {
            return v.at >= v.clip->samples.size() || (v.fading && v.gain->silent());
        });
        // The device sums at the headroom's share, then the limiter brings it up.
        out.push_back(softLimit(sum * kMixHeadroom));
    }
}

}  // namespace tt
