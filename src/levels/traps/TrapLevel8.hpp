// Trap director of level 8: springs the level's hidden traps as the character
// enters its zones; two zones take a piece of the way away instead.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class TrapLevel8 final : public Component {
public:
    static constexpr const char* kTypeName = "TrapLevel8";
    static void describe(Fields<TrapLevel8>& f) {
        f.field("trap81", &TrapLevel8::trap81)
            .field("trap811", &TrapLevel8::trap811)
            .field("trap82", &TrapLevel8::trap82)
            .field("trap83", &TrapLevel8::trap83)
            .field("trap84", &TrapLevel8::trap84)
            .field("trap841", &TrapLevel8::trap841)
            .field("trap842", &TrapLevel8::trap842)
            .field("trap843", &TrapLevel8::trap843)
            .field("trap85", &TrapLevel8::trap85)
            .field("trap86", &TrapLevel8::trap86)
            .field("trap861", &TrapLevel8::trap861)
            .field("trap87", &TrapLevel8::trap87)
            .field("trap881", &TrapLevel8::trap881)
            .field("trap882", &TrapLevel8::trap882)
            .field("trap883", &TrapLevel8::trap883)
            .field("trap884", &TrapLevel8::trap884)
            .field("trap885", &TrapLevel8::trap885)
            .field("trap886", &TrapLevel8::trap886);
    }

    Ref<Object> trap81, trap811, trap82, trap83;
    Ref<Object> trap84, trap841, trap842, trap843;
    Ref<Object> trap85;  // switched off by zone "5"
    Ref<Object> trap86;
    Ref<Object> trap861;  // switched off by zone "6a"
    Ref<Object> trap87;
    Ref<Object> trap881, trap882, trap883, trap884, trap885, trap886;

    void onTriggerEnter(Object& other) override;
};

}  // namespace tt
