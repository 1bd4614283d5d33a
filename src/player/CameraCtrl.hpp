// Moves the camera smoothly toward the character each physics step, inside optional limits.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class CameraCtrl final : public Component {
public:
    static constexpr const char* kTypeName = "CameraCtrl";
    static void describe(Fields<CameraCtrl>& f);

    Ref<Object> player;
    Vec3 vt;
    float smoothTime = 0.15f;
    bool YMax = false;
    float YMaxValue = 0;
    bool YMin = false;
    float YMinValue = 0;
    bool XMax = false;
    float XMaxValue = 0;
    bool XMin = false;
    float XMinValue = 0;

    // One value held inside the limits that are switched on; with both on
    // the lower limit is tested first.
    static float limit(float value, bool useMin, float minValue, bool useMax, float maxValue);
    // One step of critically damped smoothing from `current` toward `target`
    // that never passes the target; updates `velocity`.
    static Vec3 smoothStep(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt);

    void fixedUpdate() override;
};

}  // namespace tt
