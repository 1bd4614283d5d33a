// Puts a banner advert on screen in the scene that carries it.
#pragma once

#include <memory>

#include "platform/Ads.hpp"
#include "platform/Fields.hpp"

namespace tt {

class MyBannerAdsScript final : public Component {
public:
    static constexpr const char* kTypeName = "MyBannerAdsScript";
    static void describe(Fields<MyBannerAdsScript>& f) {
        f.field("isHome", &MyBannerAdsScript::isHome)
            .op("LoadAd", &MyBannerAdsScript::LoadAd)
            .op("CreateBannerView", &MyBannerAdsScript::CreateBannerView)
            .op("DestroyAd", &MyBannerAdsScript::DestroyAd);
    }

    // Small banner at the bottom-left corner; otherwise a leaderboard at the
    // bottom centre.
    bool isHome = false;

    void start() override;

    void LoadAd();
    void CreateBannerView();
    void DestroyAd();

    BannerView* bannerView() const { return _bannerView.get(); }

private:
    void ListenToAdEvents();

    std::unique_ptr<BannerView> _bannerView;
};

}  // namespace tt
