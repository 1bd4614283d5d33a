// The advert package behind platform/Ads.hpp: a simulated network that
// serves the game's own house adverts, with no network traffic.
//
// Loads finish after a latency and fill or fail as configured. A shown
// interstitial or rewarded advert is a full-screen overlay with a countdown,
// a close button ("adClose") and a clickable area ("adClick"); a loaded
// banner sits at its anchored place ("adBanner"). Everything runs on real
// (unscaled) time, so it works while the game is paused.
//
// Every callback is queued and delivered by pump(), which the engine calls
// between frames. What a callback asks of the package is queued behind it and
// delivered at the next pump, never inside it.
//
// The presentation layer routes pointer presses to pointerDown() (or named
// taps to tapButton()) before its own buttons, and gives game input nothing
// while capturesInput() is true. AdPainter draws what this class holds.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdsOptions.hpp"
#include "platform/Ads.hpp"

namespace tt {

class Log;
class Trace;
class SimAdvert;

// A rectangle on the 1280 x 720 canvas, y down.
struct CanvasRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class AdNetwork final : public Ads {
public:
    static constexpr float kCanvasWidth = 1280;
    static constexpr float kCanvasHeight = 720;
    // Canvas pixels per banner point: the canvas stands for a phone held
    // sideways, about 853 x 480 points.
    static constexpr float kPointScale = 1.5f;

    // The rewarded advert's reward.
    static constexpr const char* kRewardType = "life";
    static constexpr double kRewardAmount = 1;

    // Names of the overlay's and banners' buttons, for input scripts.
    static constexpr std::string_view kCloseButton = "adClose";
    static constexpr std::string_view kAdButton = "adClick";
    static constexpr std::string_view kBannerButton = "adBanner";

    AdNetwork(AdsOptions options, Log& log, Trace& trace);
    ~AdNetwork() override;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // The game's configuration values; unit identifiers are read from the
    // keys "adUnitBanner", "adUnitInterstitial" and "adUnitRewarded".
    void setConfig(std::map<std::string, std::string, std::less<>> config);
    const AdsOptions& options() const { return options_; }
    // The stored value, named by config key "adLanguageKey", that words the
    // overlay in Korean when it holds kKorean; empty when not configured.
    static constexpr int kKorean = 1;
    std::string_view languageKey() const;
    // Changes how later loads end (tests, debugging); loads under way keep theirs.
    void setFill(AdsOptions::Fill fill) { options_.fill = fill; }

    // Ads
    void initialize(std::function<void(const InitStatus&)> onDone) override;
    std::string unitId(AdFormat format) const override;
    std::unique_ptr<BannerView> createBannerView(std::string_view unitId, AdSize size,
                                                 AdPosition position) override;
    void loadInterstitial(std::string_view unitId, const AdRequest& request,
                          InterstitialLoadCallback onLoaded) override;
    void loadRewarded(std::string_view unitId, const AdRequest& request, RewardedLoadCallback onLoaded) override;

    // Between frames: the real clock advances by `realDelta`, the overlay
    // counts down, and the callbacks due run, oldest first.
    void pump(float realDelta);
    double now() const { return now_; }
    size_t queuedCallbacks() const { return queue_.size(); }

    // What is on screen, for drawing and tests.
    struct BannerState {
        std::string unitId;
        AdSize size;
        AdPosition position;
        CanvasRect rect;
        bool loaded = false;   // an advert has filled it
        bool visible = true;   // not hidden
        int loadsRequested = 0;
        bool drawn() const { return loaded && visible; }
    };
    // Live, undestroyed views in creation order.
    std::vector<BannerState> banners() const;

    enum class OverlayKind { Interstitial, Rewarded, BannerLanding };
    struct OverlayState {
        OverlayKind kind;
        double secondsLeft = 0;    // countdown on screen
        bool closeEnabled = true;  // interstitials only after their countdown
        bool rewardEarned = false;
        int clicks = 0;
    };
    std::optional<OverlayState> overlay() const;

    // Input. True when the adverts took the press.
    bool capturesInput() const { return overlay_.has_value(); }
    bool pointerDown(float x, float y);
    // "adClose", "adClick" or "adBanner".
    bool tapButton(std::string_view name);
    bool clickClose();
    bool tapAd();
    bool tapBanner();
    // Keyboard and controller on the overlay. Back (Escape, B, Back, the
    // pause button) closes it; Confirm (Enter, A) presses the advert, which
    // a banner's landing page does not answer. Both wait for the close
    // button, so no key skips the countdown or clicks an advert the player
    // could not yet leave. True while an overlay takes the key.
    enum class OverlayKey { Back, Confirm };
    bool keyPress(OverlayKey key);

    // Layout on the canvas.
    static CanvasRect bannerRect(AdSize size, AdPosition position);
    static CanvasRect adAreaRect();
    static CanvasRect closeButtonRect();
    static CanvasRect countdownRect();

private:
    friend class SimAdvert;
    friend class SimBanner;
    friend class SimInterstitial;
    friend class SimRewarded;

    struct Queued {
        double dueAt;
        uint64_t seq;
        uint64_t advertId;  // 0: not bound to an advert
        std::function<void()> run;
    };
    struct Overlay {
        OverlayKind kind;
        uint64_t advertId;
        double secondsLeft;
        bool rewardEarned = false;
        int clicks = 0;
        std::function<void(const Reward&)> onReward;
    };

    // Queues `fn` to run at the next pump (after `delay` seconds); it is
    // dropped if advert `advertId` is destroyed or freed before then.
    void enqueue(uint64_t advertId, std::function<void()> fn, double delay = 0);
    uint64_t add(SimAdvert& advert);
    void remove(SimAdvert& advert);
    SimAdvert* live(uint64_t id) const;
    // Fill or fail for one load, drawn when it is requested.
    bool fills();
    std::optional<AdError> loadError(std::string_view unitId);
    ResponseInfo response();
    // The full-screen loads differ only in the advert they hand back.
    template <class Sim, class Callback>
    void loadFullScreen(const char* kind, std::string_view unitId, Callback onLoaded);
    bool openOverlay(SimAdvert& advert, OverlayKind kind, std::function<void(const Reward&)> onReward);
    // A banner's click opens its landing page over the game.
    void openLanding(SimAdvert& banner);
    void note(std::string_view text);

    AdsOptions options_;
    Log& log_;
    Trace& trace_;
    std::map<std::string, std::string, std::less<>> config_;
    std::mt19937_64 rng_;
    double now_ = 0;
    uint64_t nextSeq_ = 1;
    uint64_t nextId_ = 1;
    uint64_t responses_ = 0;
    bool initialized_ = false;
    bool pumping_ = false;
    std::vector<Queued> queue_;
    std::map<uint64_t, SimAdvert*> adverts_;
    std::optional<Overlay> overlay_;
};

}  // namespace tt
