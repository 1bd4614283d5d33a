// Trap director of level 3: springs the level's hidden traps and lets the
// "troll1" body tumble once the character has hit it.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class TrapLevel3 final : public Component {
public:
    static constexpr const char* kTypeName = "TrapLevel3";
    static void describe(Fields<TrapLevel3>& f) {
        f.field("trap1", &TrapLevel3::trap1)
            .field("trap12", &TrapLevel3::trap12)
            .field("trap2", &TrapLevel3::trap2)
            .field("troll1", &TrapLevel3::troll1)
            .field("troll21", &TrapLevel3::troll21);
    }

    Ref<Object> trap1, trap12, trap2;
    Ref<Object> troll1;  // kept for the scene; the rule acts on the body that was hit
    Ref<Object> troll21;

    void onTriggerEnter(Object& other) override;
    void onCollisionEnter(Object& other) override;
};

}  // namespace tt
