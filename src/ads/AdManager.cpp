/*
 * Holds the game's banner, interstitial and rewarded adverts in one component that outlives scene
 * changes. awake() settles which manager is the shared instance, and start() then initializes the
 * ad service and requests both full-screen adverts. Each load finishes later in a callback that
 * hands the advert to its member, from where the show methods pick it up. Once reload handlers are
 * registered on an advert, its closing or failing to open starts the next load. The banner stands
 * apart: it is created when first loaded, then shown, hidden or dropped on request.
 */
#include "ads/AdManager.hpp"

#include "ads/AdSteps.hpp"
#include "platform/Log.hpp"
#include "platform/World.hpp"

namespace tt {
namespace {

constexpr const char* kKeyword = "nimbra-zorvik-sample";

AdRequest request() {
    AdRequest r;
    r.addKeyword(kKeyword);
    return r;
}

}  // namespace

void AdManager::awake() {
    // A later manager, such as one in a scene that is entered again, removes its whole object and
    // leaves the first instance in place.
    if (instance.valid()) {
        ctx().world().destroy(object());
        return;
    }
    instance = this;
    object().setSurvivesSceneChange(true);
}

void AdManager::start() {
    // A second manager is on its way out; it loads nothing.
    if (instance.get() != this) return;
    // The status callback is empty, so the two loads below are requested whatever status is
    // reported.
    ctx().ads().initialize([](const InitStatus&) {});
    LoadInterstitialAd();
    LoadRewardedAd();
}

void AdManager::CreateBannerView() {
    ctx().log().info("Creating banner view");
    // LoadBannerAd comes here only when there is no view, so this drop serves direct callers: an
    // old banner goes before its replacement is made.
    if (_bannerView) DestroyAd();
    Ads& ads = ctx().ads();
    _bannerView = ads.createBannerView(ads.unitId(AdFormat::Banner), AdSize::banner(), AdPosition::Bottom);
}

void AdManager::LoadBannerAd() {
    // An existing view is reused, so loading again refreshes the same banner instead of creating a
    // second one.
    if (!_bannerView) CreateBannerView();
    AdRequest r = request();
    ctx().log().info("Loading banner ad.");
    _bannerView->load(r);
}

void AdManager::ShowBanner() {
    if (_bannerView) _bannerView->show();
}

void AdManager::HideBanner() {
    if (_bannerView) _bannerView->hide();
}

void AdManager::DestroyAd() { dropBanner(ctx().log(), _bannerView); }

void AdManager::LoadInterstitialAd() {
    // The old advert is dropped before the request, so a slow or failed load does not leave the
    // previous one on offer.
    dropHeld(interstitialAd);
    ctx().log().info("Loading the interstitial ad.");
    Ads& ads = ctx().ads();
    // The lambda captures nothing and receives the manager from adCallback, which skips the call
    // if the component is gone by the time the load finishes. Ownership of the advert moves
    // through holdLoaded into the member.
    ads.loadInterstitial(ads.unitId(AdFormat::Interstitial), request(),
                         adCallback(*this, "interstitial load callback",
                                    [](AdManager& c, std::unique_ptr<InterstitialAd> ad, const AdError* error) {
                                        holdLoaded(c.ctx().log(), kInterstitialLoad, std::move(ad), error,
                                                   c.interstitialAd);
                                    }));
}

// Passes a plain pointer, null when nothing is loaded; the member keeps ownership.
void AdManager::ShowAd() { showInterstitial(ctx().log(), interstitialAd.get()); }

void AdManager::DetroyInterstitialAd() {
    if (interstitialAd) interstitialAd->destroy();
}

void AdManager::LoadRewardedAd() {
    dropHeld(rewardedAd);
    ctx().log().info("Loading the rewarded ad.");
    Ads& ads = ctx().ads();
    ads.loadRewarded(ads.unitId(AdFormat::Rewarded), request(),
                     adCallback(*this, "rewarded load callback",
                                [](AdManager& c, std::unique_ptr<RewardedAd> ad, const AdError* error) {
                                    holdLoaded(c.ctx().log(), kRewardedLoad, std::move(ad), error, c.rewardedAd);
                                }));
}

void AdManager::ShowRewardedAd() { showRewarded(*this, rewardedAd.get()); }

void AdManager::DetroyRewaredAd() {
    if (rewardedAd) rewardedAd->destroy();
}

namespace {

// Closing and failing to open both end in a reload, as either way this advert is finished. The
// handlers belong to the advert object, not to the manager's slot, so an advert from a later load
// needs registering again. The kind is captured by value because the handlers run long after this
// call has returned.
template <class Ad>
void attachReload(AdManager& m, Ad& ad, const std::string& kind, void (AdManager::*reload)()) {
    ad.closed += adCallback(m, "closed", [kind, reload](AdManager& c) {
        c.ctx().log().info(kind + " Ad full screen content closed.");
        (c.*reload)();
    });
    ad.openFailed += adCallback(m, "open failed", [kind, reload](AdManager& c, const AdError& error) {
        c.ctx().log().error(kind + " ad failed to open full screen content with error : " + error.toString());
        (c.*reload)();
    });
}

}  // namespace

void AdManager::RegisterEventHandlers(InterstitialAd& ad) { logAdEvents(*this, ad, "Interstitial"); }
void AdManager::RegisterEventHandlers(RewardedAd& ad) { logAdEvents(*this, ad, "Rewarded"); }
void AdManager::RegisterReloadHandler(InterstitialAd& ad) {
    attachReload(*this, ad, "Interstitial", &AdManager::LoadInterstitialAd);
}
void AdManager::RegisterReloadHandler(RewardedAd& ad) {
    attachReload(*this, ad, "Rewarded", &AdManager::LoadRewardedAd);
}

TT_REGISTER_COMPONENT(AdManager);

}  // namespace tt
