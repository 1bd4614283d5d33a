// A help label naming the key bound to an action ("Jump: ↑"), so that the
// help stays true after the keys are changed in the settings.
#pragma once

#include <string>

#include "platform/Fields.hpp"

namespace tt {

class KeyHint final : public Component {
public:
    static constexpr const char* kTypeName = "KeyHint";
    static void describe(Fields<KeyHint>& f) {
        f.field("action", &KeyHint::action).field("label", &KeyHint::label);
    }

    std::string action = "Jump";  // Left, Right, Jump or Pause
    std::string label;            // put before the key: "Jump: "

    void start() override;
    // Runs only while the help is open, so a key changed meanwhile shows.
    void update() override { show(); }

private:
    void show();
};

}  // namespace tt
