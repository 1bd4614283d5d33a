// Trap director of level 4: springs the level's hidden traps as the character
// enters its zones.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class TrapLevel4 final : public Component {
public:
    static constexpr const char* kTypeName = "TrapLevel4";
    static void describe(Fields<TrapLevel4>& f) {
        f.field("trap1", &TrapLevel4::trap1)
            .field("trap12", &TrapLevel4::trap12)
            .field("trap3", &TrapLevel4::trap3)
            .field("trap4", &TrapLevel4::trap4);
    }

    Ref<Object> trap1, trap12, trap3, trap4;

    void onTriggerEnter(Object& other) override;
};

}  // namespace tt
