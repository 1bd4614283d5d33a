// Turns one object by a sixteenth of another object's turning, kept within 0° to 45°.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class ControlBase final : public Component {
public:
    static constexpr const char* kTypeName = "ControlBase";
    static void describe(Fields<ControlBase>& f) {
        f.field("wheel", &ControlBase::wheel).field("controled", &ControlBase::controled);
    }

    static constexpr float minAngle = 0;
    static constexpr float maxAngle = 45;
    // Degrees of the driving object per degree of the driven one.
    static constexpr float exchangeAngle = 16;

    Ref<Object> wheel;
    Ref<Object> controled;
    float lastPosition = 0;

    // An angle in (-360, 360) brought into (-180, 180].
    static float clampAngle(float angle);

    void fixedUpdate() override;
};

}  // namespace tt
