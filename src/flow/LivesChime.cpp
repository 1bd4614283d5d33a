#include "flow/LivesChime.hpp"

#include "flow/SoundCue.hpp"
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
    playOwnSound(object(), clip);
}

TT_REGISTER_COMPONENT(LivesChime);

}  // namespace tt
