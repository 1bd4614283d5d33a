// A sprite renderer with no drawing behind it: it only remembers the last
// sprite it was given, for tests that check what an animation or a loader set.
#pragma once

#include "platform/Presentation.hpp"

namespace tt::test {

class TestSprite final : public SpriteRenderer {
public:
    using SpriteRenderer::SpriteRenderer;
    int sortingOrder() const override { return 0; }
    void setSortingOrder(int) override {}
    bool flipX() const override { return false; }
    void setFlipX(bool) override {}
    Color color() const override { return {}; }
    void setColor(Color) override {}
    const SpriteAsset& sprite() const override { return sprite_; }
    void setSprite(const SpriteAsset& s) override { sprite_ = s; }

private:
    SpriteAsset sprite_;
};

}  // namespace tt::test
