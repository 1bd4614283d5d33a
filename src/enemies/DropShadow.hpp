// The ground shadow of something that falls onto the character (a bomb, a
// minion dropping in): a dark ellipse on the ground under it that grows and
// darkens as it comes down, so the spot it will hit can be read and left in
// time. Draw-only: the shadow is an object of its own with a sprite and
// nothing else, so play is the same with or without it.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class DropShadow final : public Component {
public:
    static constexpr const char* kTypeName = "DropShadow";
    static void describe(Fields<DropShadow>& f) {
        f.field("shadow", &DropShadow::shadow)
            .field("width", &DropShadow::width)
            .field("farHeight", &DropShadow::farHeight)
            .field("farScale", &DropShadow::farScale)
            .field("landedHeight", &DropShadow::landedHeight)
            .field("darkest", &DropShadow::darkest);
    }

    // The look: a sprite one unit wide at scale 1, whose own alpha should be
    // 0 so that nothing shows before it has been put on the ground.
    Template shadow;
    float width = 1;  // world units at the ground
    // From this height of the faller's underside over the ground on up, the
    // shadow is at its smallest (`farScale` of `width`) and faintest.
    float farHeight = 5;
    float farScale = 0.5f;
    // Closer to the ground than this, the faller has landed: the shadow goes
    // for good (a minion's short hops afterwards cast none).
    float landedHeight = 0.15f;
    int darkest = 200;  // the shadow's alpha at the ground

    ~DropShadow() override;
    void start() override;
    void update() override;

    // The shadow while it shows; the surface under the faller and how far
    // its underside is above it.
    Object* shown() const { return shown_.get(); }
    bool hasGround() const { return hasGround_; }
    float groundY() const { return groundY_; }
    float height() const { return object().position().y - underside_ - groundY_; }

private:
    void findGround(float x);
    void release();

    Ref<Object> shown_;
    bool done_ = false;
    float underside_ = 0;  // from the faller's origin down to its collider's bottom
    float queriedX_ = 0;
    float groundY_ = 0;
    bool hasGround_ = false;
    Color tint_;
};

}  // namespace tt
