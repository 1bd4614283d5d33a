// The window presents a frame only when it differs from the last one drawn:
// a still scene, even with a banner on it, costs no drawing.
#include "engine/render/Screenshot.hpp"
#include "ui/PresentationFixture.hpp"

namespace tt::test {
namespace {

class RedrawTest : public PresentationTest {};

TEST_F(RedrawTest, StillFramesAndBannersAreNotDrawnAgain) {
    load("ui");
    OffscreenTarget target(1280, 720);
    ASSERT_TRUE(target.ok()) << target.error();
    auto renderer = frontend_->makeRenderer(target.renderer());
    auto changed = [&] {
        frames(1);
        const bool c = renderer->build(engine_->scene(), frontend_->canvas(), frontend_->overlays());
        if (c) renderer->draw();
        return c;
    };
    EXPECT_TRUE(changed()) << "the first frame";
    EXPECT_FALSE(changed());

    AdNetwork& ads = engine_->adNetwork();
    auto banner = ads.createBannerView("house/banner", AdSize::banner(), AdPosition::Bottom);
    banner->load(AdRequest{});
    for (int i = 0; i < 40; ++i) ads.pump(Time::kFixedStep);  // past the load's latency
    ASSERT_FALSE(ads.banners().empty());
    ASSERT_TRUE(ads.banners().front().drawn());
    EXPECT_TRUE(changed()) << "a banner came";
    EXPECT_FALSE(changed()) << "a banner is a still picture";
    EXPECT_FALSE(changed());

    banner->hide();
    EXPECT_TRUE(changed()) << "a banner went";
    EXPECT_FALSE(changed());
}

}  // namespace
}  // namespace tt::test
