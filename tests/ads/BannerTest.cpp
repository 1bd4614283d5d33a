// The banner component: size and place, replacing and destroying its view,
// and a click on the banner.
#include "ads/AdsFixture.hpp"
#include "ads/MyBannerAdsScript.hpp"

namespace tt::test {
namespace {

using Lines = std::vector<std::string>;

// Boots anew for each scene, so the banner list holds only that scene's view. The view exists as
// soon as the scene is loaded, but is drawn only after its advert arrives.
TEST_F(AdsTest, IsHomeChoosesTheBannersSizeAndPlace) {
    struct Case {
        const char* scene;
        AdSize size;
        AdPosition position;
        CanvasRect rect;  // 1.5 canvas pixels per point
    };
    // The canvas is 1280 by 720. The home banner is 320 * 1.5 = 480 wide and 50 * 1.5 = 75 high,
    // so its top is at 720 - 75 = 645. The other is 1092 wide and centred, at (1280 - 1092) / 2 =
    // 94.
    for (const Case& c : {Case{"bannerHome", {320, 50}, AdPosition::BottomLeft, {0, 645, 480, 75}},
                          Case{"banner", {728, 90}, AdPosition::Bottom, {94, 585, 1092, 135}}}) {
        SCOPED_TRACE(c.scene);
        boot();
        load(c.scene);
        ASSERT_EQ(net().banners().size(), 1u);
        EXPECT_FALSE(net().banners()[0].drawn()) << "nothing shows before the advert has loaded";
        // One frame more than the 30 that the half-second latency takes.
        frames(31);
        auto b = net().banners().at(0);
        EXPECT_EQ(b.unitId, "house/banner");
        EXPECT_EQ(b.size, c.size);
        EXPECT_EQ(b.position, c.position);
        EXPECT_EQ(b.rect.x, c.rect.x);
        EXPECT_EQ(b.rect.y, c.rect.y);
        EXPECT_EQ(b.rect.w, c.rect.w);
        EXPECT_EQ(b.rect.h, c.rect.h);
        EXPECT_TRUE(b.drawn()) << "shown by the package once loaded";
    }
}

TEST_F(AdsTest, CreateBannerViewReplacesTheViewAndDropsItsPendingLoad) {
    boot();
    load("banner");
    auto& banner = component<MyBannerAdsScript>("Banner");
    // Far short of the latency, so the first load is still pending when the view is replaced.
    frames(2);
    mark();
    banner.CreateBannerView();
    // The creation line comes first because the old view is destroyed from within
    // CreateBannerView.
    EXPECT_EQ(logged(), (Lines{"info: Creating banner view", "info: Destroying banner ad."}));
    // Long enough for the old load to have reported, had it survived.
    frames(40);
    EXPECT_EQ(logged().size(), 2u) << "the old view's load reports nothing";
    ASSERT_EQ(net().banners().size(), 1u);
    EXPECT_FALSE(net().banners()[0].loaded) << "the new view is empty";

    mark();
    banner.LoadAd();
    frames(35);
    // "Banner close." belongs to a normal fill here; nothing has closed the view.
    EXPECT_EQ(logged(), (Lines{"info: Loading banner ad.",
                               "info: Banner view loaded an ad with response : " + response(1),
                               "info: Banner view recorded an impression.", "info: Banner close."}))
        << "the new view is reused and its handlers are attached";
    // The count belongs to the view, so the replaced view's request is not in it.
    EXPECT_EQ(net().banners()[0].loadsRequested, 1);
}

TEST_F(AdsTest, DestroyAdRemovesTheViewAndTheNextLoadCreatesOne) {
    boot();
    load("banner");
    frames(31);
    auto& banner = component<MyBannerAdsScript>("Banner");
    mark();
    banner.DestroyAd();
    EXPECT_EQ(banner.bannerView(), nullptr);
    EXPECT_TRUE(net().banners().empty());
    banner.DestroyAd();
    EXPECT_EQ(logged(), Lines{"info: Destroying banner ad."}) << "a second DestroyAd logs nothing";
    mark();
    banner.LoadAd();
    // With no view held, LoadAd makes one before loading, unlike the reuse in the test above.
    EXPECT_EQ(logged(), (Lines{"info: Creating banner view", "info: Loading banner ad."}));
    EXPECT_EQ(net().banners().size(), 1u);
}

TEST_F(AdsTest, ClickingTheBannerOpensAndClosesItsLandingPage) {
    boot();
    load("bannerHome");
    frames(32);
    const CanvasRect r = net().banners().at(0).rect;
    mark();
    // pointerDown tells whether the network took the press; a refused one is left to the game.
    EXPECT_FALSE(net().pointerDown(r.x + r.w + 10, r.y + r.h / 2)) << "beside the banner is the game's";
    EXPECT_TRUE(net().pointerDown(r.x + r.w / 2, r.y + r.h / 2));
    EXPECT_TRUE(net().capturesInput());
    // Click and open events are queued and reach the component's log on the next frame; the close
    // event needs the later frame in the same way.
    frames(1);
    EXPECT_TRUE(net().tapButton("adClose"));
    EXPECT_FALSE(net().capturesInput());
    frames(1);
    EXPECT_EQ(logged(), (Lines{"info: Banner view was clicked.", "info: Banner view full screen content opened.",
                               "info: Banner view full screen content closed."}));
}

}  // namespace
}  // namespace tt::test
