#include "ads/AdManager.hpp"

#include <charconv>

#include "ads/AdCallback.hpp"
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

std::string numberText(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string responseText(const FullScreenAd& ad) {
    auto info = ad.responseInfo();
    return info ? info->toString() : std::string();
}

}  // namespace

void AdManager::awake() {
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
    ctx().ads().initialize([](const InitStatus&) {});
    LoadInterstitialAd();
    LoadRewardedAd();
}

void AdManager::CreateBannerView() {
    ctx().log().info("Creating banner view");
    if (_bannerView) DestroyAd();
    Ads& ads = ctx().ads();
    _bannerView = ads.createBannerView(ads.unitId(AdFormat::Banner), AdSize::banner(), AdPosition::Bottom);
}

void AdManager::LoadBannerAd() {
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

void AdManager::DestroyAd() {
    if (!_bannerView) return;
    ctx().log().info("Destroying banner ad.");
    _bannerView->destroy();
    _bannerView.reset();
}

void AdManager::LoadInterstitialAd() {
    if (interstitialAd) {
        interstitialAd->destroy();
        interstitialAd.reset();
    }
    ctx().log().info("Loading the interstitial ad.");
    Ads& ads = ctx().ads();
    ads.loadInterstitial(
        ads.unitId(AdFormat::Interstitial), request(),
        adCallback(*this, "interstitial load callback",
                   [](AdManager& c, std::unique_ptr<InterstitialAd> ad, const AdError* error) {
                       if (!ad || error) {
                           c.ctx().log().error("interstitial ad failed to load an ad with error : " +
                                               (error ? error->toString() : std::string()));
                           return;
                       }
                       c.ctx().log().info("Interstitial ad loaded with response : " + responseText(*ad));
                       c.interstitialAd = std::move(ad);
                   }));
}

void AdManager::ShowAd() {
    if (interstitialAd && interstitialAd->canShow()) {
        ctx().log().info("Showing interstitial ad.");
        interstitialAd->show();
    } else {
        ctx().log().error("Interstitial ad is not ready yet.");
    }
}

void AdManager::DetroyInterstitialAd() {
    if (interstitialAd) interstitialAd->destroy();
}

void AdManager::LoadRewardedAd() {
    if (rewardedAd) {
        rewardedAd->destroy();
        rewardedAd.reset();
    }
    ctx().log().info("Loading the rewarded ad.");
    Ads& ads = ctx().ads();
    ads.loadRewarded(ads.unitId(AdFormat::Rewarded), request(),
                     adCallback(*this, "rewarded load callback",
                                [](AdManager& c, std::unique_ptr<RewardedAd> ad, const AdError* error) {
                                    if (!ad || error) {
                                        c.ctx().log().error("Rewarded ad failed to load an ad with error : " +
                                                            (error ? error->toString() : std::string()));
                                        return;
                                    }
                                    c.ctx().log().info("Rewarded ad loaded with response : " + responseText(*ad));
                                    c.rewardedAd = std::move(ad);
                                }));
}

void AdManager::ShowRewardedAd() {
    if (!rewardedAd || !rewardedAd->canShow()) return;
    rewardedAd->show(adCallback(*this, "reward callback", [](AdManager& c, const Reward& reward) {
        c.ctx().log().info("Rewarded ad rewarded the user. Type: " + reward.type +
                           ", amount: " + numberText(reward.amount) + ".");
    }));
}

void AdManager::DetroyRewaredAd() {
    if (rewardedAd) rewardedAd->destroy();
}

namespace {

// The logging set, shared by both advert kinds; `kind` is "Interstitial" or "Rewarded".
template <class Ad>
void attachLogging(AdManager& m, Ad& ad, const std::string& kind) {
    ad.paid += adCallback(m, "paid", [kind](AdManager& c, const AdValue& v) {
        c.ctx().log().info(kind + " ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
    });
    ad.impression += adCallback(m, "impression", [kind](AdManager& c) {
        c.ctx().log().info(kind + " ad recorded an impression.");
    });
    ad.clicked += adCallback(m, "clicked", [kind](AdManager& c) { c.ctx().log().info(kind + " ad was clicked."); });
    ad.opened += adCallback(m, "opened", [kind](AdManager& c) {
        c.ctx().log().info(kind + " ad full screen content opened.");
    });
    ad.closed += adCallback(m, "closed", [kind](AdManager& c) {
        c.ctx().log().info(kind + " ad full screen content closed.");
    });
    ad.openFailed += adCallback(m, "open failed", [kind](AdManager& c, const AdError& error) {
        c.ctx().log().error(kind + " ad failed to open full screen content with error : " + error.toString());
    });
}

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

void AdManager::RegisterEventHandlers(InterstitialAd& ad) { attachLogging(*this, ad, "Interstitial"); }
void AdManager::RegisterEventHandlers(RewardedAd& ad) { attachLogging(*this, ad, "Rewarded"); }
void AdManager::RegisterReloadHandler(InterstitialAd& ad) {
    attachReload(*this, ad, "Interstitial", &AdManager::LoadInterstitialAd);
}
void AdManager::RegisterReloadHandler(RewardedAd& ad) {
    attachReload(*this, ad, "Rewarded", &AdManager::LoadRewardedAd);
}

TT_REGISTER_COMPONENT(AdManager);

}  // namespace tt
