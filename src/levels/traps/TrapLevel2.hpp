// Trap director of level 2: springs the level's hidden traps as the character
// enters its zones.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class TrapLevel2 final : public Component {
public:
    static constexpr const char* kTypeName = "TrapLevel2";
    static void describe(Fields<TrapLevel2>& f) {
        f.field("wood", &TrapLevel2::wood)
            .field("woodlock", &TrapLevel2::woodlock)
            .field("troll2", &TrapLevel2::troll2)
            .field("troll3", &TrapLevel2::troll3)
            .field("Activebox", &TrapLevel2::Activebox)
            .field("destroybox", &TrapLevel2::destroybox)
            .field("trap1", &TrapLevel2::trap1)
            .field("trap2", &TrapLevel2::trap2)
            .field("trap3", &TrapLevel2::trap3)
            .field("trap4", &TrapLevel2::trap4);
    }

    Ref<Object> wood, woodlock, troll2, troll3, Activebox, destroybox, trap1, trap2;
    Ref<Object> trap3, trap4;  // kept for the scenes; no rule uses them

    void onTriggerEnter(Object& other) override;
};

}  // namespace tt
