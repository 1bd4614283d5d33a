// A marker that scenes place on their on-screen controls; it does nothing.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class CommonOnScreenControl final : public Component {
public:
    static constexpr const char* kTypeName = "CommonOnScreenControl";
    static void describe(Fields<CommonOnScreenControl>&) {}
};

}  // namespace tt
