// Trap director of level 1: shows the language variant of a sign, springs the
// level's hidden traps and kills the character at "trapBoom".
#pragma once

#include "platform/Fields.hpp"
#include "platform/ShowsLanguage.hpp"

namespace tt {

class TrapLevel1 final : public Component, public ShowsLanguage {
public:
    static constexpr const char* kTypeName = "TrapLevel1";
    static void describe(Fields<TrapLevel1>& f) {
        f.field("trapblock", &TrapLevel1::trapblock)
            .field("block", &TrapLevel1::block)
            .field("wood", &TrapLevel1::wood)
            .field("wood2", &TrapLevel1::wood2)
            .field("trap2", &TrapLevel1::trap2)
            .field("trap333", &TrapLevel1::trap333)
            .field("kTrap", &TrapLevel1::kTrap)
            .field("ukTrap", &TrapLevel1::ukTrap);
    }

    Ref<Animator> an;  // the character's own, taken at start
    Ref<Object> trapblock, block, wood, wood2, trap2, trap333;
    Ref<Object> kTrap, ukTrap;  // Korean and English variants of one object

    void start() override;
    // The hint in the stored language.
    void showLanguage() override;
    void onTriggerEnter(Object& other) override;
    void onCollisionEnter(Object& other) override;
};

}  // namespace tt
