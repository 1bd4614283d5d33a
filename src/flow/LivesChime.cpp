#include "flow/LivesChime.hpp"

#include "platform/Presentation.hpp"
#include "platform/Store.hpp"
#include "state/Keys.hpp"

namespace tt {

// The count the scene opens with is no news, whatever it is.
void LivesChime::start() { lives_ = ctx().store().getInt(keys::lives); }

void LivesChime::update() {
    const int32_t lives = ctx().store().getInt(keys::lives);
    const bool rose = lives_ && lives > *lives_;
    lives_ = lives;
    if (!rose) return;
    AudioSource* source = object().audio();
    if (!source) throw MissingReference("audio");
    source->playOneShot(clip);
}

TT_REGISTER_COMPONENT(LivesChime);

}  // namespace tt
