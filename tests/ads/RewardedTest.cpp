// The rewarded component: pause on click, lives and resume on close, the
// reward callback that only logs, and recovery from a failed open.
#include <set>

#include "ads/AdsFixture.hpp"
#include "ads/MyInterstitialAdsScript.hpp"
#include "ads/MyRewardedAdsScript.hpp"
#include "platform/Store.hpp"

namespace tt::test {
namespace {

using Lines = std::vector<std::string>;

// Follows a rewarded advert from load to close and checks what the component leaves in the store,
// the time scale and the log. ready() boots with a seed, loads the scene and waits out the
// latency, after which a test shows the advert, taps or closes it, and runs a frame so that the
// queued callbacks reach the component. A click pauses the game; the close resumes it and adds the
// lives. The reward callback arrives with the close too, but writes one log line and nothing else.
class RewardedTest : public AdsTest {
protected:
    // A ready rewarded advert in the "rewarded" scene.
    MyRewardedAdsScript& ready(uint64_t seed = 1) {
        boot({}, seed);
        load("rewarded");
        frames(31);
        auto& r = component<MyRewardedAdsScript>("RewardButton");
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // so cannot be used in a function that returns a reference.
        EXPECT_NE(r.heldAd(), nullptr);
        return r;
    }
};

TEST_F(RewardedTest, ClickPausesWatchedCloseAddsLivesAndResumes) {
    auto& r = ready();
    store().setInt("yourlife", 3);
    mark();
    r.ShowAd();
    frames(1);
    net().tapAd();
    // The tap is only queued until this frame delivers it; the pause flag and the zero time scale
    // come from the click handler.
    frames(1);
    EXPECT_EQ(store().getInt("pause"), 1);
    EXPECT_EQ(timeScale(), 0.0f);

    seconds(AdsOptions{}.rewardedSeconds);
    ASSERT_TRUE(net().overlay());
    EXPECT_TRUE(net().overlay()->rewardEarned) << "the countdown runs while the game is frozen";
    EXPECT_EQ(store().getInt("yourlife"), 3) << "lives come with the close, not before";
    net().clickClose();
    frames(1);
    EXPECT_EQ(logged(), (Lines{"info: Rewarded ad full screen content opened.",
                               "info: Rewarded ad recorded an impression.", "info: Rewarded ad was clicked.",
                               "info: Rewarded ad rewarded the user. Type: life, amount: 1."}));
    // The close adds 1, 2 or 3 lives at random, so 3 becomes 4 to 6.
    EXPECT_GE(store().getInt("yourlife"), 4);
    EXPECT_LE(store().getInt("yourlife"), 6);
    EXPECT_EQ(store().getInt("pause"), 0);
    EXPECT_EQ(timeScale(), 1.0f);

    mark();
    r.ShowRewardedAd();  // spent: nothing reloads after a show
    EXPECT_FALSE(net().overlay());
    EXPECT_TRUE(logged().empty());
}

// Closing at once: no reward callback, the lives all the same.
TEST_F(RewardedTest, LifeRewardDependsOnTheCountBeforeTheAddition) {
    struct Case {
        std::optional<int> before;
        int lo, hi;
    };
    // The limit is tested against the count before adding: 94 is still below 95 and may end at 97,
    // while 95 and 200 stay as they are. An absent key counts as 0 and ends at 1 to 3, and a
    // negative count is added to like any other, so -3 ends at -2 to 0.
    for (const Case& c : {Case{std::nullopt, 1, 3}, Case{-3, -2, 0}, Case{94, 95, 97}, Case{95, 95, 95},
                          Case{200, 200, 200}}) {
        std::set<int> added;
        // Each seed boots afresh and fixes the random amount, so the run is repeatable; fifteen
        // seeds are enough for all three amounts to turn up.
        for (uint64_t seed = 1; seed <= 15; ++seed) {
            SCOPED_TRACE("lives " + (c.before ? std::to_string(*c.before) : "absent") + ", seed " +
                         std::to_string(seed));
            auto& r = ready(seed);
            if (c.before) store().setInt("yourlife", *c.before);
            // The game is frozen by hand, since no click does it here, so that the resume on close
            // has something to undo.
            store().setInt("pause", 1);
            engine().time().setTimeScale(0);
            r.ShowRewardedAd();
            frames(1);
            // Marked after the opening was delivered, so its lines do not count against the empty
            // log expected below.
            mark();
            net().clickClose();
            frames(1);
            EXPECT_TRUE(logged().empty()) << "no reward line when closed early";
            const int after = store().getInt("yourlife");
            EXPECT_GE(after, c.lo);
            EXPECT_LE(after, c.hi);
            added.insert(after - c.before.value_or(0));
            EXPECT_EQ(store().getInt("pause"), 0);
            EXPECT_EQ(timeScale(), 1.0f);
        }
        if (!c.before) {
            EXPECT_EQ(added, (std::set<int>{1, 2, 3})) << "each of 1, 2 and 3 comes up";
        }
    }
}

TEST_F(RewardedTest, RewardCallbackOnlyLogs) {
    auto& r = ready();
    store().setInt("yourlife", 95);  // the closed handler adds nothing here
    r.ShowRewardedAd();
    seconds(AdsOptions{}.rewardedSeconds);
    store().setInt("pause", 1);
    engine().time().setTimeScale(0.5f);
    // The countdown has already run out by this mark, yet the reward line is still to come: it is
    // held back until the advert closes.
    mark();
    net().clickClose();
    frames(1);
    EXPECT_EQ(logged(), Lines{"info: Rewarded ad rewarded the user. Type: life, amount: 1."});
    EXPECT_EQ(store().getInt("yourlife"), 95);
}

TEST_F(RewardedTest, OpenFailureRestoresPauseAndTimeScaleAndAddsNoLives) {
    boot();
    load("both");
    frames(31);
    component<MyInterstitialAdsScript>("Interstitial").ShowAd();
    store().setInt("pause", 1);
    engine().time().setTimeScale(0);
    mark();
    component<MyRewardedAdsScript>("RewardButton").ShowRewardedAd();
    // No frame has run since the interstitial was shown, so its opened, impression and paid events
    // are still queued. They arrive in this frame, ahead of the failure of the second advert.
    frames(1);
    EXPECT_EQ(logged(),
              (Lines{"info: Interstitial ad full screen content opened.",
                     "info: Interstitial ad recorded an impression.", "info: Interstitial ad paid 0 USD.",
                     "error: Rewarded ad failed to open full screen content with error : "
                     R"({ "code": 5, "domain": "house", "message": "Another full-screen advert is already showing." })"}));
    EXPECT_EQ(store().getInt("pause"), 0);
    EXPECT_EQ(timeScale(), 1.0f);
    // Asking for the key itself is stricter than reading a count, as even a stored 0 would fail.
    EXPECT_FALSE(store().hasKey("yourlife"));
}

TEST_F(RewardedTest, ShowBeforeTheLoadDoesNothingAndAFailedReloadLeavesNoneHeld) {
    boot();
    load("rewarded");
    auto& r = component<MyRewardedAdsScript>("RewardButton");
    mark();
    r.ShowRewardedAd();
    r.ShowAd();
    EXPECT_TRUE(logged().empty());
    EXPECT_FALSE(net().overlay());

    frames(31);
    ASSERT_NE(r.heldAd(), nullptr);
    net().setFill(AdsOptions::Fill::Never);
    // The old advert is dropped as soon as the load is requested, before any frame runs, so a load
    // that then fails leaves nothing to show.
    r.LoadRewardedAd();
    EXPECT_EQ(r.heldAd(), nullptr) << "the held advert goes first";
    frames(31);
    EXPECT_EQ(r.heldAd(), nullptr);
    r.ShowRewardedAd();
    EXPECT_FALSE(net().overlay());
}

}  // namespace
}  // namespace tt::test
