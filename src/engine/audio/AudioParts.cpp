/*
 * Sound parts that register with the AudioSystem for their whole lifetime: its refresh calls
 * autoPlay on due sources and picks the active music object with the highest activation number.
 */
#include "engine/audio/AudioParts.hpp"

#include "engine/audio/AudioSystem.hpp"

namespace tt {

AudioSourcePart::AudioSourcePart(Object& owner, AudioSystem& system, float volume, AudioClip clip,
                                 bool playOnAwake, bool loop)
    : AudioSource(owner),
      system_(system),
      volume_(volume),
      clip_(std::move(clip)),
      autoPlay_(playOnAwake),
      repeat_(loop),
      due_(playOnAwake) {
    system_.addSource(*this);
}

AudioSourcePart::~AudioSourcePart() {
    // The system holds the loop, so it would play on after this source is gone.
    stop();
    system_.removeSource(*this);
}

void AudioSourcePart::playOneShot(const AudioClip& clip) {
    if (clip.empty()) throw MissingReference("clip");
    system_.playOnce(object(), clip.name, volume_);
}

void AudioSourcePart::play() {
    if (clip_.empty()) throw MissingReference("clip");
    // A second start would overwrite the handle, leaving the first loop impossible to stop.
    if (loop_ >= 0) return;
    loop_ = system_.startLoop(object(), clip_.name, volume_);
}

void AudioSourcePart::stop() {
    if (loop_ < 0) return;
    system_.stopLoop(object(), clip_.name, loop_);
    loop_ = -1;
}

void AudioSourcePart::autoPlay() {
    // Cleared before playing, so a start that fails is not retried every frame.
    due_ = false;
    if (clip_.empty()) return;
    if (repeat_) play();
    else playOneShot(clip_);
}

void AudioSourcePart::onActiveChanged(bool activeInHierarchy) {
    if (activeInHierarchy) due_ = autoPlay_;
    else stop();
}

MusicPart::MusicPart(Object& owner, AudioSystem& system, AudioClip clip, float volume)
    : Part(owner), system_(system), clip_(std::move(clip)), volume_(volume), activation_(system.nextActivation()) {
    system_.addMusic(*this);
}

MusicPart::~MusicPart() { system_.removeMusic(*this); }

void MusicPart::onActiveChanged(bool activeInHierarchy) {
    // With music numbered 1 and 2, switching 1 off and on makes it 3, so it takes over from 2.
    if (activeInHierarchy) activation_ = system_.nextActivation();
}

}  // namespace tt
