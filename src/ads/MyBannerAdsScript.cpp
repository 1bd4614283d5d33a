/*
 * Creates a banner view, ties its events to the log and loads an advert into it. On start the load
 * creates the view itself, because none is held yet. Later loads reuse the held view, while
 * creating one explicitly drops the old view first, so the component holds at most one.
 */
#include "ads/MyBannerAdsScript.hpp"

#include "ads/AdSteps.hpp"
#include "platform/Log.hpp"

namespace tt {

void MyBannerAdsScript::start() {
    ctx().ads().initialize([](const InitStatus&) {});
    LoadAd();
}

void MyBannerAdsScript::LoadAd() {
    // A view that is already held keeps its handlers and is simply loaded again, so no event gets
    // logged twice.
    if (!_bannerView) CreateBannerView();
    AdRequest request;
    request.addKeyword("game");
    ctx().log().info("Loading banner ad.");
    _bannerView->load(request);
}

void MyBannerAdsScript::CreateBannerView() {
    ctx().log().info("Creating banner view");
    // The old view must go through destroy() before it is replaced; the assignment below would
    // only free the object.
    if (_bannerView) DestroyAd();
    Ads& ads = ctx().ads();
    _bannerView = isHome ? ads.createBannerView(ads.unitId(AdFormat::Banner), AdSize::banner(), AdPosition::BottomLeft)
                         : ads.createBannerView(ads.unitId(AdFormat::Banner), AdSize::leaderboard(), AdPosition::Bottom);
    // Attached here, on every new view, so the banner's events reach the log.
    ListenToAdEvents();
}

void MyBannerAdsScript::DestroyAd() { dropBanner(ctx().log(), _bannerView); }

// Needs a held view, since `_bannerView` is dereferenced unchecked; CreateBannerView() calls this
// right after assigning it.
void MyBannerAdsScript::ListenToAdEvents() {
    using Self = MyBannerAdsScript;
    BannerView& view = *_bannerView;
    view.loaded += adCallback(*this, "banner loaded", [](Self& c) {
        std::string response;
        // The view is looked up again through the component when the event arrives, not captured,
        // as it may have been dropped or replaced since. With no view or no response info, the
        // line is logged with nothing after the colon.
        if (c._bannerView)
            if (auto info = c._bannerView->responseInfo()) response = info->toString();
        c.ctx().log().info("Banner view loaded an ad with response : " + response);
    });
    view.loadFailed += adCallback(*this, "banner load failed", [](Self& c, const AdError& error) {
        c.ctx().log().error("Banner view failed to load an ad with error : " + error.toString());
    });
    view.paid += adCallback(*this, "banner paid", [](Self& c, const AdValue&) { c.ctx().log().info("Banner close."); });
    view.impression += adCallback(*this, "banner impression",
                                  [](Self& c) { c.ctx().log().info("Banner view recorded an impression."); });
    view.clicked += adCallback(*this, "banner clicked", [](Self& c) { c.ctx().log().info("Banner view was clicked."); });
    view.opened += adCallback(*this, "banner opened",
                              [](Self& c) { c.ctx().log().info("Banner view full screen content opened."); });
    view.closed += adCallback(*this, "banner closed",
                              [](Self& c) { c.ctx().log().info("Banner view full screen content closed."); });
}

TT_REGISTER_COMPONENT(MyBannerAdsScript);

}  // namespace tt
