// A spawner that sends a bird every 20 seconds of game clock, at a random
// height from its own up to 3.6 above it.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class EffectBird final : public Component {
public:
    static constexpr const char* kTypeName = "EffectBird";
    static void describe(Fields<EffectBird>& f) {
        f.field("bird", &EffectBird::bird);
        f.op("UpdateBirdTime", &EffectBird::UpdateBirdTime);
    }

    static constexpr float kBirdInterval = 20;

    Template bird;

    void update() override;

private:
    void BirdFly();
    // Restarts the bird timer without a bird; for animation events only.
    void UpdateBirdTime();

    // The game clock counts from the app's start, so a scene entered late
    // sends its first bird at once.
    double lastBirdTime = 0;
};

}  // namespace tt
