// Level script of the second chapter's second level: sets off a touched mine
// and freezes the character at a blast, shows `go1` only while the character
// stands in the zone "go1", and swaps the planks `wood2` for `wood1` when the
// crate "box1" is bumped.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class Part2Level2 final : public Component {
public:
    static constexpr const char* kTypeName = "Part2Level2";
    static void describe(Fields<Part2Level2>& f) {
        f.field("wood1", &Part2Level2::wood1).field("wood2", &Part2Level2::wood2).field("go1", &Part2Level2::go1);
    }

    Ref<Object> wood1, wood2, go1;

    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void onCollisionEnter(Object& other) override;
};

}  // namespace tt
