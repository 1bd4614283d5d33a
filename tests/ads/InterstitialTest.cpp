// The interstitial component: showing before it is ready, the events of a
// shown advert and its overlay, and what DetroyInterstitialAd leaves held.
#include "ads/AdManager.hpp"
#include "ads/AdsFixture.hpp"
#include "ads/MyInterstitialAdsScript.hpp"
#include "platform/Store.hpp"

namespace tt::test {
namespace {

using Lines = std::vector<std::string>;

// Both components that show interstitials refuse the same way, before the
// load has finished and after it has failed, and start no load of their own.
TEST_F(AdsTest, ShowAdWithoutAReadyAdvertLogsNotReady) {
    struct Case {
        const char* scene;
        const char* object;
        AdsOptions::Fill fill;
        int framesBefore;
    };
    // The cases in turn: a load still under way after 5 frames, a load that failed at frame 30,
    // and the manager asked before any frame has run.
    for (const Case& c : {Case{"interstitial", "Interstitial", AdsOptions::Fill::Always, 5},
                          Case{"interstitial", "Interstitial", AdsOptions::Fill::Never, 31},
                          Case{"manager", "AdManager", AdsOptions::Fill::Always, 0}}) {
        SCOPED_TRACE(std::string(c.scene) + " after " + std::to_string(c.framesBefore) + " frames");
        AdsOptions o;
        o.fill = c.fill;
        boot(o);
        load(c.scene);
        frames(c.framesBefore);
        mark();
        // Sending the operation by name lets one loop drive two different component types.
        engine().scene().find(c.object)->sendOperation("ShowAd");
        EXPECT_EQ(logged(), Lines{"error: Interstitial ad is not ready yet."});
        EXPECT_FALSE(net().overlay());
        mark();
        // Outlasts what is left of the latency: in the first case the advert arrives about 25
        // frames from here. Its "loaded" line is allowed; only "Loading", the start of a new load,
        // is not.
        frames(40);
        for (const std::string& line : logged()) EXPECT_EQ(line.find("Loading"), std::string::npos) << line;
        EXPECT_FALSE(net().overlay()) << "the late load is not shown by the earlier request";
    }
}

TEST_F(AdsTest, ShownInterstitialReportsInOrderCountsDownWhilePausedAndTouchesNoState) {
    boot();
    load("interstitial");
    frames(31);
    auto& ads = component<MyInterstitialAdsScript>("Interstitial");
    // The level goal pauses the game right after asking for the advert.
    store().setInt("pause", 1);
    // Stops game time, so anything that still advances below must run on real time.
    engine().time().setTimeScale(0);
    mark();
    ads.ShowAd();
    ASSERT_TRUE(net().overlay());
    EXPECT_EQ(net().overlay()->kind, AdNetwork::OverlayKind::Interstitial);
    // ShowAd opens the overlay at once but only queues the events, so its own line stands alone
    // until a frame runs.
    EXPECT_EQ(logged(), Lines{"info: Showing interstitial ad."}) << "the events come between frames";
    frames(1);
    net().tapAd();
    frames(1);
    // Comes two frames after opening, well before the countdown ends, so the click must have no
    // effect.
    net().clickClose();
    EXPECT_TRUE(net().overlay()) << "the close button waits for the countdown";
    // The two frames already run come on top of the full countdown, so it has surely ended.
    seconds(AdsOptions{}.interstitialSeconds);
    EXPECT_TRUE(net().overlay()->closeEnabled) << "the countdown runs on real time at time scale 0";
    net().clickClose();
    EXPECT_FALSE(net().overlay());
    frames(1);
    EXPECT_EQ(logged(), (Lines{"info: Showing interstitial ad.", "info: Interstitial ad full screen content opened.",
                               "info: Interstitial ad recorded an impression.", "info: Interstitial ad paid 0 USD.",
                               "info: Interstitial ad was clicked.",
                               "info: Interstitial ad full screen content closed."}));
    // Showing and closing the advert leaves the pause flag and time scale as set above; resuming
    // is up to the game.
    EXPECT_EQ(store().getInt("pause"), 1);
    EXPECT_EQ(timeScale(), 0.0f);

    mark();
    // Closing starts no new load, so the component is left with the used advert and refuses.
    ads.ShowAd();
    EXPECT_EQ(logged(), Lines{"error: Interstitial ad is not ready yet."}) << "a spent advert is not shown again";
}

TEST_F(AdsTest, DetroyInterstitialAdKeepsTheReferenceUntilTheNextLoad) {
    boot();
    load("interstitial");
    auto& ads = component<MyInterstitialAdsScript>("Interstitial");
    mark();
    ads.DetroyInterstitialAd();  // nothing held yet
    EXPECT_TRUE(logged().empty());
    frames(31);
    // This raw pointer is only for comparison and for canShow while the component still holds the
    // advert; it is not used after the next load begins.
    InterstitialAd* first = ads.heldAd();
    ASSERT_NE(first, nullptr);

    mark();
    ads.DetroyInterstitialAd();
    // Destroying makes the advert unshowable but does not clear the reference, so a non-null
    // heldAd does not mean that there is something to show.
    EXPECT_EQ(ads.heldAd(), first);
    EXPECT_FALSE(first->canShow());
    ads.ShowAd();
    EXPECT_FALSE(net().overlay());
    ads.DetroyInterstitialAd();  // destroying twice is harmless
    ads.LoadInterstitialAd();
    // The reference is cleared when the load starts, not when its result arrives, so nothing is
    // held during the latency.
    EXPECT_EQ(ads.heldAd(), nullptr);
    frames(31);
    ASSERT_NE(ads.heldAd(), nullptr);
    ads.ShowAd();
    EXPECT_TRUE(net().overlay());
    // Neither destroy call logs a line. The response is number 2 because the first advert took
    // number 1.
    EXPECT_EQ(logged(), (Lines{"error: Interstitial ad is not ready yet.", "info: Loading the interstitial ad.",
                               "info: Interstitial ad loaded with response : " + response(2),
                               "info: Showing interstitial ad."}));
}

TEST_F(AdsTest, AnAdvertDestroyedWhileItsEventsAreQueuedReportsNothing) {
    boot();
    load("interstitial");
    frames(31);
    auto& ads = component<MyInterstitialAdsScript>("Interstitial");
    ads.ShowAd();
    // No frame has run since ShowAd, so its opening events are still queued when the advert goes.
    ads.DetroyInterstitialAd();
    EXPECT_FALSE(net().overlay()) << "its overlay goes with it";
    // Leaves out the line that ShowAd logged itself, so any line after this would be a late event.
    mark();
    frames(2);
    EXPECT_TRUE(logged().empty());
    // The events were discarded, not merely held back for a later frame.
    EXPECT_EQ(net().queuedCallbacks(), 0u);
}

}  // namespace
}  // namespace tt::test
