#include "flow/MuteAudio.hpp"

#include "platform/Presentation.hpp"
#include "platform/Store.hpp"
#include "state/Keys.hpp"

namespace tt {

// Only 1 and 0 mean something; any other stored value keeps the switch as it is.
void MuteAudio::start() {
    Store& store = ctx().store();
    if (store.getInt(keys::audioMute) == 1) ctx().audio().setPaused(true);
    if (store.getInt(keys::audioMute) == 0) ctx().audio().setPaused(false);
}

void MuteAudio::update() {
    const bool muted = ctx().audio().paused();
    if (shown_ == muted) return;
    audioMute->setSprite(muted ? mute2 : mute1);
    ctx().store().setInt(keys::audioMute, muted ? 1 : 0);
    shown_ = muted;
}

void MuteAudio::MuteAudio1() {
    Audio& audio = ctx().audio();
    audio.setPaused(!audio.paused());
}

TT_REGISTER_COMPONENT(MuteAudio);

}  // namespace tt
