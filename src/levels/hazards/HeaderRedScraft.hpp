// A stompable hazard that hops along the ground by impulses and turns back at
// the first ground contact after meeting an obstacle.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class HeaderRedScraft final : public Component {
public:
    static constexpr const char* kTypeName = "HeaderRedScraft";
    static void describe(Fields<HeaderRedScraft>& f) {
        f.field("deadPoint", &HeaderRedScraft::deadPoint);
        f.op("stopdie", &HeaderRedScraft::stopdie).op("die", &HeaderRedScraft::die);
    }

    float speed = 0;      // horizontal impulse; its sign is the direction (0.4 from start)
    float high = 0;       // vertical impulse (0.5 from start)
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
