// What every holder of adverts does the same way: let the held advert go
// before a new load, keep and log what a load brings, show it, and log its
// events.
#pragma once

#include <memory>
#include <string>

#include "ads/AdCallback.hpp"
#include "platform/Ads.hpp"
#include "platform/Log.hpp"

namespace tt {

// The shortest text that reads back as `v`; "" if it cannot be written.
std::string numberText(double v);
// The response a loaded advert carries, for the log; "" when it has none.
std::string responseText(const FullScreenAd& ad);

// The log lines of a finished load, which start the failure's reason or the response.
struct AdLoadTexts {
    const char* failed;
    const char* loaded;
};
inline constexpr AdLoadTexts kInterstitialLoad{"interstitial ad failed to load an ad with error : ",
                                               "Interstitial ad loaded with response : "};
inline constexpr AdLoadTexts kRewardedLoad{"Rewarded ad failed to load an ad with error : ",
                                           "Rewarded ad loaded with response : "};

// Destroys and lets go of the held advert, if any.
template <class Ad>
void dropHeld(std::unique_ptr<Ad>& held) {
    if (!held) return;
    held->destroy();
    held.reset();
}

// A finished load: logs why it failed, or logs the response and holds the
// advert. True when it is held.
template <class Ad>
bool holdLoaded(Log& log, const AdLoadTexts& texts, std::unique_ptr<Ad> ad, const AdError* error,
                std::unique_ptr<Ad>& held) {
    if (!ad || error) {
        log.error(texts.failed + (error ? error->toString() : std::string()));
        return false;
    }
    log.info(texts.loaded + responseText(*ad));
    held = std::move(ad);
    return true;
}

// Destroys and lets go of the banner view, if any, saying so in the log.
void dropBanner(Log& log, std::unique_ptr<BannerView>& view);

void showInterstitial(Log& log, InterstitialAd* ad);

// Shows a loaded rewarded advert; the reward is logged while `owner` lives.
template <class C>
void showRewarded(C& owner, RewardedAd* ad) {
    if (!ad || !ad->canShow()) return;
    ad->show(adCallback(owner, "reward callback", [](C& c, const Reward& reward) {
        c.ctx().log().info("Rewarded ad rewarded the user. Type: " + reward.type +
                           ", amount: " + numberText(reward.amount) + ".");
    }));
}

// One log line for each event of `ad` while `owner` lives; `kind` is
// "Interstitial" or "Rewarded".
template <class C, class Ad>
void logAdEvents(C& owner, Ad& ad, const std::string& kind) {
    ad.paid += adCallback(owner, "paid", [kind](C& c, const AdValue& v) {
        c.ctx().log().info(kind + " ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
    });
    ad.impression += adCallback(owner, "impression",
                                [kind](C& c) { c.ctx().log().info(kind + " ad recorded an impression."); });
    ad.clicked += adCallback(owner, "clicked", [kind](C& c) { c.ctx().log().info(kind + " ad was clicked."); });
    ad.opened += adCallback(owner, "opened",
                            [kind](C& c) { c.ctx().log().info(kind + " ad full screen content opened."); });
    ad.closed += adCallback(owner, "closed",
                            [kind](C& c) { c.ctx().log().info(kind + " ad full screen content closed."); });
    ad.openFailed += adCallback(owner, "open failed", [kind](C& c, const AdError& error) {
        c.ctx().log().error(kind + " ad failed to open full screen content with error : " + error.toString());
    });
}

}  // namespace tt
