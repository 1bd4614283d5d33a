// Moves its object to layer 8 for good once the object has turned clockwise.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class fixjump final : public Component {
public:
    static constexpr const char* kTypeName = "fixjump";
    static void describe(Fields<fixjump>&) {}

    // The z component of a rotation given as Euler degrees, as a unit quaternion.
    static float quaternionZ(Vec3 eulerDegrees);

    void update() override;
};

}  // namespace tt
