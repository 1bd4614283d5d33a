// An empty marker component kept so that scenes placing it still load; the
// language switch itself is made by the LoadScence buttons.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class ChangeLanguege final : public Component {
public:
    static constexpr const char* kTypeName = "ChangeLanguege";
    static void describe(Fields<ChangeLanguege>&) {}
};

}  // namespace tt
