// The advert package as the advert components see it: initialisation,
// requests, banner views, interstitial and rewarded adverts, their events.
//
// Every callback and event handler runs on the game thread between frames,
// never inside another callback: whatever a handler asks of the package is
// queued and reported at a later delivery. Adverts are owned through
// std::unique_ptr; an advert that is destroyed (or freed) while one of its
// callbacks is queued never sees that callback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tt {

// A list of handlers run in the order they were added.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void add(Handler h) { handlers_.push_back(std::move(h)); }
    AdEvent& operator+=(Handler h) {
        add(std::move(h));
        return *this;
    }
    std::size_t size() const { return handlers_.size(); }

    // Package side. Runs the handlers attached when the report began, all
    // of them even if one frees the advert that owns this event.
    void fire(Args... args) const {
        const std::vector<Handler> now = handlers_;
        for (const Handler& h : now) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

enum class AdFormat { Banner, Interstitial, Rewarded };

// Banner sizes in density-independent points.
struct AdSize {
    int width = 0;
    int height = 0;
    static constexpr AdSize banner() { return {320, 50}; }
    static constexpr AdSize leaderboard() { return {728, 90}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

class AdRequest {
public:
    AdRequest& addKeyword(std::string keyword) {
        keywords_.push_back(std::move(keyword));
        return *this;
    }
    const std::vector<std::string>& keywords() const { return keywords_; }

private:
    std::vector<std::string> keywords_;
};

// What the network says about the advert it served.
struct ResponseInfo {
    std::string responseId;
    std::string network;
    int64_t latencyMillis = 0;
    std::string toString() const;
};

// A failed load or a failed show.
struct AdError {
    int code = 0;
    std::string domain;
    std::string message;
    std::optional<ResponseInfo> response;  // loads only
    std::string toString() const;
};

// A paid event: the advert's earnings in millionths of the currency.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

struct Reward {
    std::string type;
    double amount = 0;
};

struct InitStatus {
    bool ready = false;
    std::string description;
};

// Events every advert has while it is on screen or being shown.
class CommonAdEvents {
public:
    AdEvent<const AdValue&> paid;
    AdEvent<> impression;
    AdEvent<> clicked;
    AdEvent<> opened;   // full-screen content opened
    AdEvent<> closed;   // full-screen content closed
};

class BannerView : public CommonAdEvents {
public:
    virtual ~BannerView() = default;

    AdEvent<> loaded;
    AdEvent<const AdError&> loadFailed;

    virtual const std::string& unitId() const = 0;
    virtual AdSize size() const = 0;
    virtual AdPosition position() const = 0;
    // Fetches an advert into the view; it is displayed once it has loaded,
    // unless the view is hidden.
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Takes the banner off the screen for good; nothing is reported after it.
    // Freeing the view does the same.
    virtual void destroy() = 0;
    // Of the last advert loaded into the view.
    virtual std::optional<ResponseInfo> responseInfo() const = 0;
};

class FullScreenAd : public CommonAdEvents {
public:
    virtual ~FullScreenAd() = default;

    AdEvent<const AdError&> openFailed;

    virtual const std::string& unitId() const = 0;
    virtual std::optional<ResponseInfo> responseInfo() const = 0;
    // True while it is loaded, not yet shown and not destroyed.
    virtual bool canShow() const = 0;
    // Idempotent; a destroyed advert shows nothing and reports nothing.
    virtual void destroy() = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    // The reward callback runs only when the player has watched long enough.
    virtual void show(std::function<void(const Reward&)> onReward) = 0;
};

// The advert (or nullptr) and the load error (or nullptr).
using InterstitialLoadCallback = std::function<void(std::unique_ptr<InterstitialAd>, const AdError*)>;
using RewardedLoadCallback = std::function<void(std::unique_ptr<RewardedAd>, const AdError*)>;

class Ads {
public:
    virtual ~Ads() = default;

    virtual void initialize(std::function<void(const InitStatus&)> onDone) = 0;
    // The advert unit identifier the game is configured with for a format;
    // empty when it is not configured (loads then fail).
    virtual std::string unitId(AdFormat format) const = 0;

    // Creating a view loads nothing.
    virtual std::unique_ptr<BannerView> createBannerView(std::string_view unitId, AdSize size,
                                                         AdPosition position) = 0;
    // Return at once; the result arrives through the callback.
    virtual void loadInterstitial(std::string_view unitId, const AdRequest& request,
                                  InterstitialLoadCallback onLoaded) = 0;
    virtual void loadRewarded(std::string_view unitId, const AdRequest& request,
                              RewardedLoadCallback onLoaded) = 0;
};

}  // namespace tt
