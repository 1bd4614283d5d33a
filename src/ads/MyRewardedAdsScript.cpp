/*
 * Loads a rewarded advert, shows it on request and adds lives to the store when it closes. The
 * load callback leads to onLoaded(), which holds the advert and attaches the handlers that do the
 * rest. A click stops game time, and a close or a failed open resumes it. The lives come from the
 * closed event; the reward callback passed on showing only writes a log line.
 */
#include "ads/MyRewardedAdsScript.hpp"

#include "ads/AdSteps.hpp"
#include "flow/SceneChange.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/Store.hpp"
#include "state/Keys.hpp"

namespace tt {
namespace {

// A count above this keeps its value, so the reward never takes it past 98.
constexpr int kMostLivesRewarded = 94;

}  // namespace

void MyRewardedAdsScript::start() {
    ctx().ads().initialize([](const InitStatus&) {});
    LoadRewardedAd();
}

void MyRewardedAdsScript::LoadRewardedAd() {
    // The old advert goes before the request, so there is nothing to show until the new load
    // succeeds.
    dropHeld(rewardedAd);
    ctx().log().info("Loading the rewarded ad.");
    AdRequest request;
    request.addKeyword("game");
    if (_adUnitId.empty()) _adUnitId = ctx().ads().unitId(AdFormat::Rewarded);
    ctx().ads().loadRewarded(_adUnitId, request,
                             adCallback(*this, "rewarded load callback",
                                        [](MyRewardedAdsScript& c, std::unique_ptr<RewardedAd> ad,
                                           const AdError* error) { c.onLoaded(std::move(ad), error); }));
}

void MyRewardedAdsScript::onLoaded(std::unique_ptr<RewardedAd> ad, const AdError* error) {
    if (holdLoaded(ctx().log(), kRewardedLoad, std::move(ad), error, rewardedAd)) RegisterEventHandlers(*rewardedAd);
}

// Without a showable advert this returns silently, unlike the interstitial's show, which logs an
// error.
void MyRewardedAdsScript::ShowRewardedAd() { showRewarded(*this, rewardedAd.get()); }

void MyRewardedAdsScript::ShowAd() { ShowRewardedAd(); }

void MyRewardedAdsScript::RegisterEventHandlers(RewardedAd& ad) {
    using Self = MyRewardedAdsScript;
    ad.paid += [](const AdValue&) {};
    ad.impression += adCallback(*this, "rewarded impression",
                                [](Self& c) { c.ctx().log().info("Rewarded ad recorded an impression."); });
    ad.clicked += adCallback(*this, "rewarded clicked", [](Self& c) {
        c.ctx().log().info("Rewarded ad was clicked.");
        // Undone by resume() in the closed and open-failed handlers below.
        stopTime(c.ctx());
    });
    ad.opened += adCallback(*this, "rewarded opened",
                            [](Self& c) { c.ctx().log().info("Rewarded ad full screen content opened."); });
    ad.closed += adCallback(*this, "rewarded closed", [](Self& c) {
        c.grantLifeReward();
        c.resume();
    });
    // No lives are granted here, but time must still be resumed.
    ad.openFailed += adCallback(*this, "rewarded open failed", [](Self& c, const AdError& error) {
        c.ctx().log().error("Rewarded ad failed to open full screen content with error : " + error.toString());
        c.resume();
    });
}

void MyRewardedAdsScript::grantLifeReward() {
    Store& store = ctx().store();
    const int lives = store.getInt(keys::lives);
    // With 94 lives the reward still applies and gives at most 94 + 4 = 98; with 95 nothing is
    // added, not even a part.
    if (lives > kMostLivesRewarded) return;
    // 1, 2 or 3 lives; 4 only when the draw is exactly 4.0.
    const int added = static_cast<int>(ctx().random().range(1.0f, 4.0f));
    // The cast drops the fraction: a draw of 2.7 adds 2, so 5 lives become 7.
    store.setInt(keys::lives, lives + added);
}

// Runs on every close or failed open, even if no click stopped time before.
void MyRewardedAdsScript::resume() { resumeTime(ctx()); }

TT_REGISTER_COMPONENT(MyRewardedAdsScript);

}  // namespace tt
