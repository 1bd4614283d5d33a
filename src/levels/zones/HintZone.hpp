// A zone over the stretch where a hint on the screen is read: once the
// character leaves it, the hint slides up off the top and is switched off,
// so it does not hang over the rest of the level.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class HintZone final : public Component {
public:
    static constexpr const char* kTypeName = "HintZone";
    static void describe(Fields<HintZone>& f) { f.field("hint", &HintZone::hint).field("slide", &HintZone::slide); }

    Ref<Object> hint;    // a user-interface element
    float slide = 0.5f;  // seconds it takes to leave the screen

    void onTriggerExit(Object& other) override;
    void update() override;

private:
    float gone_ = -1;  // seconds since the character left; negative until then
    float fromY_ = 0;  // the hint's offset when it started to leave
};

}  // namespace tt
