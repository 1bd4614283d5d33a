// A stompable box that hops along the ground by forces and turns back at the
// first ground contact after meeting an obstacle.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class RollBox1 final : public Component {
public:
    static constexpr const char* kTypeName = "RollBox1";
    static void describe(Fields<RollBox1>& f) {
        f.field("deadPoint", &RollBox1::deadPoint);
        f.op("stopdie", &RollBox1::stopdie).op("die", &RollBox1::die);
    }

    float speed = 0;      // horizontal push; its sign is the direction (3 from start)
    float test = 0;       // 1: an obstacle was met, turn at the next ground contact
    Template deadPoint;   // stomp marker template
    Ref<Object> g;        // own live marker
    bool kt = true;       // marker live, not yet stomped

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(Object& other) override;
    void onTriggerEnter(Object& other) override;

    // Animation events of the stomped animation.
    void stopdie();
    void die();
};

}  // namespace tt
