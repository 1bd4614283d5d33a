// A kill zone for enemies, boxes, stones and vehicles; the character dies here
// through its own contact rules instead.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class LimitDie final : public Component {
public:
    static constexpr const char* kTypeName = "LimitDie";
    static void describe(Fields<LimitDie>&) {}

    static constexpr float kRemovalDelay = 0.2f;

    void onTriggerEnter(Object& other) override;
};

}  // namespace tt
