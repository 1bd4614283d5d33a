#include "ads/MyInterstitialAdsScript.hpp"

#include "ads/AdCallback.hpp"
#include "platform/Log.hpp"

namespace tt {

void MyInterstitialAdsScript::start() {
    ctx().ads().initialize([](const InitStatus&) {});
    LoadInterstitialAd();
}

void MyInterstitialAdsScript::LoadInterstitialAd() {
    if (interstitialAd) {
        interstitialAd->destroy();
        interstitialAd.reset();
    }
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
    if (!ad || error) {
        ctx().log().error("interstitial ad failed to load an ad with error : " +
                          (error ? error->toString() : std::string()));
        return;
    }
    auto info = ad->responseInfo();
    ctx().log().info("Interstitial ad loaded with response : " + (info ? info->toString() : std::string()));
    interstitialAd = std::move(ad);
    RegisterEventHandlers(*interstitialAd);
}

void MyInterstitialAdsScript::ShowAd() {
    if (interstitialAd && interstitialAd->canShow()) {
        ctx().log().info("Showing interstitial ad.");
        interstitialAd->show();
    } else {
        ctx().log().error("Interstitial ad is not ready yet.");
    }
}

// Destroys but keeps the reference: a later show finds it not showable, and
// the next load destroys it again (harmless) and lets it go.
void MyInterstitialAdsScript::DetroyInterstitialAd() {
    if (interstitialAd) interstitialAd->destroy();
}

void MyInterstitialAdsScript::RegisterEventHandlers(InterstitialAd& ad) {
    using Self = MyInterstitialAdsScript;
    ad.paid += adCallback(*this, "interstitial paid", [](Self& c, const AdValue& v) {
        c.ctx().log().info("Interstitial ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
    });
    ad.impression += adCallback(*this, "interstitial impression",
                                [](Self& c) { c.ctx().log().info("Interstitial ad recorded an impression."); });
    ad.clicked += adCallback(*this, "interstitial clicked",
                             [](Self& c) { c.ctx().log().info("Interstitial ad was clicked."); });
    ad.opened += adCallback(*this, "interstitial opened",
                            [](Self& c) { c.ctx().log().info("Interstitial ad full screen content opened."); });
    ad.closed += adCallback(*this, "interstitial closed",
                            [](Self& c) { c.ctx().log().info("Interstitial ad full screen content closed."); });
    ad.openFailed += adCallback(*this, "interstitial open failed", [](Self& c, const AdError& error) {
        c.ctx().log().error("Interstitial ad failed to open full screen content with error : " + error.toString());
    });
}

TT_REGISTER_COMPONENT(MyInterstitialAdsScript);

}  // namespace tt
