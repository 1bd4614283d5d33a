// The advert manager: one instance across scene changes, its banner, and a
// rewarded advert that changes no game state.
#include "ads/AdManager.hpp"
#include "ads/AdsFixture.hpp"
#include "platform/Store.hpp"

namespace tt::test {
namespace {

using Lines = std::vector<std::string>;

// Checks the advert manager by driving it through the fixture and reading back what it logged.
// Each test boots, loads the "manager" scene and, where it needs adverts, runs 31 frames so that
// the default latency passes and they arrive. mark() starts a fresh stretch of log, so it has to
// come right before the steps whose lines logged() is to show. The network's banners and overlay,
// the store and the time scale are then read for side effects.
TEST_F(AdsTest, ALaterManagerRemovesItsObjectAndTheFirstKeepsItsAdverts) {
    boot();
    load("manager");
    frames(31);
    AdManager* first = &component<AdManager>("AdManager");
    InterstitialAd* interstitial = first->heldInterstitial();
    RewardedAd* rewarded = first->heldRewarded();
    ASSERT_NE(interstitial, nullptr);
    ASSERT_NE(rewarded, nullptr);

    mark();
    engine().load("managerAgain");
    frames(2);
    ASSERT_EQ(engine().scene().name(), "managerAgain");
    EXPECT_EQ(engine().scene().find("AdManagerAgain"), nullptr);
    EXPECT_EQ(&component<AdManager>("AdManager"), first);
    EXPECT_EQ(AdManager::instance.get(), first);
    EXPECT_EQ(first->heldInterstitial(), interstitial);
    EXPECT_EQ(first->heldRewarded(), rewarded);
    // A second manager would need the full latency again before a load could show up, so the wait
    // is another 31 frames; stopping after the two above would prove nothing.
    frames(31);
    EXPECT_TRUE(logged().empty()) << "the removed manager loads nothing";

    first->ShowAd();
    EXPECT_EQ(logged(), Lines{"info: Showing interstitial ad."});
}

TEST_F(AdsTest, ManagerBannerIsMadeOnRequestReusedAndToggled) {
    boot();
    load("manager");
    auto& m = component<AdManager>("AdManager");
    mark();
    m.ShowBanner();
    m.HideBanner();
    EXPECT_TRUE(logged().empty());
    EXPECT_TRUE(net().banners().empty()) << "no banner until asked for";

    m.LoadBannerAd();
    // The first call creates the view and requests a load; the second finds the view and just
    // requests another, hence one banner with two loads.
    m.LoadBannerAd();
    EXPECT_EQ(logged(), (Lines{"info: Creating banner view", "info: Loading banner ad.", "info: Loading banner ad."}));
    ASSERT_EQ(net().banners().size(), 1u);
    EXPECT_EQ(net().banners()[0].loadsRequested, 2);
    EXPECT_EQ(net().banners()[0].size, AdSize::banner());
    EXPECT_EQ(net().banners()[0].position, AdPosition::Bottom);
    frames(31);
    EXPECT_TRUE(net().banners()[0].drawn());
    m.HideBanner();
    EXPECT_FALSE(net().banners()[0].drawn());
    m.ShowBanner();
    EXPECT_TRUE(net().banners()[0].drawn());

    mark();
    m.DestroyAd();
    m.LoadBannerAd();
    EXPECT_EQ(logged(), (Lines{"info: Destroying banner ad.", "info: Creating banner view", "info: Loading banner ad."}));
}

TEST_F(AdsTest, ManagerRewardIsOnlyLogged) {
    boot();
    load("manager");
    frames(31);
    auto& m = component<AdManager>("AdManager");
    store().setInt("yourlife", 7);
    store().setInt("pause", 1);
    // A scale of 0.25 is neither the paused 0 nor the resumed 1, so a pause or a resume by the
    // manager would show below.
    engine().time().setTimeScale(0.25f);
    mark();
    m.ShowRewardedAd();
    net().tapAd();
    seconds(AdsOptions{}.rewardedSeconds);
    net().clickClose();
    frames(1);
    EXPECT_EQ(logged(), Lines{"info: Rewarded ad rewarded the user. Type: life, amount: 1."})
        << "no event handlers are attached";
    EXPECT_EQ(store().getInt("yourlife"), 7);
    EXPECT_EQ(store().getInt("pause"), 1);
    EXPECT_EQ(timeScale(), 0.25f);

    mark();
    m.DetroyRewaredAd();
    EXPECT_NE(m.heldRewarded(), nullptr) << "the reference is kept";
    m.ShowRewardedAd();
    EXPECT_FALSE(net().overlay());
    EXPECT_TRUE(logged().empty());
}

}  // namespace
}  // namespace tt::test
