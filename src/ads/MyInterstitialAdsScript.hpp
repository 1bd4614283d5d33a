// Keeps one interstitial advert loaded in advance and shows it between levels.
#pragma once

#include <memory>

#include "platform/Ads.hpp"
#include "platform/Fields.hpp"

namespace tt {

class MyInterstitialAdsScript final : public Component {
public:
    static constexpr const char* kTypeName = "MyInterstitialAdsScript";
    static void describe(Fields<MyInterstitialAdsScript>& f) {
        f.op("LoadInterstitialAd", &MyInterstitialAdsScript::LoadInterstitialAd)
            .op("ShowAd", &MyInterstitialAdsScript::ShowAd)
            .op("DetroyInterstitialAd", &MyInterstitialAdsScript::DetroyInterstitialAd);
    }

    void start() override;

    void LoadInterstitialAd();
    void ShowAd();
    void DetroyInterstitialAd();

    // Borrowed pointer: null until a load succeeds, and dangling once the next load drops the
    // advert. After DetroyInterstitialAd() it is still non-null.
    InterstitialAd* heldAd() const { return interstitialAd.get(); }

private:
    // Takes ownership of `ad`. A null `ad` or a non-null `error` counts as failure and leaves the
    // member unchanged.
    void onLoaded(std::unique_ptr<InterstitialAd> ad, const AdError* error);
    // Call once per advert; handlers add up, so a second call would log each event twice.
    void RegisterEventHandlers(InterstitialAd& ad);

    std::unique_ptr<InterstitialAd> interstitialAd;
};

}  // namespace tt
