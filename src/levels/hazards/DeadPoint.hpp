// The stomp marker above a stompable hazard: the character landing in it is
// bounced upwards and the marker turns solid, which tells its hazard.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class DeadPoint final : public Component {
public:
    static constexpr const char* kTypeName = "DeadPoint";
    static void describe(Fields<DeadPoint>&) {}

    // Upward bounce given to the character, as a force for one physics step.
    static constexpr float kBounceForce = 250;

    void onTriggerEnter(Object& other) override;
};

}  // namespace tt
