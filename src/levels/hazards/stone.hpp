// A falling stone that publishes its speed and the height it falls from, which
// the player controller uses to tell a crushing stone from a resting one.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class stone final : public Component {
public:
    static constexpr const char* kTypeName = "stone";
    static void describe(Fields<stone>&) {}

    float velocityStone = 0;  // speed of the body in the latest physics step
    float ystone = 0;         // height at the last physics step it was falling

    void fixedUpdate() override;
};

}  // namespace tt
