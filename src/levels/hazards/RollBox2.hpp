// A stompable box without motion of its own: it only carries its stomp marker.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class RollBox2 final : public Component {
public:
    static constexpr const char* kTypeName = "RollBox2";
    static void describe(Fields<RollBox2>& f) {
        f.field("deadPoint", &RollBox2::deadPoint);
        f.op("stopdie", &RollBox2::stopdie).op("die", &RollBox2::die);
    }

    Template deadPoint;   // stomp marker template
    Ref<Object> g;        // own live marker
    bool kt = true;       // marker live, not yet stomped

    void start() override;
    void fixedUpdate() override;

    // Animation events of the stomped animation.
    void stopdie();
    void die();
};

}  // namespace tt
