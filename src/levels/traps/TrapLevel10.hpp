// Trap director of level 10, the chapter's last level: springs traps and
// enemies, and drops a piece of the way from under the character.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class TrapLevel10 final : public Component {
public:
    static constexpr const char* kTypeName = "TrapLevel10";
    static void describe(Fields<TrapLevel10>& f) {
        f.field("trap1", &TrapLevel10::trap1)
            .field("trap2", &TrapLevel10::trap2)
            .field("enemytrap2", &TrapLevel10::enemytrap2)
            .field("enemytrap22", &TrapLevel10::enemytrap22)
            .field("e1", &TrapLevel10::e1)
            .field("e2", &TrapLevel10::e2)
            .field("e3", &TrapLevel10::e3)
            .field("n1", &TrapLevel10::n1)
            .field("trap3", &TrapLevel10::trap3)
            .field("trap31", &TrapLevel10::trap31)
            .field("trap4", &TrapLevel10::trap4)
            .field("help", &TrapLevel10::help);
    }

    Ref<Object> trap1, trap2, enemytrap2, enemytrap22;
    Ref<Object> e1, e2, e3, n1, trap3, trap31;
    Ref<Object> trap4;  // a body that falls when "secret3" or "secret4" is entered
    Ref<Object> help;

    void onTriggerEnter(Object& other) override;
};

}  // namespace tt
