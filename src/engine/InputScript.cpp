#include "engine/InputScript.hpp"

#include <charconv>
#include <sstream>

#include "engine/InputState.hpp"

namespace tt {
namespace {

bool parseFrame(std::string_view s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 1;
}

}  // namespace

bool InputScript::parse(std::string_view text, std::string& error) {
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    std::vector<Hold> holds;
    std::vector<Tap> taps;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string range, verb, name, extra;
        if (!(words >> range)) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (!(words >> verb >> name)) return fail("expected 'FRAME[-FRAME] key|button|tap NAME'");
        if (words >> extra) return fail("unexpected '" + extra + "' after the name");
        int64_t from = 0, to = 0;
        auto dash = range.find('-');
        if (dash == std::string::npos) {
            if (!parseFrame(range, from)) return fail("'" + range + "' is not a frame number (1 or more)");
            to = from;
        } else if (!parseFrame(std::string_view(range).substr(0, dash), from) ||
                   !parseFrame(std::string_view(range).substr(dash + 1), to)) {
            return fail("'" + range + "' is not a frame range FROM-TO");
        }
        if (to < from) return fail("the range " + range + " ends before it starts");
        if (verb == "key") {
            Key k;
            if (!keyFromName(name, k)) return fail("unknown key '" + name + "'");
            holds.push_back({from, to, true, k, {}});
        } else if (verb == "button") {
            holds.push_back({from, to, false, Key::Count, name});
        } else if (verb == "tap") {
            if (to != from) return fail("a tap takes one frame, not a range");
            taps.push_back({from, name});
        } else {
            return fail("unknown instruction '" + verb + "' (key, button or tap)");
        }
    }
    holds_ = std::move(holds);
    taps_ = std::move(taps);
    return true;
}

void InputScript::apply(int64_t frame, InputState& input) const {
    input.clear();
    for (const Hold& h : holds_) {
        if (frame < h.from || frame > h.to) continue;
        if (h.isKey) input.setKey(h.key, true);
        else input.setButton(h.button, true);
    }
}

std::vector<std::string> InputScript::tapsAt(int64_t frame) const {
    std::vector<std::string> out;
    for (const Tap& t : taps_)
        if (t.frame == frame) out.push_back(t.object);
    return out;
}

int64_t InputScript::lastFrame() const {
    int64_t last = 0;
    for (auto& h : holds_) last = std::max(last, h.to);
    for (auto& t : taps_) last = std::max(last, t.frame);
    return last;
}

}  // namespace tt
