// The sprite renderer of a world object: an image drawn at the object's pose.
#pragma once

#include <optional>

#include "platform/Presentation.hpp"

namespace tt {

struct SpriteStyle {
    int order = 0;                    // lower is drawn first
    bool flipX = false;
    Color color{255, 255, 255, 255};  // tint and alpha
    std::optional<Vec2> size;         // world units; default: pixels / 64
};

class SpritePart final : public SpriteRenderer {
public:
    SpritePart(Object& owner, SpriteAsset sprite, SpriteStyle style)
        : SpriteRenderer(owner), sprite_(std::move(sprite)), style_(style) {}

    int sortingOrder() const override { return style_.order; }
    void setSortingOrder(int order) override { style_.order = order; }
    bool flipX() const override { return style_.flipX; }
    void setFlipX(bool flip) override { style_.flipX = flip; }
    Color color() const override { return style_.color; }
    void setColor(Color c) override { style_.color = c; }
    const SpriteAsset& sprite() const override { return sprite_; }
    void setSprite(const SpriteAsset& sprite) override { sprite_ = sprite; }
    const std::optional<Vec2>& size() const { return style_.size; }

private:
    SpriteAsset sprite_;
    SpriteStyle style_;
};

}  // namespace tt
