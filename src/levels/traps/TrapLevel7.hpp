// Trap director of level 7: springs the level's hidden traps and bombs as
// the character enters its zones.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class TrapLevel7 final : public Component {
public:
    static constexpr const char* kTypeName = "TrapLevel7";
    static void describe(Fields<TrapLevel7>& f) {
        f.field("random1", &TrapLevel7::random1)
            .field("trap1", &TrapLevel7::trap1)
            .field("help1", &TrapLevel7::help1)
            .field("trap2", &TrapLevel7::trap2)
            .field("trap3", &TrapLevel7::trap3)
            .field("boom1", &TrapLevel7::boom1)
            .field("boom2", &TrapLevel7::boom2)
            .field("boom3", &TrapLevel7::boom3)
            .field("boom4", &TrapLevel7::boom4)
            .field("help3", &TrapLevel7::help3)
            .field("help2", &TrapLevel7::help2);
    }

    Ref<Object> random1, trap1, help1, trap2, trap3;
    Ref<Object> boom1, boom2, boom3, boom4, help3, help2;

    void onTriggerEnter(Object& other) override;
};

}  // namespace tt
