// The parts that make sound: an object's audio source, and a music object
// that plays while it is active in the hierarchy.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Presentation.hpp"

namespace tt {

class AudioSystem;

class AudioSourcePart final : public AudioSource {
public:
    AudioSourcePart(Object& owner, AudioSystem& system, float volume, AudioClip clip, bool playOnAwake,
                    bool loop = true);
    ~AudioSourcePart() override;

    void playOneShot(const AudioClip& clip) override;
    // Repeats the source's own clip until stopped; already playing: no change.
    void play() override;
    void stop() override;
    bool isPlaying() const override { return loop_ >= 0; }

    float volume() const { return volume_; }
    const AudioClip& clip() const { return clip_; }

    // Engine side: a source set to play on its own does so once its object is
    // active, and again each time the object is switched back on.
    bool autoPlayDue() const { return autoPlay_ && due_; }
    void autoPlay();
    void onActiveChanged(bool activeInHierarchy) override;

private:
    AudioSystem& system_;
    float volume_;
    AudioClip clip_;
    bool autoPlay_;
    bool repeat_ = true;  // false: playing on awake plays the clip once
    bool due_;
    int loop_ = -1;
};

class MusicPart final : public Part {
public:
    MusicPart(Object& owner, AudioSystem& system, AudioClip clip, float volume);
    ~MusicPart() override;

    const AudioClip& clip() const { return clip_; }
    float volume() const { return volume_; }
    uint64_t activation() const { return activation_; }
    void onActiveChanged(bool activeInHierarchy) override;

private:
    AudioSystem& system_;
    AudioClip clip_;
    float volume_;
    uint64_t activation_;
};

}  // namespace tt
