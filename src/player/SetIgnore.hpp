// Lets its object's collider pass through the colliders of listed objects.
#pragma once

#include <vector>

#include "platform/Fields.hpp"

namespace tt {

class SetIgnore final : public Component {
public:
    static constexpr const char* kTypeName = "SetIgnore";
    static void describe(Fields<SetIgnore>& f) { f.field("exceptions", &SetIgnore::exceptions); }

    std::vector<Ref<Object>> exceptions;

    void start() override;
};

}  // namespace tt
