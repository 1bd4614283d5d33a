// Turns a wheel about the z axis by a fixed angle per physics step; stands
// still while the game is paused.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class wheel final : public Component {
public:
    static constexpr const char* kTypeName = "wheel";
    static void describe(Fields<wheel>& f) { f.field("angle", &wheel::angle); }

    float angle = 0;  // degrees taken off the z rotation per physics step

    void fixedUpdate() override;
};

}  // namespace tt
