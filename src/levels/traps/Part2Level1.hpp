// Level script of the second chapter's first level: sets off a touched mine
// and freezes the character at a blast, shows `go1`/`go2` only while the
// character stands in the zone of the same name, and springs the bombs behind
// two bumper bodies.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class Part2Level1 final : public Component {
public:
    static constexpr const char* kTypeName = "Part2Level1";
    static void describe(Fields<Part2Level1>& f) {
        f.field("trapboom1", &Part2Level1::trapboom1)
            .field("go1", &Part2Level1::go1)
            .field("trapboom2", &Part2Level1::trapboom2)
            .field("go2", &Part2Level1::go2);
    }

    Ref<Object> trapboom1, go1, trapboom2, go2;

    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void onCollisionEnter(Object& other) override;
};

}  // namespace tt
