// Trap director of level 5: springs the level's hidden traps and help objects
// as the character enters its zones.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class TrapLevel5 final : public Component {
public:
    static constexpr const char* kTypeName = "TrapLevel5";
    static void describe(Fields<TrapLevel5>& f) {
        f.field("trap15", &TrapLevel5::trap15)
            .field("trap25", &TrapLevel5::trap25)
            .field("s2", &TrapLevel5::s2)
            .field("s3", &TrapLevel5::s3)
            .field("help1", &TrapLevel5::help1)
            .field("help2", &TrapLevel5::help2)
            .field("help3", &TrapLevel5::help3)
            .field("trap35a", &TrapLevel5::trap35a)
            .field("trap351a", &TrapLevel5::trap351a)
            .field("trap352a", &TrapLevel5::trap352a);
    }

    Ref<Object> trap15, trap25;
    Ref<Object> s2, s3;  // kept for the scene; the zones are matched by name
    Ref<Object> help1, help2, help3, trap35a, trap351a, trap352a;

    void onTriggerEnter(Object& other) override;
};

}  // namespace tt
