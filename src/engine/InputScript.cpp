/*
 * Turns the text of an input script into input that can be asked for by frame number. load() reads
 * a file or pipe and gives the text to parse(), which checks it line by line and replaces the
 * stored script only when all of it is good. index() then flattens overlapping holds into sorted
 * spans of unchanging state. apply() looks up the span for a frame and writes it to the
 * InputState, while tapsAt() and dragsAt() answer from their own lists.
 */
#include "engine/InputScript.hpp"

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <map>
#include <system_error>

#include "engine/InputState.hpp"

namespace tt {
namespace {

constexpr int kKeys = static_cast<int>(Key::Count);
// Held bits are laid out as keys, then on-screen buttons, then controller buttons starting here.
constexpr size_t kPadBit = kKeys + kOnScreenButtons.size();

bool parseFrame(std::string_view s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops at the first odd character without an error, so the end check is what
    // refuses "12x". Empty text, overflow and frame 0 fail too.
    return ec == std::errc() && p == s.data() + s.size() && out >= 1;
}

// Echoed script text: a script is the user's, but a runaway token must not
// flood the terminal.
std::string shown(std::string_view token) {
    constexpr size_t kMax = 40;
    if (token.size() <= kMax) return std::string(token);
    return std::string(token.substr(0, kMax)) + "... (" + std::to_string(token.size()) + " bytes)";
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Splits off the next whitespace-separated word of `rest`.
std::string_view nextWord(std::string_view& rest) {
    size_t i = 0;
    while (i < rest.size() && isSpace(rest[i])) ++i;
    size_t j = i;
    while (j < rest.size() && !isSpace(rest[j])) ++j;
    std::string_view word = rest.substr(i, j - i);
    // The word's own characters go as well, so repeated calls walk the line; an empty word means
    // nothing is left.
    rest.remove_prefix(j);
    return word;
}

}  // namespace

bool InputScript::parse(std::string_view text, std::string& error) {
    // A leading byte order mark would otherwise stick to the first word and spoil its frame
    // number.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<Hold> holds;
    std::vector<Tap> taps;
    std::vector<Drag> drags;
    int64_t number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; npos + 1 would wrap to 0, remove nothing and loop
        // forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::string_view range = nextWord(line);
        if (range.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        // The two are initialised left to right, so the verb is taken first. A missing verb leaves
        // the name empty too, and one test covers both.
        std::string_view verb = nextWord(line), name = nextWord(line);
        if (name.empty()) return fail("expected 'FRAME[-FRAME] key|button|pad|tap NAME' or 'FROM-TO drag A B'");
        std::string_view second;
        if (verb == "drag") {
            second = nextWord(line);
            if (second.empty()) return fail("a drag names where it starts and where it ends: 'FROM-TO drag A B'");
        }
        if (std::string_view extra = nextWord(line); !extra.empty())
            return fail("unexpected '" + shown(extra) + "' after the name");
        int64_t from = 0, to = 0;
        // Split at the first dash: "10-20" gives 10 and 20, while "-5" and "5-" leave an empty
        // half that parseFrame refuses.
        auto dash = range.find('-');
        if (dash == std::string_view::npos) {
            if (!parseFrame(range, from)) return fail("'" + shown(range) + "' is not a frame number (1 or more)");
            to = from;
        } else if (!parseFrame(range.substr(0, dash), from) || !parseFrame(range.substr(dash + 1), to)) {
            return fail("'" + shown(range) + "' is not a frame range FROM-TO");
        }
        if (to < from) return fail("the range " + shown(range) + " ends before it starts");
        // index() releases a hold at to + 1, which would overflow for this value.
        if (to == INT64_MAX) return fail("the range " + shown(range) + " does not end");
        if (verb == "key") {
            Key k;
            if (!keyFromName(name, k)) return fail("unknown key '" + shown(name) + "'");
            holds.push_back({from, to, Hold::Kind::Key, k, {}});
        } else if (verb == "button") {
            if (std::find(kOnScreenButtons.begin(), kOnScreenButtons.end(), name) == kOnScreenButtons.end())
                return fail("unknown on-screen button '" + shown(name) + "' (Left, Right or Jump)");
            // Key::Count stands for no key here; kind tells index() which field to read.
            holds.push_back({from, to, Hold::Kind::Button, Key::Count, std::string(name)});
        } else if (verb == "pad") {
            PadButton b;
            if (!padFromName(name, b)) return fail("unknown controller button '" + shown(name) + "'");
            holds.push_back({from, to, Hold::Kind::Pad, Key::Count, {}, b});
        } else if (verb == "tap") {
            if (to != from) return fail("a tap takes one frame, not a range");
            taps.push_back({from, std::string(name)});
        } else if (verb == "drag") {
            drags.push_back({from, to, std::string(name), std::string(second)});
        } else {
            return fail("unknown instruction '" + shown(verb) + "' (key, button, pad, tap or drag)");
        }
    }
    // tapsAt() searches by frame and needs this order. Being stable, the sort keeps taps of one
    // frame in script order.
    std::stable_sort(taps.begin(), taps.end(), [](const Tap& a, const Tap& b) { return a.frame < b.frame; });
    holds_ = std::move(holds);
    taps_ = std::move(taps);
    drags_ = std::move(drags);
    index();
    return true;
}

// One sweep over where holds start and stop, counting how many holds keep
// each key or button down.
void InputScript::index() {
    // Frame to the change in each bit's hold count, new entries starting at zero. Holds 3-10 and
    // 5-7 of one key give +1 at 3 and 5, -1 at 8 and 11.
    std::map<int64_t, std::array<int, kBits>> changes;
    for (const Hold& h : holds_) {
        size_t bit = 0;
        switch (h.kind) {
            case Hold::Kind::Key: bit = static_cast<size_t>(h.key); break;
            case Hold::Kind::Button: {
                const auto b = std::find(kOnScreenButtons.begin(), kOnScreenButtons.end(), h.button);
                bit = kKeys + static_cast<size_t>(b - kOnScreenButtons.begin());
                break;
            }
            case Hold::Kind::Pad: bit = kPadBit + static_cast<size_t>(h.pad); break;
        }
        ++changes[h.from][bit];
        --changes[h.to + 1][bit];
    }
    spans_.clear();
    std::array<int, kBits> depth{};
    std::bitset<kBits> last;
    for (const auto& [frame, delta] : changes) {
        std::bitset<kBits> held;
        for (size_t i = 0; i < depth.size(); ++i) {
            depth[i] += delta[i];
            if (depth[i] > 0) held.set(i);
        }
        // Skips frames where only the counts moved. In the example above the depth runs 1, 2, 1,
        // 0, so spans start at 3 and 11 only; the empty one at 11 is what ends the hold.
        if (!spans_.empty() && held == last) continue;
        last = held;
        Span span{frame};
        for (size_t i = 0; i < static_cast<size_t>(kKeys); ++i)
            if (held[i]) span.keys |= uint64_t{1} << i;
        for (size_t i = 0; i < kOnScreenButtons.size(); ++i) span.buttons[i] = held[kKeys + i];
        for (size_t i = 0; i < kPadButtons; ++i)
            if (held[kPadBit + i]) span.pad |= uint32_t{1} << i;
        spans_.push_back(span);
    }
}

bool InputScript::load(const std::filesystem::path& path, std::string& error) {
    auto cannot = [&](int err) {
        error = "cannot read the input script " + path.string() + " (" + std::generic_category().message(err) + ")";
        return false;
    };
    std::error_code ec;
    // On some systems fopen opens a directory and only the read fails. A missing path gives false
    // here and is reported by fopen below.
    if (std::filesystem::is_directory(path, ec)) return cannot(EISDIR);
    // Read as a stream, not by the whole-file reader: a script may come
    // through a pipe (`--inputs <(...)`), which has no size to read up to.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return cannot(errno);
    std::string text;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    const bool failed = std::ferror(f);
    // Saved before fclose, which may change errno.
    const int err = errno;
    std::fclose(f);
    if (failed) return cannot(err ? err : EIO);
    if (!parse(text, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

void InputScript::apply(int64_t frame, InputState& input) const {
    // What the script holds is all that is held: nothing from an earlier
    // frame, nor any button of another name, stays down.
    input.clear();
    // Finds the first span starting after the frame; the one before it applies. With spans at 3
    // and 11, frame 7 uses the span at 3, and frame 2 has none, so the input stays cleared.
    auto after = std::upper_bound(spans_.begin(), spans_.end(), frame,
                                  [](int64_t f, const Span& s) { return f < s.from; });
    if (after == spans_.begin()) return;
    const Span& span = *std::prev(after);
    input.setKeyBits(span.keys);
    input.setPadBits(span.pad);
    input.setOnScreen(span.buttons);
}

// The pointers lead into drags_, so they last only until another script is parsed successfully.
std::vector<const InputScript::Drag*> InputScript::dragsAt(int64_t frame) const {
    std::vector<const Drag*> out;
    for (const Drag& d : drags_)
        if (d.from <= frame && frame <= d.to) out.push_back(&d);
    return out;
}

std::vector<std::string> InputScript::tapsAt(int64_t frame) const {
    std::vector<std::string> out;
    auto it = std::lower_bound(taps_.begin(), taps_.end(), frame,
                               [](const Tap& t, int64_t f) { return t.frame < f; });
    for (; it != taps_.end() && it->frame == frame; ++it) out.push_back(it->object);
    return out;
}

// 0 for an empty script. Taps are sorted, so the last is the latest; holds and drags keep script
// order and need a full scan.
int64_t InputScript::lastFrame() const {
    int64_t last = 0;
    for (auto& h : holds_) last = std::max(last, h.to);
    if (!taps_.empty()) last = std::max(last, taps_.back().frame);
    for (auto& d : drags_) last = std::max(last, d.to);
    return last;
}

}  // namespace tt
