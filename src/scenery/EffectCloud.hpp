// A spawner that sends one of two clouds at random intervals, at a random
// height, and a bird every 20 seconds at a fixed height.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class EffectCloud final : public Component {
public:
    static constexpr const char* kTypeName = "EffectCloud";
    static void describe(Fields<EffectCloud>& f) {
        f.field("cloud1", &EffectCloud::cloud1)
            .field("cloud2", &EffectCloud::cloud2)
            .field("bird", &EffectCloud::bird)
            .field("minTime", &EffectCloud::minTime)
            .field("maxTime", &EffectCloud::maxTime);
        f.op("UpdateBoomTime", &EffectCloud::UpdateBoomTime).op("UpdateBirdTime", &EffectCloud::UpdateBirdTime);
    }

    static constexpr float kBirdInterval = 20;
    static constexpr float kBirdHeight = 3.1f;  // above the spawner

    Template cloud1, cloud2, bird;
    float minTime = 3;  // seconds between clouds, drawn anew after each cloud
    float maxTime = 7;

    void update() override;

private:
    void ThrowCloud1();
    void ThrowCloud2();
    void throwCloud(const Template& cloud);
    void BirdFly();
    // Restart a timer without placing anything; for animation events only.
    void UpdateBoomTime();
    void UpdateBirdTime();

    // Both cloud values start at 0, so the first cloud comes on the first frame.
    float cloudTime = 0;
    double lastCloudTime = 0;
    double lastBirdTime = 0;
    int i = 0;  // the last draw: 0 chose cloud1, 1 chose cloud2
};

}  // namespace tt
