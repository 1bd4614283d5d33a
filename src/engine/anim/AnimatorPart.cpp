#include "engine/anim/AnimatorPart.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Context.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"

namespace tt {
namespace {

// Accumulated frame times land a hair below exact frame boundaries.
constexpr double kEpsilon = 1e-6;

}  // namespace

AnimatorPart::AnimatorPart(Object& owner, std::shared_ptr<const anim::AnimData> data, std::string dataName,
                           size_t start)
    : Animator(owner),
      data_(std::move(data)),
      dataName_(std::move(dataName)),
      start_(start),
      state_(start),
      values_(data_->defaults) {}

void AnimatorPart::setInteger(std::string_view parameter, int value) {
    int i = data_->parameterIndex(parameter);
    if (i >= 0) {
        values_[static_cast<size_t>(i)] = value;
        return;
    }
    // Once per name: game code may set it every frame.
    if (std::find(unknown_.begin(), unknown_.end(), parameter) != unknown_.end()) return;
    unknown_.emplace_back(parameter);
    object().ctx().log().error("animator on '" + object().name() + "' (" + dataName_ + "): no parameter '" +
                               std::string(parameter) + "'");
}

int AnimatorPart::getInteger(std::string_view parameter) const {
    int i = data_->parameterIndex(parameter);
    return i < 0 ? 0 : values_[static_cast<size_t>(i)];
}

void AnimatorPart::play(std::string_view name) {
    int i = data_->stateIndex(name);
    if (i < 0) {
        object().ctx().log().error("animator on '" + object().name() + "' (" + dataName_ + "): no state '" +
                                   std::string(name) + "'; staying in '" + state().name + "'");
        return;
    }
    enter(static_cast<size_t>(i));
}

const std::string& AnimatorPart::currentState() const { return state().name; }

void AnimatorPart::onActiveChanged(bool activeInHierarchy) {
    if (!activeInHierarchy) return;
    values_ = data_->defaults;
    enter(start_);
}

void AnimatorPart::enter(size_t s) {
    state_ = s;
    time_ = 0;
    fired_ = -1;
    passes_ = 0;
    fresh_ = true;
    ++entries_;
    showFrame();
}

long AnimatorPart::framesElapsed() const {
    return static_cast<long>(std::floor(time_ * state().fps + kEpsilon));
}

int AnimatorPart::frame() const {
    long n = static_cast<long>(state().frames.size());
    long f = framesElapsed();
    return static_cast<int>(state().loop ? f % n : std::min(f, n - 1));
}

void AnimatorPart::showFrame() {
    SpriteRenderer* sprite = object().sprite();
    if (!sprite) return;
    const SpriteAsset& want = state().frames[static_cast<size_t>(frame())];
    if (shown_ == &want && sprite->sprite() == want) return;
    shown_ = &want;
    sprite->setSprite(want);
}

void AnimatorPart::advance(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        showFrame();
        return;
    }
    if (fresh_) fresh_ = false;
    else time_ += seconds;
    fireEvents();
    // Transitions see the time just played, so a state ends after its last
    // frame has had its full time; a state entered here shows its first
    // frame (and fires its events) now.
    if (takeTransition()) {
        fresh_ = false;
        fireEvents();
    }
    showFrame();
}

bool AnimatorPart::takeTransition() {
    const anim::State& cur = state();
    bool finished = cur.loop ? passes_ > 0 : time_ + kEpsilon >= cur.duration();
    for (const size_t index : data_->leaving[state_]) {
        const anim::Transition& t = data_->transitions[index];
        if (t.atEnd && !finished) continue;
        bool holds = true;
        for (const anim::Condition& c : t.when)
            if (values_[c.parameter] != c.value) holds = false;
        if (!holds) continue;
        // The first transition that applies decides; one back into the
        // current state keeps it playing rather than restarting it.
        if (t.to == state_) return false;
        enter(t.to);
        return true;
    }
    return false;
}

void AnimatorPart::playSound(const std::string& clip) {
    if (AudioSource* a = object().audio()) {
        a->playOneShot(AudioClip{clip});
        return;
    }
    if (warnedSilent_) return;  // once: the state may loop
    warnedSilent_ = true;
    object().ctx().log().error("animator on '" + object().name() + "' (" + dataName_ + "): sound '" + clip +
                               "' needs an audio source on the object");
}

void AnimatorPart::fireEvents() {
    const anim::State& s = state();
    const long n = static_cast<long>(s.frames.size());
    long reached = framesElapsed();
    if (!s.loop) {
        reached = std::min(reached, n - 1);
        time_ = std::min(time_, s.duration());
    }
    const uint64_t entry = entries_;
    // Every frame passed since the last call, so a long frame skips no event.
    while (fired_ < reached) {
        ++fired_;
        const int f = static_cast<int>(fired_ % n);
        for (const anim::Event& e : s.events) {
            if (e.frame != f) continue;
            if (!e.sound.empty()) playSound(e.sound);
            if (e.call.empty()) continue;
            object().sendOperation(e.call);
            if (entries_ != entry) return;  // the event switched the state
        }
    }
    if (s.loop && reached >= n) {
        long wraps = reached / n;
        passes_ += wraps;
        fired_ -= wraps * n;
        time_ = std::max(0.0, time_ - static_cast<double>(wraps) * s.duration());
    }
}

}  // namespace tt
