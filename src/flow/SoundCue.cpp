/*
 * Plays a clip once through an object's own audio source, on demand or on arrival by a press; a
 * missing source throws instead of staying silent.
 */
#include "flow/SoundCue.hpp"

#include "platform/Context.hpp"
#include "platform/Presentation.hpp"
#include "platform/Scenes.hpp"

namespace tt {

void playOwnSound(Object& object, const AudioClip& clip) {
    AudioSource* source = object.audio();
    if (!source) throw MissingReference("audio");
    source->playOneShot(clip);
}

void SoundCue::start() {
    if (onPressedArrival && ctx().scenes().enteredByPress()) Play();
}

void SoundCue::Play() { playOwnSound(object(), clip); }

TT_REGISTER_COMPONENT(SoundCue);

}  // namespace tt
