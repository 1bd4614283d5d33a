// Refills the lives to 5 each time a countdown runs out, shows the lives and
// the time left, and keeps counting down while the game is closed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Fields.hpp"

namespace tt {

class CountDownTimer final : public Component {
public:
    static constexpr const char* kTypeName = "CountDownTimer";
    static void describe(Fields<CountDownTimer>& f) {
        f.field("totalTime", &CountDownTimer::totalTime)
            .field("timeLeft", &CountDownTimer::timeLeft)
            .field("life", &CountDownTimer::life)
            .field("countdownText", &CountDownTimer::countdownText);
    }

    static constexpr int kRefillLives = 5;
    static constexpr int kRefillUpTo = 4;  // a larger stock is left as it is

    float totalTime = 3599;  // refill interval: 59 minutes 59 seconds
    float timeLeft = 0;      // set when the object starts
    Ref<UiText> life;
    Ref<UiText> countdownText;
    // The stored time of the last save, in clock ticks, until the first frame
    // deducts the absence.
    std::optional<int64_t> lastClosedTime;

    ~CountDownTimer() override;
    void start() override;
    void update() override;
    void onApplicationQuit() override;

    // "MM:SS" with at least two digits each; minutes may run past 99.
    static std::string format(float seconds);
    // The whole second that format() shows.
    static int64_t shownSecond(float seconds);
    // A stored save time: a decimal tick count within the calendar's range
    // (years 1 to 9999), or nothing.
    static std::optional<int64_t> parseTicks(std::string_view text);

private:
    void save();

    std::optional<std::pair<float, int64_t>> saved_;  // the last save: time left, clock ticks
    std::optional<int64_t> shown_;      // second on the countdown text
    std::optional<int32_t> shownLives_;  // count on the lives text
};

}  // namespace tt
