// Preloading by every advert component: the lines logged when the load
// starts and when it fills or fails, the latency, missing configuration, and
// results that arrive after the component is gone.
#include "ads/AdsFixture.hpp"
#include "ads/MyInterstitialAdsScript.hpp"

namespace tt::test {
namespace {

using Lines = std::vector<std::string>;

// One scene under one network behaviour. atStart is what loading the scene logs; afterLatency is
// what must follow it, with nothing between or after.
struct LoadCase {
    const char* scene;
    AdsOptions::Fill fill;
    Lines atStart;
    Lines afterLatency;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.scene << (c.fill == AdsOptions::Fill::Never ? ", failing" : ", filling");
}

// Adds the parameter to the shared fixture; each case boots its own engine, so response numbers
// start again at 1.
class LoadPaths : public AdsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadPaths, LogTheLoadThenItsResultAfterTheLatency) {
    const LoadCase& c = GetParam();
    AdsOptions o;
    o.fill = c.fill;
    boot(o);
    // Set before the scene loads, because the components start their loads during it and those
    // lines are part of the check.
    mark();
    load(c.scene);
    // Two frames short of the result, and the four below end two frames past it, so the check does
    // not hang on the exact frame.
    frames(28);  // the latency is 0.5 s: 30 frames
    EXPECT_EQ(logged(), c.atStart) << "nothing arrives before the latency";
    frames(4);
    Lines all = c.atStart;
    all.insert(all.end(), c.afterLatency.begin(), c.afterLatency.end());
    EXPECT_EQ(logged(), all);
}

// A banner needs a view before it can load, so both banner cases begin with these two lines in
// this order.
const std::string kBannerStart[] = {"info: Creating banner view", "info: Loading banner ad."};

// Lines are compared exactly, including the small "i" of the interstitial failure. The manager
// asks for its interstitial first, so with one counter for the network that advert gets response 1
// and the rewarded one response 2.
INSTANTIATE_TEST_SUITE_P(
    Ads, LoadPaths,
    ::testing::Values(
        LoadCase{"banner", AdsOptions::Fill::Always, {kBannerStart[0], kBannerStart[1]},
                 {"info: Banner view loaded an ad with response : " + response(1),
                  "info: Banner view recorded an impression.", "info: Banner close."}},
        LoadCase{"banner", AdsOptions::Fill::Never, {kBannerStart[0], kBannerStart[1]},
                 {"error: Banner view failed to load an ad with error : " + kNoFill}},
        LoadCase{"interstitial", AdsOptions::Fill::Always, {"info: Loading the interstitial ad."},
                 {"info: Interstitial ad loaded with response : " + response(1)}},
        LoadCase{"interstitial", AdsOptions::Fill::Never, {"info: Loading the interstitial ad."},
                 {"error: interstitial ad failed to load an ad with error : " + kNoFill}},
        LoadCase{"rewarded", AdsOptions::Fill::Always, {"info: Loading the rewarded ad."},
                 {"info: Rewarded ad loaded with response : " + response(1)}},
        LoadCase{"rewarded", AdsOptions::Fill::Never, {"info: Loading the rewarded ad."},
                 {"error: Rewarded ad failed to load an ad with error : " + kNoFill}},
        LoadCase{"manager", AdsOptions::Fill::Always,
                 {"info: Loading the interstitial ad.", "info: Loading the rewarded ad."},
                 {"info: Interstitial ad loaded with response : " + response(1),
                  "info: Rewarded ad loaded with response : " + response(2)}},
        LoadCase{"manager", AdsOptions::Fill::Never,
                 {"info: Loading the interstitial ad.", "info: Loading the rewarded ad."},
                 {"error: interstitial ad failed to load an ad with error : " + kNoFill,
                  "error: Rewarded ad failed to load an ad with error : " + kNoFill}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs each to
        // be unique, as in "bannerFills" and "bannerFails". A new scene name must keep to that.
        return std::string(info.param.scene) + (info.param.fill == AdsOptions::Fill::Always ? "Fills" : "Fails");
    });

TEST_F(AdsTest, LoadsUseTheConfiguredUnitAndFailWhenNoneIsConfigured) {
    boot();
    load("interstitial");
    frames(31);
    ASSERT_NE(component<MyInterstitialAdsScript>("Interstitial").heldAd(), nullptr);
    EXPECT_EQ(component<MyInterstitialAdsScript>("Interstitial").heldAd()->unitId(), "house/interstitial");

    // Boots a second engine on a folder without unit identifiers; the scene name and the component
    // stay the same.
    boot({}, 1, "fixtures/ads/unconfigured");
    mark();
    load("interstitial");
    frames(31);
    // A missing unit is reported like a failed fill, after the load line and through the same
    // error text, but with code 1 where no fill has code 3.
    EXPECT_EQ(logged(), (Lines{"info: Loading the interstitial ad.",
                               "error: interstitial ad failed to load an ad with error : "
                               R"({ "code": 1, "domain": "house", "message": "No advert unit identifier is configured." })"}));
    EXPECT_EQ(component<MyInterstitialAdsScript>("Interstitial").heldAd(), nullptr);
}

TEST_F(AdsTest, ResultsForComponentsOfAnUnloadedSceneAreDropped) {
    boot();
    // At five frames per scene, the oldest load is only 15 frames old at the end, half of its
    // latency.
    for (const char* scene : {"banner", "both", "manager"}) {
        load(scene);
        frames(5);
    }
    // Every load above is still under way; "plain" replaces "both" at once.
    mark();
    load("plain");
    // Longer than the whole latency, so even the youngest load has had its result by the checks.
    frames(40);
    EXPECT_TRUE(net().banners().empty()) << "a banner whose view is freed leaves the screen";
    EXPECT_EQ(net().queuedCallbacks(), 0u);
    // Only the surviving manager heard back; the adverts served to the
    // components of "both" (house-1 and house-2) were freed unseen.
    EXPECT_EQ(logged(), (Lines{"info: Interstitial ad loaded with response : " + response(3),
                               "info: Rewarded ad loaded with response : " + response(4)}));
}

TEST_F(AdsTest, RandomFillRepeatsForASeedAndGivesBothOutcomes) {
    // Each call boots afresh and makes the same 24 requests, so only the seed can change the
    // outcome. It goes to the network's own options; the engine's seed stays at 1.
    auto outcomes = [this](uint64_t seed) {
        AdsOptions o;
        o.fill = AdsOptions::Fill::Random;
        o.seed = seed;
        boot(o);
        load("plain");
        std::string got;
        for (int i = 0; i < 24; ++i)
            net().loadInterstitial("house/interstitial", AdRequest{},
                                   [&got](std::unique_ptr<InterstitialAd> ad, const AdError*) { got += ad ? 'F' : '-'; });
        // The callbacks write to the local string by reference, so all must have run before it is
        // returned. The size check below confirms that all 24 did.
        frames(31);
        return got;
    };
    const std::string a = outcomes(7);
    ASSERT_EQ(a.size(), 24u);
    EXPECT_EQ(outcomes(7), a);
    // With the seed fixed, the mix is the same on every run, so these two checks cannot fail by
    // chance.
    EXPECT_NE(a.find('F'), std::string::npos);
    EXPECT_NE(a.find('-'), std::string::npos);
}

}  // namespace
}  // namespace tt::test
