#include "flow/CountDownTimer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/Clock.hpp"
#include "platform/Store.hpp"
#include "platform/Time.hpp"
#include "state/Keys.hpp"

namespace tt {
namespace {

constexpr double kTicksPerSecond = 10'000'000.0;
// The last 100-ns tick of 31 December 9999, the end of the calendar.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;

}  // namespace

std::optional<int64_t> CountDownTimer::parseTicks(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t ticks = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return ticks;
}

int64_t CountDownTimer::shownSecond(float seconds) {
    const double s = std::clamp<double>(seconds, 0.0, 9.0e18);
    return static_cast<int64_t>(std::floor(s));
}

std::string CountDownTimer::format(float seconds) {
    // Whole minutes and seconds; int64 holds any difference of two calendar dates.
    const double s = std::clamp<double>(seconds, 0.0, 9.0e18);
    const auto minutes = static_cast<long long>(std::floor(s / 60));
    const auto rest = static_cast<long long>(std::floor(std::fmod(s, 60.0)));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, rest);
    return buf;
}

CountDownTimer::~CountDownTimer() {
    // Leaving the scene: the next one goes on from the exact time, not from
    // the last whole second saved, unless someone else has written the
    // countdown since.
    if (!saved_) return;
    Store& store = ctx().store();
    if (store.getFloat(keys::countdownTime) == saved_->first &&
        parseTicks(store.getString(keys::lastClosedTime)) == saved_->second)
        save();
}

void CountDownTimer::start() {
    Store& store = ctx().store();
    timeLeft = totalTime;
    if (store.hasKey(keys::countdownTime)) {
        const float stored = store.getFloat(keys::countdownTime);
        // A damaged value would never reach the refill; start afresh instead.
        if (std::isfinite(stored)) timeLeft = stored;
    }
    if (store.hasKey(keys::lastClosedTime)) lastClosedTime = parseTicks(store.getString(keys::lastClosedTime));
}

void CountDownTimer::update() {
    Store& store = ctx().store();
    if (lastClosedTime) {
        // The whole absence at once: at most one refill follows however long it was.
        const double away = static_cast<double>(ctx().clock().localTicks() - *lastClosedTime) / kTicksPerSecond;
        timeLeft -= static_cast<float>(away);
        lastClosedTime.reset();
    } else {
        // Scaled by the time scale, so a paused game does not count down.
        timeLeft -= ctx().time().deltaTime();
    }

    // Formatting and saving every frame would cost more than the rest of the
    // menu: both happen when the shown second changes, at a refill, and when
    // the scene or the game ends.
    bool changed = false;
    if (timeLeft <= 1) {
        if (store.getInt(keys::lives) <= kRefillUpTo) store.setInt(keys::lives, kRefillLives);
        timeLeft = totalTime;
        shown_.reset();
        changed = true;
    } else if (const int64_t second = shownSecond(timeLeft); shown_ != second) {
        shown_ = second;
        countdownText->setText(format(timeLeft));
        changed = true;
    }

    if (store.hasKey(keys::lives)) {
        const int32_t lives = store.getInt(keys::lives);
        if (shownLives_ != lives) {
            shownLives_ = lives;
            life->setText(std::to_string(lives));
        }
    }
    if (changed) save();
}

void CountDownTimer::onApplicationQuit() { save(); }

void CountDownTimer::save() {
    const int64_t now = ctx().clock().localTicks();
    ctx().store().setFloat(keys::countdownTime, timeLeft);
    char ticks[24];
    const auto end = std::to_chars(ticks, ticks + sizeof ticks, now).ptr;
    ctx().store().setString(keys::lastClosedTime, std::string_view(ticks, static_cast<size_t>(end - ticks)));
    saved_.emplace(timeLeft, now);
}

TT_REGISTER_COMPONENT(CountDownTimer);

}  // namespace tt
