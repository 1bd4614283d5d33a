// A sound a button makes by itself: buttons that leave their screen are heard
// through the next screen's own cue (`onPressedArrival`), the ones that stay
// (language, sound switch) call `Play` after their action.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

// Plays `clip` once through the object's own audio source; an object without
// one is a missing reference ("audio"), as for any unset designer value.
void playOwnSound(Object& object, const AudioClip& clip);

class SoundCue final : public Component {
public:
    static constexpr const char* kTypeName = "SoundCue";
    static void describe(Fields<SoundCue>& f) {
        f.field("clip", &SoundCue::clip).field("onPressedArrival", &SoundCue::onPressedArrival);
        f.op("Play", &SoundCue::Play);
    }

    AudioClip clip;
    // Also plays as the screen starts when a press brought the player here:
    // the press's own click went with the screen it left. A screen reached
    // at start-up or by the game (the last death) starts without a click.
    bool onPressedArrival = false;

    void start() override;

    // Plays `clip` once through the object's audio source. Called after the
    // sound switch, so the press that mutes is silent and the press that
    // unmutes is heard.
    void Play();
};

}  // namespace tt
