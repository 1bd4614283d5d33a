// What the player sees of a jump, drawn only: the character stretches as it
// rises or falls fast and squashes for a moment when it lands, and a puff of
// dust marks each take-off and landing. The body, its collider and every
// rule stay as they are: only the drawing scale changes, and the puffs have
// no body.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class PlayerManager;

class JumpFeel final : public Component {
public:
    static constexpr const char* kTypeName = "JumpFeel";
    static void describe(Fields<JumpFeel>& f) { f.field("dust", &JumpFeel::dust); }

    Template dust;  // the puff left at the feet; none: no puffs

    static constexpr float kFeet = 0.42f;          // below the origin, where puffs appear
    static constexpr float kStretch = 0.2f;       // taller at full vertical speed
    static constexpr float kSquash = 0.22f;        // shorter at the moment of landing
    static constexpr float kSquashTime = 0.14f;    // seconds the landing squash lasts
    static constexpr float kLandingSpeed = 3.0f;   // falls slower than this land softly

    void start() override;
    void update() override;

    // Drawing scale for a vertical speed in the air, or `squash` (1 at the
    // moment of landing, 0 when over) on the ground. Keeps the area about the same.
    static Vec2 lookFor(float verticalSpeed, bool grounded, float squash);

private:
    void puff(Vec3 at, float width);

    static constexpr int kPuffs = 3;  // a take-off and a landing can overlap
    Ref<Object> puffs_[kPuffs];
    PlayerManager* player_ = nullptr;  // on the same object
    int nextPuff_ = 0;

    bool wasGrounded_ = true;
    float fallSpeed_ = 0;  // fastest fall of the current time in the air
    float squash_ = 0;
    // Where the feet last stood: the body has left the ground by two units
    // when the jump is noticed, and the take-off puff belongs down there.
    Vec3 lastStand_{};
};

}  // namespace tt
