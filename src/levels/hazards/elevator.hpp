// A lift that climbs or sinks by a fixed step per physics step while turning,
// reverses at "limit" zones and keeps a companion object beside it.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class elevator final : public Component {
public:
    static constexpr const char* kTypeName = "elevator";
    static void describe(Fields<elevator>& f) {
        f.field("speed", &elevator::speed).field("angle", &elevator::angle).field("g", &elevator::g);
    }

    float speed = 1;   // vertical distance per physics step; the sign is the direction
    float angle = 2;   // degrees taken off the z rotation per physics step
    Ref<Object> g;     // companion kept 1.1 to the left

    void fixedUpdate() override;
    void onTriggerEnter(Object& other) override;
};

}  // namespace tt
