/*
 * Turns reward amounts and advert responses into log text, and drops a banner or shows an
 * interstitial only when there is one to act on.
 */
#include "ads/AdSteps.hpp"

#include <charconv>

namespace tt {

std::string numberText(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // The buffer gets no terminating zero, so the text is cut at `end`; 2.50 gives "2.5".
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string responseText(const FullScreenAd& ad) {
    auto info = ad.responseInfo();
    return info ? info->toString() : std::string();
}

void dropBanner(Log& log, std::unique_ptr<BannerView>& view) {
    if (!view) return;
    log.info("Destroying banner ad.");
    dropHeld(view);
}

void showInterstitial(Log& log, InterstitialAd* ad) {
    if (ad && ad->canShow()) {
        log.info("Showing interstitial ad.");
        ad->show();
    } else {
        log.error("Interstitial ad is not ready yet.");
    }
}

}  // namespace tt
