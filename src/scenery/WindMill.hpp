// Turns a wind mill about the z axis at a steady rate in game time.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class WindMill final : public Component {
public:
    static constexpr const char* kTypeName = "WindMill";
    static void describe(Fields<WindMill>&) {}

    static constexpr float kDegreesPerSecond = 100;

    void fixedUpdate() override;
};

}  // namespace tt
