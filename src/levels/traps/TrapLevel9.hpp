// Trap director of level 9: springs traps, enemies and stones as the
// character enters its zones, each zone once.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class TrapLevel9 final : public Component {
public:
    static constexpr const char* kTypeName = "TrapLevel9";
    static void describe(Fields<TrapLevel9>& f) {
        f.field("trap1", &TrapLevel9::trap1)
            .field("trap2", &TrapLevel9::trap2)
            .field("trap3", &TrapLevel9::trap3)
            .field("trap5", &TrapLevel9::trap5)
            .field("enemy1", &TrapLevel9::enemy1)
            .field("enemy2", &TrapLevel9::enemy2)
            .field("stone1", &TrapLevel9::stone1)
            .field("stone2", &TrapLevel9::stone2);
    }

    Ref<Object> trap1, trap2, trap3, trap5;
    Ref<Object> enemy1, enemy2, stone1, stone2;

    void onTriggerEnter(Object& other) override;
};

}  // namespace tt
