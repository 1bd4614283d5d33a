// A puff of dust that swells and fades out; shown where the character takes
// off or lands. Drawing only: it has no body. The character keeps a few and
// plays them again rather than making and removing one per jump.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class DustPuff final : public Component {
public:
    static constexpr const char* kTypeName = "DustPuff";
    static void describe(Fields<DustPuff>& f) { f.field("life", &DustPuff::life); }

    float life = 0.35f;  // seconds from appearing to gone

    void awake() override;
    void update() override;
    // Shows the puff from the start at `size` (its scale at full life).
    void play(Vec2 size);
    bool playing() const { return age_ < life; }

private:
    float age_ = 1e9f;  // not playing until asked
    Vec2 size_{1, 1};
    uint8_t alpha_ = 255;
};

}  // namespace tt
