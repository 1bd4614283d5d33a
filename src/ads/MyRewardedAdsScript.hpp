// Lets the player earn lives by watching a rewarded advert, pausing the game
// while the player is sent away by a click.
#pragma once

#include <memory>
#include <string>

#include "platform/Ads.hpp"
#include "platform/Fields.hpp"

namespace tt {

class MyRewardedAdsScript final : public Component {
public:
    static constexpr const char* kTypeName = "MyRewardedAdsScript";
    static void describe(Fields<MyRewardedAdsScript>& f) {
        f.op("LoadRewardedAd", &MyRewardedAdsScript::LoadRewardedAd)
            .op("ShowRewardedAd", &MyRewardedAdsScript::ShowRewardedAd)
            .op("ShowAd", &MyRewardedAdsScript::ShowAd);
    }

    void start() override;

    void LoadRewardedAd();
    void ShowRewardedAd();
    void ShowAd();

    RewardedAd* heldAd() const { return rewardedAd.get(); }

private:
    void onLoaded(std::unique_ptr<RewardedAd> ad, const AdError* error);
    void RegisterEventHandlers(RewardedAd& ad);
    void grantLifeReward();
    void resume();

    // The configured rewarded unit; not a designer value. Read on first use,
    // since a component reaches its configuration only once it is attached.
    std::string _adUnitId;
    std::unique_ptr<RewardedAd> rewardedAd;
};

}  // namespace tt
