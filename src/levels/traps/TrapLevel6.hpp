// Trap director of level 6: springs the level's hidden traps as the character
// enters its zones, and drops the "trap1" bodies the character runs into.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class TrapLevel6 final : public Component {
public:
    static constexpr const char* kTypeName = "TrapLevel6";
    static void describe(Fields<TrapLevel6>& f) {
        f.field("enemy1", &TrapLevel6::enemy1)
            .field("enemy2", &TrapLevel6::enemy2)
            .field("enemy3", &TrapLevel6::enemy3)
            .field("enemy4", &TrapLevel6::enemy4)
            .field("enemy5", &TrapLevel6::enemy5)
            .field("enemy6", &TrapLevel6::enemy6)
            .field("stone1", &TrapLevel6::stone1)
            .field("stone2", &TrapLevel6::stone2)
            .field("stone3", &TrapLevel6::stone3)
            .field("trapboom123", &TrapLevel6::trapboom123)
            .field("trapHidden", &TrapLevel6::trapHidden)
            .field("trapshow", &TrapLevel6::trapshow);
    }

    Ref<Object> enemy1, enemy2, enemy3, enemy4, enemy5, enemy6;
    Ref<Object> stone1, stone2, stone3;
    Ref<Object> trapboom123, trapHidden, trapshow;

    void onTriggerEnter(Object& other) override;
    void onCollisionEnter(Object& other) override;
};

}  // namespace tt
