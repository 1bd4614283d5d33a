/*
 * Turns per-frame samples of held keys and on-screen buttons into the lines of an input script.
 * sample() passes each state to hold(), which opens a span when a press begins and moves it to
 * done_ on release. text() adds the spans still open to a copy, so it can be called in
 * mid-session.
 */
#include "engine/InputRecorder.hpp"

#include <algorithm>

#include "engine/InputState.hpp"

namespace tt {
namespace {

// Keys that steer the game; F3 and F11 only change the view.
constexpr Key kRecorded[] = {Key::Left, Key::Right, Key::Up,  Key::Down, Key::Space, Key::Escape,
                             Key::Enter, Key::A,   Key::D,    Key::W,    Key::S};

}  // namespace

void InputRecorder::hold(int64_t frame, const std::string& verb, const std::string& name, bool down) {
    const std::string id = verb + " " + name;
    auto it = open_.find(id);
    if (down && it == open_.end()) open_[id] = frame;
    if (!down && it != open_.end()) {
        // The release shows on the first frame up, so the span ends one earlier: down at 5, up at
        // 9 gives 5-8.
        done_.push_back({it->second, frame - 1, verb, name});
        open_.erase(it);
    }
}

void InputRecorder::sample(int64_t frame, const InputState& input) {
    for (Key k : kRecorded) hold(frame, "key", keyName(k), input.held(k));
    for (std::string_view b : kOnScreenButtons) hold(frame, "button", std::string(b), input.held(b));
    last_ = frame;
}

void InputRecorder::tap(int64_t frame, const std::string& button) { done_.push_back({frame, frame, "tap", button}); }

std::string InputRecorder::text() const {
    std::vector<Line> lines = done_;
    for (auto& [id, from] : open_) {
        // The verbs hold no space, so the first one ends the verb.
        auto space = id.find(' ');
        lines.push_back({from, last_, id.substr(0, space), id.substr(space + 1)});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.from < b.from; });
    std::string out = "# recorded with traptrail --record\n";
    for (const Line& l : lines) {
        out += std::to_string(l.from);
        if (l.to != l.from) {
            out += '-';
            out += std::to_string(l.to);
        }
        out += " " + l.verb + " " + l.name + "\n";
    }
    return out;
}

}  // namespace tt
