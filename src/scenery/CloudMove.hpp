// A drifting cloud: moves sideways by a fixed step per frame and goes away 15
// seconds after it first moved; stands still while the game is paused.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class CloudMove final : public Component {
public:
    static constexpr const char* kTypeName = "CloudMove";
    static void describe(Fields<CloudMove>& f) { f.field("speed", &CloudMove::speed); }

    static constexpr float kLifetime = 15;

    float speed = 0;  // along its own x axis, per frame (not per second)

    void update() override;

private:
    bool removalAsked_ = false;
};

}  // namespace tt
