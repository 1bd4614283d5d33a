// Spins its object about its own y axis by a fixed angle per frame, so a flat
// image narrows and widens like a spinning coin.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class Rotate final : public Component {
public:
    static constexpr const char* kTypeName = "Rotate";
    static void describe(Fields<Rotate>&) {}

    static constexpr float kDegreesPerFrame = 0.8f;

    void update() override;
};

}  // namespace tt
