// The window presents a frame only when it differs from the last one drawn:
// a still scene, even with a banner on it, costs no drawing.
#include "engine/render/DrawList.hpp"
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

// Drawing only around what changed gives the picture a full redraw gives,
// whatever moved, turned or changed colour, and at any window size.
TEST_F(RedrawTest, PartialRedrawMatchesAFullOne) {
    load("world");
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1000, 700}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        OffscreenTarget kept(w, h);
        ASSERT_TRUE(kept.ok()) << kept.error();
        auto renderer = frontend_->makeRenderer(kept.renderer());
        renderer->build(engine_->scene(), frontend_->canvas(), frontend_->overlays());
        renderer->draw();

        obj("Red").setLocalPosition({4.37f, 2.81f, 0});
        obj("Turned").setLocalRotation({0, 0, 123});
        obj("Tinted").sprite()->setColor({255, 0, 0, 128});
        ASSERT_TRUE(renderer->build(engine_->scene(), frontend_->canvas(), frontend_->overlays()));
        std::vector<ui::Rect> areas;
        ASSERT_TRUE(renderer->frame().changedAreas(renderer->drawnFrame(), areas)) << "small changes";
        EXPECT_EQ(areas.size(), 3u) << "the turned, the moved and the tinted image";
        renderer->draw(true);

        OffscreenTarget fresh(w, h);
        auto full = frontend_->makeRenderer(fresh.renderer());
        // Pixels of the partly redrawn picture that a full redraw draws otherwise.
        auto differing = [&, w = w, h = h] {
            full->build(engine_->scene(), frontend_->canvas(), frontend_->overlays());
            full->draw();
            const Image a = imageOf(kept.surface()), b = imageOf(fresh.surface());
            int n = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) n += !near(pixel(a, x, y), pixel(b, x, y), 2);
            return n;
        };
        EXPECT_EQ(differing(), 0);

        obj("Red").setLocalPosition({3.21f, 3.4f, 0});
        ASSERT_TRUE(renderer->build(engine_->scene(), frontend_->canvas(), frontend_->overlays()));
        ASSERT_TRUE(renderer->frame().changedAreas(renderer->drawnFrame(), areas));
        renderer->draw(true);
        EXPECT_EQ(differing(), 0) << "after a second move";

        obj("Red").setLocalPosition({4, 3, 0});
        obj("Turned").setLocalRotation({0, 0, 90});
        obj("Tinted").sprite()->setColor({0, 0, 255, 255});
    }
}

// A changed frame covering most of the canvas is drawn whole.
TEST_F(RedrawTest, LargeChangesAreDrawnWhole) {
    DrawList before, after;
    before.fill({0, 0, 100, 100}, Color{255, 0, 0, 255});
    after.fill({0, 0, 1280, 700}, Color{255, 0, 0, 255});
    std::vector<ui::Rect> areas;
    EXPECT_FALSE(after.changedAreas(before, areas));
    after.clear();
    after.fill({0, 0, 100, 100}, Color{255, 0, 0, 255});
    after.fill({0, 0, 100, 100}, Color{255, 0, 0, 255});
    EXPECT_FALSE(after.changedAreas(before, areas)) << "lists that do not line up";
    EXPECT_TRUE(before.changedAreas(before, areas));
    EXPECT_TRUE(areas.empty());
}

}  // namespace
}  // namespace tt::test
