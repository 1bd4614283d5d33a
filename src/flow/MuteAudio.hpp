// The sound switch: restores the stored global audio pause, shows its state on
// the sound button and stores every change, whoever made it.
#pragma once

#include <optional>

#include "platform/Fields.hpp"

namespace tt {

class MuteAudio final : public Component {
public:
    static constexpr const char* kTypeName = "MuteAudio";
    static void describe(Fields<MuteAudio>& f) {
        f.field("audioMute", &MuteAudio::audioMute)
            .field("mute1", &MuteAudio::mute1)
            .field("mute2", &MuteAudio::mute2);
        f.op("MuteAudio1", &MuteAudio::MuteAudio1);
    }

    Ref<UiImage> audioMute;  // the sound button
    SpriteAsset mute1;       // shown while sound is on
    SpriteAsset mute2;       // shown while the global audio pause is on

    void start() override;
    void update() override;

    void MuteAudio1();

private:
    std::optional<bool> shown_;  // the state on the button and in the store
};

}  // namespace tt
