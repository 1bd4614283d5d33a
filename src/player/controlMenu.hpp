// Rolls a decoration to and fro between walls until its second wall area stops it.
#pragma once

#include <cstdint>

#include "platform/Fields.hpp"

namespace tt {

class controlMenu final : public Component {
public:
    static constexpr const char* kTypeName = "controlMenu";
    static void describe(Fields<controlMenu>& f) {
        f.field("angle", &controlMenu::angle).field("speed", &controlMenu::speed);
    }

    float angle = 0;    // degrees per frame, positive turns clockwise
    float speed = 0;    // distance along x per frame
    int32_t count = 1;  // 2 once the first "wall" area has been met

    void update() override;
    void onCollisionEnter(Object& other) override;
    void onTriggerEnter(Object& other) override;
};

}  // namespace tt
