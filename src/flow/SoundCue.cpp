#include "flow/SoundCue.hpp"

#include "platform/Presentation.hpp"

namespace tt {

void SoundCue::Play() {
    AudioSource* source = object().audio();
    if (!source) throw MissingReference("audio");
    source->playOneShot(clip);
}

TT_REGISTER_COMPONENT(SoundCue);

}  // namespace tt
