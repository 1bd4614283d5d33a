/*
 * Simulates an advert network inside the process: loads, shows and clicks become queued callbacks,
 * which pump() runs once their time has come. Adverts belong to their callers and register here
 * under an id; a queued callback carries that id and is dropped if its advert has been destroyed
 * or freed by then. One overlay at most is open, either a full-screen advert or a banner's landing
 * page, and while it is open it takes the input before any banner. Callers have to keep calling
 * pump(), as neither callbacks nor countdowns advance without it.
 */
#include "engine/ads/AdNetwork.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/Trace.hpp"
#include "platform/Log.hpp"

namespace tt {
namespace {

constexpr const char* kDomain = "house";
constexpr const char* kCurrency = "USD";
// Slack for rounding in time sums: a countdown with this much or less left counts as finished, and
// a callback due this soon after now_ already runs.
constexpr double kEpsilon = 1e-9;

const char* formatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
    }
    return "?";
}

}  // namespace

// What the three kinds of advert share: an id in the network's registry,
// through which queued callbacks find out whether their advert still lives.
class SimAdvert {
public:
    // Registering stores just the address, so it does no harm that the derived part is not built
    // yet.
    SimAdvert(AdNetwork& net, AdFormat format, std::string unit, std::optional<ResponseInfo> response)
        : net_(&net), format_(format), unit_(std::move(unit)), response_(std::move(response)) {
        id_ = net.add(*this);
    }
    // net_ is null if the network went first. Otherwise unregistering makes pump() skip callbacks
    // that still hold a pointer to this advert.
    virtual ~SimAdvert() {
        if (net_) net_->remove(*this);
    }
    SimAdvert(const SimAdvert&) = delete;
    SimAdvert& operator=(const SimAdvert&) = delete;

    virtual CommonAdEvents& events() = 0;
    // Null means this kind of advert cannot fail to open, as with banners; openOverlay() checks
    // for it before firing.
    virtual AdEvent<const AdError&>* openFailedEvent() { return nullptr; }

    uint64_t id() const { return id_; }
    AdFormat format() const { return format_; }
    bool destroyed() const { return destroyed_; }
    // Closes the advert's overlay without a closed event. The object stays registered until it is
    // freed, but live() no longer returns it, so events already queued are lost too. A second call
    // does nothing.
    void markDestroyed() {
        if (destroyed_) return;
        destroyed_ = true;
        if (net_ && net_->overlay_ && net_->overlay_->advertId == id_) net_->overlay_.reset();
        if (net_) net_->note(std::string(formatName(format_)) + " destroyed");
    }

    // Not owned; the network's destructor sets it to null, so test it before use.
    AdNetwork* net_;
    AdFormat format_;
    std::string unit_;
    std::optional<ResponseInfo> response_;
    uint64_t id_ = 0;
    bool destroyed_ = false;
    // Set by openOverlay() and not cleared again: a full-screen advert can be shown once.
    bool shown_ = false;
};

class SimBanner final : public BannerView, public SimAdvert {
public:
    SimBanner(AdNetwork& net, std::string unit, AdSize size, AdPosition position)
        : SimAdvert(net, AdFormat::Banner, std::move(unit), std::nullopt), size_(size), position_(position) {}

    CommonAdEvents& events() override { return *this; }
    const std::string& unitId() const override { return unit_; }
    AdSize size() const override { return size_; }
    AdPosition position() const override { return position_; }
    std::optional<ResponseInfo> responseInfo() const override { return response_; }

    // The outcome is settled now and delivered after the latency, so random fills follow the order
    // of requests, not of deliveries. A failed reload leaves loaded_ and response_ as an earlier
    // fill set them. Capturing this is sound because the callback is queued under id_.
    void load(const AdRequest&) override {
        if (destroyed_ || !net_) return;
        AdNetwork& n = *net_;
        ++loads_;
        std::optional<AdError> err = n.loadError(unit_);
        n.note(std::string("banner load ") + unit_ + (err ? ": fails" : ": fills"));
        n.enqueue(id_, [this, &n, err] {
            if (err) {
                loadFailed.fire(*err);
                return;
            }
            loaded_ = true;
            response_ = n.response();
            // Each fill owes one impression. If the banner is hidden now, show() pays the debt
            // later; hiding and showing again after that adds none.
            impressionDue_ = true;
            if (visible_) recordImpression();
            loaded.fire();  // last: a handler may free this view
        }, n.options_.latencySeconds);
    }
    void show() override {
        if (destroyed_ || !net_) return;
        visible_ = true;
        if (loaded_ && impressionDue_) recordImpression();
    }
    void hide() override {
        if (!destroyed_) visible_ = false;
    }
    void destroy() override { markDestroyed(); }

    AdNetwork::BannerState state() const {
        AdNetwork::BannerState s;
        s.unitId = unit_;
        s.size = size_;
        s.position = position_;
        s.rect = AdNetwork::bannerRect(size_, position_);
        s.loaded = loaded_;
        s.visible = visible_;
        s.loadsRequested = loads_;
        return s;
    }

private:
    // Clearing the flag first keeps a later show() from counting the same fill twice. Both events
    // get the same due time, so their queue order puts impression before paid.
    void recordImpression() {
        impressionDue_ = false;
        net_->enqueue(id_, [this] { impression.fire(); });
        net_->enqueue(id_, [this] { paid.fire(AdValue{0, kCurrency}); });
    }

    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    // True from the start, so a new banner appears once it fills, without a call to show().
    bool visible_ = true;
    bool impressionDue_ = false;
    int loads_ = 0;
};

// What interstitial and rewarded adverts share; they differ in how they show.
template <class Api>
class SimFullScreen : public Api, public SimAdvert {
public:
    SimFullScreen(AdNetwork& net, AdFormat format, std::string unit, ResponseInfo response)
        : SimAdvert(net, format, std::move(unit), std::move(response)) {}

    CommonAdEvents& events() override { return *this; }
    AdEvent<const AdError&>* openFailedEvent() override { return &this->openFailed; }
    const std::string& unitId() const override { return unit_; }
    std::optional<ResponseInfo> responseInfo() const override { return response_; }
    // Does not look at whether another overlay is open; show() reports that case through
    // openFailed.
    bool canShow() const override { return net_ && !destroyed_ && !shown_; }
    void destroy() override { markDestroyed(); }
};

class SimInterstitial final : public SimFullScreen<InterstitialAd> {
public:
    SimInterstitial(AdNetwork& net, std::string unit, ResponseInfo response)
        : SimFullScreen(net, AdFormat::Interstitial, std::move(unit), std::move(response)) {}

    void show() override {
        if (destroyed_ || !net_) return;
        net_->openOverlay(*this, AdNetwork::OverlayKind::Interstitial, nullptr);
    }
};

class SimRewarded final : public SimFullScreen<RewardedAd> {
public:
    SimRewarded(AdNetwork& net, std::string unit, ResponseInfo response)
        : SimFullScreen(net, AdFormat::Rewarded, std::move(unit), std::move(response)) {}

    // The result of openOverlay() is not passed on: a refused show reaches the caller as an
    // openFailed event at a later pump. onReward is then dropped.
    void show(std::function<void(const Reward&)> onReward) override {
        if (destroyed_ || !net_) return;
        net_->openOverlay(*this, AdNetwork::OverlayKind::Rewarded, std::move(onReward));
    }
};

// Seeding from the options makes random fills repeat between runs that issue the same loads in the
// same order.
AdNetwork::AdNetwork(AdsOptions options, Log& log, Trace& trace)
    : options_(options), log_(log), trace_(trace), rng_(options.seed) {}

AdNetwork::~AdNetwork() {
    // Adverts still held by someone stay safe to call: they just do nothing.
    for (auto& [id, advert] : adverts_) advert->net_ = nullptr;
}

void AdNetwork::setConfig(std::map<std::string, std::string, std::less<>> config) {
    config_ = std::move(config);
}

// Gives an empty string when the key is missing; a load with that id then fails with code 1.
std::string AdNetwork::unitId(AdFormat format) const {
    const char* key = format == AdFormat::Banner         ? "adUnitBanner"
                      : format == AdFormat::Interstitial ? "adUnitInterstitial"
                                                         : "adUnitRewarded";
    auto it = config_.find(key);
    return it == config_.end() ? std::string() : it->second;
}

// The view points into config_, so it must not be kept across setConfig().
std::string_view AdNetwork::languageKey() const {
    auto it = config_.find("adLanguageKey");
    return it == config_.end() ? std::string_view() : std::string_view(it->second);
}

void AdNetwork::initialize(std::function<void(const InitStatus&)> onDone) {
    if (!initialized_) note("initialised");
    initialized_ = true;
    // A repeated call still gets its callback, though the trace line appears once. Id 0 stands for
    // no advert, so pump() does not look for a live one.
    if (onDone) enqueue(0, [onDone] { onDone(InitStatus{true, "house adverts ready"}); });
}

std::unique_ptr<BannerView> AdNetwork::createBannerView(std::string_view unitId, AdSize size,
                                                        AdPosition position) {
    auto view = std::make_unique<SimBanner>(*this, std::string(unitId), size, position);
    note("banner created " + std::to_string(size.width) + "x" + std::to_string(size.height));
    return view;
}

// The advert is created at delivery and the callback receives ownership. Until then there is
// nothing to destroy, hence id 0. On failure the error pointer refers to the queued copy and is
// valid only during the call. Without a callback no advert is made, but a random fill has already
// been drawn.
template <class Sim, class Callback>
void AdNetwork::loadFullScreen(const char* kind, std::string_view unitId, Callback onLoaded) {
    std::optional<AdError> err = loadError(unitId);
    std::string unit(unitId);
    note(std::string(kind) + " load " + unit + (err ? ": fails" : ": fills"));
    enqueue(0, [this, unit, err, onLoaded] {
        if (!onLoaded) return;
        if (err) {
            onLoaded(nullptr, &*err);
            return;
        }
        onLoaded(std::make_unique<Sim>(*this, unit, response()), nullptr);
    }, options_.latencySeconds);
}

void AdNetwork::loadInterstitial(std::string_view unitId, const AdRequest&, InterstitialLoadCallback onLoaded) {
    loadFullScreen<SimInterstitial>("interstitial", unitId, std::move(onLoaded));
}

void AdNetwork::loadRewarded(std::string_view unitId, const AdRequest&, RewardedLoadCallback onLoaded) {
    loadFullScreen<SimRewarded>("rewarded", unitId, std::move(onLoaded));
}

bool AdNetwork::fills() {
    switch (options_.fill) {
        case AdsOptions::Fill::Always: return true;
        case AdsOptions::Fill::Never: return false;
        // Draws from the generator in this mode alone; the lowest bit decides, so 7 fills and 6
        // does not.
        case AdsOptions::Fill::Random: return (rng_() & 1u) != 0;
    }
    return true;
}

std::optional<AdError> AdNetwork::loadError(std::string_view unitId) {
    // Tested before fills(), so a missing unit id does not use up a random draw.
    if (unitId.empty()) return AdError{1, kDomain, "No advert unit identifier is configured.", std::nullopt};
    if (!fills()) return AdError{3, kDomain, "No fill.", std::nullopt};
    return std::nullopt;
}

// Every call takes a new number, so call it once per delivered fill. The latency is given in
// milliseconds: 0.25 s becomes 250.
ResponseInfo AdNetwork::response() {
    return ResponseInfo{"house-" + std::to_string(++responses_), kDomain,
                        static_cast<int64_t>(std::llround(options_.latencySeconds * 1000))};
}

// Never runs fn itself, so callers are not re-entered by their own request. At now_ 2.0 a delay of
// 0.5 is due at 2.5; a negative delay counts as zero. The sequence number settles ties.
void AdNetwork::enqueue(uint64_t advertId, std::function<void()> fn, double delay) {
    queue_.push_back(Queued{now_ + std::max(0.0, delay), nextSeq_++, advertId, std::move(fn)});
}

uint64_t AdNetwork::add(SimAdvert& advert) {
    uint64_t id = nextId_++;
    adverts_[id] = &advert;
    return id;
}

void AdNetwork::remove(SimAdvert& advert) {
    adverts_.erase(advert.id());
    // Without this, an advert freed while showing would leave an overlay behind that goes on
    // taking input.
    if (overlay_ && overlay_->advertId == advert.id()) overlay_.reset();
}

// Null both for a freed advert and for one destroyed but still held by its owner.
SimAdvert* AdNetwork::live(uint64_t id) const {
    auto it = adverts_.find(id);
    if (it == adverts_.end() || it->second->destroyed()) return nullptr;
    return it->second;
}

// Being already shown is tested first, so showing the advert that is on screen again gives code 4,
// not 5. A refusal leaves the current overlay alone, and one with code 5 leaves shown_ unset, so
// that advert can be tried again later.
bool AdNetwork::openOverlay(SimAdvert& advert, OverlayKind kind, std::function<void(const Reward&)> onReward) {
    std::optional<AdError> err;
    if (advert.shown_) err = AdError{4, kDomain, "The advert has already been shown.", std::nullopt};
    else if (overlay_) err = AdError{5, kDomain, "Another full-screen advert is already showing.", std::nullopt};
    if (err) {
        note(std::string(formatName(advert.format())) + " failed to open: " + err->message);
        SimAdvert* a = &advert;
        enqueue(advert.id(), [a, e = *err] {
            if (auto* ev = a->openFailedEvent()) ev->fire(e);
        });
        return false;
    }
    advert.shown_ = true;
    const double seconds = kind == OverlayKind::Rewarded ? options_.rewardedSeconds : options_.interstitialSeconds;
    // A length of zero or less marks the reward as earned right here, because pump() only examines
    // overlays with time left.
    overlay_ = Overlay{kind, advert.id(), std::max(0.0, seconds), seconds <= 0, 0, std::move(onReward)};
    note(std::string(formatName(advert.format())) + " shown");
    SimAdvert* a = &advert;
    // All three fall due together, so the order of these lines is the order handlers see.
    enqueue(advert.id(), [a] { a->events().opened.fire(); });
    enqueue(advert.id(), [a] { a->events().impression.fire(); });
    enqueue(advert.id(), [a] { a->events().paid.fire(AdValue{0, kCurrency}); });
    return true;
}

void AdNetwork::pump(float realDelta) {
    // A handler that calls pump() returns here, so time is not counted twice and the batch is not
    // disturbed.
    if (pumping_) return;
    now_ += std::max(0.0f, realDelta);

    if (overlay_ && overlay_->secondsLeft > 0) {
        overlay_->secondsLeft -= realDelta;
        // Clamps overshoot as well: 0.01 s left less a 0.016 s frame gives -0.006, stored as 0.
        // That zero lets an interstitial close.
        if (overlay_->secondsLeft <= kEpsilon) overlay_->secondsLeft = 0;
        if (overlay_->kind == OverlayKind::Rewarded && overlay_->secondsLeft == 0 && !overlay_->rewardEarned) {
            // Only marks the reward; clickClose() queues the callback, so it arrives after the
            // overlay is closed.
            overlay_->rewardEarned = true;
            note("reward earned");
        }
    }

    // Taken out before any runs: what a callback asks for lands in queue_
    // and is answered at the next pump.
    std::vector<Queued> due, later;
    for (auto& q : queue_) (q.dueAt <= now_ + kEpsilon ? due : later).push_back(std::move(q));
    queue_ = std::move(later);
    // Latencies differ, so queue order is not due order: an event due at 1.2 runs before a load
    // queued earlier but due at 1.5.
    std::sort(due.begin(), due.end(), [](const Queued& a, const Queued& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.seq < b.seq;
    });

    pumping_ = true;
    for (Queued& q : due) {
        // Checked just before each run, not while sorting: an earlier callback in this batch may
        // have freed the advert whose raw pointer this one holds.
        if (q.advertId != 0 && !live(q.advertId)) continue;
        try {
            q.run();
        } catch (const std::exception& e) {
            // One failing handler is logged, so the rest of the batch still runs and pumping_ is
            // cleared below.
            log_.error(std::string("advert callback failed: ") + e.what());
        }
    }
    pumping_ = false;
}

// Includes banners that are hidden or not yet loaded. The cast holds because only SimBanner
// registers with the Banner format.
std::vector<AdNetwork::BannerState> AdNetwork::banners() const {
    std::vector<BannerState> out;
    for (auto& [id, advert] : adverts_)
        if (advert->format() == AdFormat::Banner && !advert->destroyed())
            out.push_back(static_cast<const SimBanner*>(advert)->state());
    return out;
}

std::optional<AdNetwork::OverlayState> AdNetwork::overlay() const {
    if (!overlay_) return std::nullopt;
    OverlayState s;
    s.kind = overlay_->kind;
    s.secondsLeft = overlay_->secondsLeft;
    // Only interstitials hold the player until the countdown ends. A rewarded advert with 2 s left
    // can be closed, but its reward is then forfeited.
    s.closeEnabled = overlay_->kind != OverlayKind::Interstitial || overlay_->secondsLeft <= 0;
    s.rewardEarned = overlay_->rewardEarned;
    s.clicks = overlay_->clicks;
    return s;
}

// True means the press was used up, even if nothing closed; false means no overlay was open.
bool AdNetwork::clickClose() {
    if (!overlay_) return false;
    if (!overlay()->closeEnabled) return true;  // still counting down: the press is swallowed
    // Moved out and cleared before any event is queued, so a closed handler finds no overlay and
    // can show the next advert.
    Overlay o = std::move(*overlay_);
    overlay_.reset();
    SimAdvert* a = live(o.advertId);
    if (!a) return true;
    note(std::string(formatName(a->format())) + " closed");
    // The reward goes first, so a closed handler that frees the advert
    // cannot take the reward with it.
    if (o.kind == OverlayKind::Rewarded && o.rewardEarned && o.onReward)
        enqueue(o.advertId, [cb = o.onReward] { cb(Reward{kRewardType, kRewardAmount}); });
    enqueue(o.advertId, [a] { a->events().closed.fire(); });
    return true;
}

// A click leaves the overlay open, so further taps count again. On a landing page the tap is
// swallowed without a click.
bool AdNetwork::tapAd() {
    if (!overlay_) return false;
    if (overlay_->kind == OverlayKind::BannerLanding) return true;
    SimAdvert* a = live(overlay_->advertId);
    if (!a) return true;
    ++overlay_->clicks;
    note(std::string(formatName(a->format())) + " clicked");
    enqueue(a->id(), [a] { a->events().clicked.fire(); });
    return true;
}

// An open overlay swallows the tap. Otherwise the last drawn banner in adverts_ wins, matching the
// backward search in pointerDown().
bool AdNetwork::tapBanner() {
    if (overlay_) return true;
    SimBanner* top = nullptr;
    for (auto& [id, advert] : adverts_)
        if (advert->format() == AdFormat::Banner && !advert->destroyed()) {
            auto* b = static_cast<SimBanner*>(advert);
            if (b->state().drawn()) top = b;
        }
    if (!top) return false;
    openLanding(*top);
    return true;
}

// Callers make sure no overlay is open, since this replaces overlay_. With no time left to count,
// the landing page can be closed at once; clickClose() then sends the closed event that pairs with
// opened.
void AdNetwork::openLanding(SimAdvert& banner) {
    note("banner clicked");
    SimAdvert* a = &banner;
    enqueue(a->id(), [a] { a->events().clicked.fire(); });
    enqueue(a->id(), [a] { a->events().opened.fire(); });
    overlay_ = Overlay{OverlayKind::BannerLanding, a->id(), 0, false, 0, nullptr};
}

// During an interstitial's countdown both closing and clicking by key are swallowed. After that, a
// key other than Back clicks the advert, except on a landing page.
bool AdNetwork::keyPress(OverlayKey key) {
    const auto o = overlay();
    if (!o) return false;
    if (!o->closeEnabled) return true;
    if (key == OverlayKey::Back) return clickClose();
    if (o->kind != OverlayKind::BannerLanding) tapAd();
    return true;
}

bool AdNetwork::pointerDown(float x, float y) {
    if (overlay_) {
        if (closeButtonRect().contains(x, y)) clickClose();
        else if (adAreaRect().contains(x, y)) tapAd();
        return true;  // nothing under the overlay is reachable
    }
    // Searched from the back, so where banners overlap the last one registered gets the press.
    for (auto it = adverts_.rbegin(); it != adverts_.rend(); ++it) {
        SimAdvert* a = it->second;
        if (a->format() != AdFormat::Banner || a->destroyed()) continue;
        auto s = static_cast<SimBanner*>(a)->state();
        if (s.drawn() && s.rect.contains(x, y)) {
            openLanding(*a);
            return true;
        }
    }
    return false;
}

// Presses by name instead of position, so no coordinates are checked. False for an unknown name,
// or when there is nothing to press.
bool AdNetwork::tapButton(std::string_view name) {
    if (name == kCloseButton) return clickClose();
    if (name == kAdButton) return tapAd();
    if (name == kBannerButton) return tapBanner();
    return false;
}

// Scales the size to canvas units, with y growing downwards. On a canvas 1280 wide, a scaled width
// of 640 gives cx 320 and right 640.
CanvasRect AdNetwork::bannerRect(AdSize size, AdPosition position) {
    const float w = static_cast<float>(size.width) * kPointScale;
    const float h = static_cast<float>(size.height) * kPointScale;
    const float cx = (kCanvasWidth - w) / 2, cy = (kCanvasHeight - h) / 2;
    const float right = kCanvasWidth - w, bottom = kCanvasHeight - h;
    switch (position) {
        case AdPosition::Top: return {cx, 0, w, h};
        case AdPosition::Bottom: return {cx, bottom, w, h};
        case AdPosition::TopLeft: return {0, 0, w, h};
        case AdPosition::TopRight: return {right, 0, w, h};
        case AdPosition::BottomLeft: return {0, bottom, w, h};
        case AdPosition::BottomRight: return {right, bottom, w, h};
        case AdPosition::Center: return {cx, cy, w, h};
    }
    // Reached only by a value outside the enum, which is placed like Bottom.
    return {cx, bottom, w, h};
}

// The house advert card is 600 x 500; shown at 720 x 600 in the middle.
CanvasRect AdNetwork::adAreaRect() { return {280, 60, 720, 600}; }
// 104 is the 80 of width plus a margin of 24, the same as at the top.
CanvasRect AdNetwork::closeButtonRect() { return {kCanvasWidth - 104, 24, 80, 80}; }
// Ends at x 260, 20 short of the card's left edge at 280.
CanvasRect AdNetwork::countdownRect() { return {24, 24, 236, 80}; }

void AdNetwork::note(std::string_view text) { trace_.line("ad", text); }

}  // namespace tt
