// A one-shot help zone: the first object named "Trap1" to arrive shows a hint
// object and the zone goes away.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class helplv3 final : public Component {
public:
    static constexpr const char* kTypeName = "helplv3";
    static void describe(Fields<helplv3>& f) { f.field("helplv31", &helplv3::helplv31); }

    Ref<Object> helplv31;  // shown when "Trap1" arrives

    void onTriggerEnter(Object& other) override;
};

}  // namespace tt
