/*
 * Requests an interstitial on start and holds it for a later show. Each load drops the held advert
 * first, and its callback hands the result to onLoaded(), which stores it and attaches the log
 * handlers. Neither a show nor a failed load starts another load; that takes a new call.
 */
#include "ads/MyInterstitialAdsScript.hpp"

#include "ads/AdSteps.hpp"
#include "platform/Log.hpp"

namespace tt {

void MyInterstitialAdsScript::start() {
    ctx().ads().initialize([](const InitStatus&) {});
    LoadInterstitialAd();
}

void MyInterstitialAdsScript::LoadInterstitialAd() {
    // From here until the callback succeeds nothing is held, so a ShowAd() in between only logs
    // that the advert is not ready.
    dropHeld(interstitialAd);
    ctx().log().info("Loading the interstitial ad.");
    AdRequest request;
    request.addKeyword("game");
    Ads& ads = ctx().ads();
    ads.loadInterstitial(ads.unitId(AdFormat::Interstitial), request,
                         adCallback(*this, "interstitial load callback",
                                    [](MyInterstitialAdsScript& c, std::unique_ptr<InterstitialAd> ad,
                                       const AdError* error) { c.onLoaded(std::move(ad), error); }));
}

void MyInterstitialAdsScript::onLoaded(std::unique_ptr<InterstitialAd> ad, const AdError* error) {
    // The member is dereferenced only after holdLoaded() returns true, which guarantees it was
    // just set.
    if (holdLoaded(ctx().log(), kInterstitialLoad, std::move(ad), error, interstitialAd))
        RegisterEventHandlers(*interstitialAd);
}

void MyInterstitialAdsScript::ShowAd() { showInterstitial(ctx().log(), interstitialAd.get()); }

// Destroys but keeps the reference: a later show finds it not showable, and
// the next load destroys it again (harmless) and lets it go.
void MyInterstitialAdsScript::DetroyInterstitialAd() {
    if (interstitialAd) interstitialAd->destroy();
}

void MyInterstitialAdsScript::RegisterEventHandlers(InterstitialAd& ad) { logAdEvents(*this, ad, "Interstitial"); }

TT_REGISTER_COMPONENT(MyInterstitialAdsScript);

}  // namespace tt
