// The one advert manager of the run: banner, interstitial and rewarded
// adverts kept across scene changes, without touching the game's state.
#pragma once

#include <memory>

#include "platform/Ads.hpp"
#include "platform/Fields.hpp"

namespace tt {

class AdManager final : public Component {
public:
    static constexpr const char* kTypeName = "AdManager";
    static void describe(Fields<AdManager>& f) {
        f.op("CreateBannerView", &AdManager::CreateBannerView)
            .op("LoadBannerAd", &AdManager::LoadBannerAd)
            .op("ShowBanner", &AdManager::ShowBanner)
            .op("HideBanner", &AdManager::HideBanner)
            .op("DestroyAd", &AdManager::DestroyAd)
            .op("LoadInterstitialAd", &AdManager::LoadInterstitialAd)
            .op("ShowAd", &AdManager::ShowAd)
            .op("DetroyInterstitialAd", &AdManager::DetroyInterstitialAd)
            .op("LoadRewardedAd", &AdManager::LoadRewardedAd)
            .op("ShowRewardedAd", &AdManager::ShowRewardedAd)
            .op("DetroyRewaredAd", &AdManager::DetroyRewaredAd);
    }

    // The live manager; a handle, so a removed one reads as none.
    static inline Ref<AdManager> instance;

    void awake() override;
    void start() override;

    void CreateBannerView();
    void LoadBannerAd();
    void ShowBanner();
    void HideBanner();
    void DestroyAd();
    void LoadInterstitialAd();
    void ShowAd();
    void DetroyInterstitialAd();
    void LoadRewardedAd();
    void ShowRewardedAd();
    void DetroyRewaredAd();

    BannerView* bannerView() const { return _bannerView.get(); }
    InterstitialAd* heldInterstitial() const { return interstitialAd.get(); }
    RewardedAd* heldRewarded() const { return rewardedAd.get(); }

private:
    // Available, but the load callbacks attach neither set: the manager
    // observes no advert events and reloads only when asked.
    void RegisterEventHandlers(InterstitialAd& ad);
    void RegisterEventHandlers(RewardedAd& ad);
    void RegisterReloadHandler(InterstitialAd& ad);
    void RegisterReloadHandler(RewardedAd& ad);

    std::unique_ptr<BannerView> _bannerView;
    std::unique_ptr<InterstitialAd> interstitialAd;
    std::unique_ptr<RewardedAd> rewardedAd;
};

}  // namespace tt
