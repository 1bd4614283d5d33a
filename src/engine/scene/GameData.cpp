// The game data folder: project.json, the caches of checked scenes and
// templates, and the small JSON tools the checker shares.
#include "engine/scene/GameData.hpp"

#include "engine/JsonText.hpp"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <tuple>

#include "engine/scene/DataImpl.hpp"
#include "engine/store/FileOps.hpp"

namespace tt {

namespace fs = std::filesystem;
using data::json;

std::string LoadError::text() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    if (!pointer.empty()) out += ": " + pointer;
    if (!object.empty()) out += " (object '" + object + "')";
    out += ": " + message;
    if (!madeBy.empty()) out += " (made by " + madeBy + ")";
    return out;
}

// Numbers the listed scenes first and the development scenes after them: with 3 listed scenes, the
// second development scene is 4. Adding a listed scene therefore shifts each development index.
// The readers also use it as a test for names already taken.
int Project::sceneIndex(std::string_view name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == name) return static_cast<int>(i);
    for (size_t i = 0; i < devScenes.size(); ++i)
        if (devScenes[i] == name) return static_cast<int>(scenes.size() + i);
    return -1;
}

// The inverse of sceneIndex: an index outside both lists gives an empty view. The view points into
// the Project's own strings, so it must not outlive them.
std::string_view Project::sceneAt(int index) const {
    if (index < 0) return {};
    const auto i = static_cast<size_t>(index);
    if (i < scenes.size()) return scenes[i];
    // The subtraction cannot wrap, because an index below scenes.size() has already returned
    // above.
    if (i - scenes.size() < devScenes.size()) return devScenes[i - scenes.size()];
    return {};
}

// Unnamed layers are stored as empty strings, so an empty name has to be turned away first;
// otherwise it would match the first unnamed layer.
int Project::layerIndex(std::string_view name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

namespace data {

// Makes one new step that points at the current chain, so sibling places share everything above
// them. Steps are const, which is what allows the sharing.
Path Path::operator/(std::string_view key) const {
    return Path{origin, std::make_shared<const PathStep>(PathStep{last, std::string(key)})};
}

// An index becomes its decimal text, the same form an array position has in a JSON pointer, so
// both kinds of token can share one chain.
Path Path::operator/(size_t index) const { return *this / std::string_view(std::to_string(index)); }

// The chain can only be followed upwards, so the first pass counts the steps and the second fills
// the list from its end. For /a/0 it writes "0" at position 1, then "a" at position 0.
std::vector<std::string> Path::tokens() const {
    size_t n = 0;
    for (const PathStep* s = last.get(); s; s = s->up.get()) ++n;
    std::vector<std::string> out(n);
    for (const PathStep* s = last.get(); s; s = s->up.get()) out[--n] = s->token;
    return out;
}

// The library's pointer parser splits the text and undoes its escapes, so the tokens hold plain
// keys. An empty pointer is this place itself.
Path Path::below(std::string_view pointer) const {
    if (pointer.empty()) return *this;
    try {
        json::json_pointer jp{std::string(pointer)};
        // json_pointer keeps its tokens private; take them from the back.
        std::vector<std::string> rev;
        // For "/a/0" this collects "0" and then "a"; the loop below runs backwards over the list
        // to append them in reading order.
        while (!jp.empty()) {
            rev.push_back(jp.back());
            jp.pop_back();
        }
        Path p = *this;
        for (auto it = rev.rbegin(); it != rev.rend(); ++it) p = p / *it;
        return p;
    } catch (const json::exception&) {
        // Reached when the parser throws, for example on "a/0", which lacks the leading slash. The
        // place stays usable, with the whole text as its last key.
        return *this / pointer;
    }
}

// The new origin has no patch, which marks it as a real file: locate() stops when it arrives at
// one.
Path fileRoot(std::string file) {
    auto o = std::make_shared<Origin>();
    o->file = std::move(file);
    return Path{std::move(o), {}};
}

// Each round takes one overlay away, choosing the override or the template under it, until the
// origin is a plain file. With an override of {"pos": [1, 2]}, the place pos/0 goes to patchAt and
// the place scale goes to baseAt.
std::pair<std::string, std::string> locate(const Path& path) {
    const Origin* o = path.origin.get();
    std::vector<std::string> tokens = path.tokens();
    while (o && o->patch) {
        // Walk the override: a key it sets (or a value it replaces whole) is
        // its own; anything else came from the template below it.
        const json* cur = o->patch;
        bool fromPatch = true;
        for (auto& t : tokens) {
            // The override holds a plain value or an array here. A merge replaces those whole, so
            // whatever lies deeper belongs to the override too, and fromPatch stays true.
            if (!cur->is_object()) break;
            auto it = cur->find(t);
            if (it == cur->end()) {
                fromPatch = false;
                break;
            }
            cur = &*it;
        }
        const Path& next = fromPatch ? o->patchAt : o->baseAt;
        // The chosen side is itself a place with tokens of its own. They go in front, because the
        // tokens so far are relative to it.
        std::vector<std::string> joined = next.tokens();
        joined.insert(joined.end(), tokens.begin(), tokens.end());
        tokens = std::move(joined);
        // The raw pointer stays good: the caller's path keeps its origin alive, and each origin
        // holds the next one through patchAt and baseAt.
        o = next.origin.get();
    }
    if (!o) return {"", ""};
    std::string pointer = o->pointer;
    // Tokens are plain keys, so they are escaped only here. A key holding a slash would otherwise
    // read as two levels.
    for (auto& t : tokens) pointer += "/" + escapePointerToken(t);
    return {o->file, pointer};
}

namespace {

// Copying, merging and checking values recurse, so a file nested absurdly
// deep is refused before it is parsed. Strings and comments are skipped.
constexpr int kMaxJsonDepth = 256;

// Counts open brackets without checking that they match; broken nesting is left for the parser to
// report. On true, `where` is the byte offset of the bracket that opens level 257.
bool tooDeep(std::string_view text, size_t& where) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            // Steps over the character after a backslash, so an escaped quote does not end the
            // string and brackets inside strings are not counted.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            // Leaves i on the closing slash, which the loop then steps past. A comment that never
            // ends takes the rest of the text with it.
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                where = i;
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Reads the plain JSON that data files hold into exactly the value the
// library's parser makes, at a fraction of its cost (it walks the text a
// character at a time through several layers, and grows ordered objects by
// copying everything they hold so far). Anything out of the ordinary (a
// \u escape, a byte outside ASCII, a very long number, a syntax error)
// makes it give up, and the library's parser reads the text instead.
class FastJson {
public:
    // Keeps pointers into the caller's text, which must outlive the reader. The text need not end
    // in a NUL, so each read of *p_ has to come after a test against end_.
    explicit FastJson(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // False means only that this reader gave up, not that the text is wrong, and `out` may then be
    // partly filled. parseJson passes a local value for that reason.
    bool parse(json& out) {
        // Numbers are read with strtod, which follows the locale's decimal point.
        if (std::localeconv()->decimal_point[0] != '.') return false;
        if (!skip() || !value(out) || !skip()) return false;
        // Text left over after the value, as in "{} x", makes the reader give up.
        return p_ == end_;
    }

private:
    // Whitespace and comments, as the library skips them.
    bool skip() {
        while (p_ < end_) {
            const char c = *p_;
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++p_;
            } else if (c == '/' && end_ - p_ >= 2 && p_[1] == '/') {
                p_ += 2;
                while (p_ < end_ && *p_ != '\n' && *p_ != '\r') {
                    if (*p_ == '\0') return false;
                    ++p_;
                }
            } else if (c == '/' && end_ - p_ >= 2 && p_[1] == '*') {
                p_ += 2;
                for (;;) {
                    if (p_ >= end_ || *p_ == '\0') return false;
                    if (*p_ == '*' && end_ - p_ >= 2 && p_[1] == '/') break;
                    ++p_;
                }
                p_ += 2;
            } else {
                return true;
            }
        }
        return true;
    }

    // Expects p_ on the first character of the value, with spaces already skipped, and leaves it
    // just after the last one. Arrays and objects call back into it for what they hold.
    bool value(json& out) {
        if (p_ >= end_) return false;
        switch (*p_) {
            case '{':
            case '[': {
                // Past the depth limit the slow path reports it.
                if (++depth_ > kMaxJsonDepth) return false;
                const bool ok = *p_ == '{' ? object(out) : array(out);
                --depth_;
                return ok;
            }
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': return word("true", out, json(true));
            case 'f': return word("false", out, json(false));
            case 'n': return word("null", out, json(nullptr));
            // Takes all other characters too; number() gives up on those that do not begin a
            // number, such as the closing bracket in "[1,]".
            default: return number(out);
        }
    }

    // Compares only the letters of the word. In "trueish" it takes "true", and the caller then
    // gives up on the "i", which is neither a separator nor the end.
    bool word(std::string_view w, json& out, json v) {
        if (static_cast<size_t>(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w) return false;
        p_ += w.size();
        out = std::move(v);
        return true;
    }

    // Called with p_ on the opening quote. Plain stretches are copied in one go: `run` marks where
    // the current stretch starts, and it is appended when an escape or the closing quote ends it.
    bool string(std::string& out) {
        ++p_;  // the opening quote
        const char* run = p_;
        for (;;) {
            if (p_ >= end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') break;
            // JSON does not allow raw control characters inside a string; the library's parser
            // gets to report them.
            if (c < 0x20) return false;
            if (c >= 0x80) {
                // utf8() moves p_ itself past a well-formed sequence, which stays part of the
                // current run. Only a malformed one makes the reader give up.
                if (!utf8(p_)) return false;
                continue;
            }
            if (c != '\\') {
                ++p_;
                continue;
            }
            out.append(run, p_);
            if (++p_ >= end_) return false;
            switch (*p_) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                default: return false;
            }
            // Steps past the escape letter and starts the next stretch there, so neither the
            // backslash nor the letter is copied.
            run = ++p_;
        }
        out.append(run, p_);
        ++p_;
        return true;
    }

    // One well-formed UTF-8 sequence (the only ones the library accepts), stepped over.
    bool utf8(const char*& q) const {
        // Gives 0 past the end of the text. That is below 0x80, so a sequence cut off by the end
        // fails the range test below without a read beyond the buffer.
        auto at = [&](ptrdiff_t i) { return q + i < end_ ? static_cast<unsigned char>(q[i]) : 0u; };
        const unsigned c = at(0);
        // The first byte sets how many bytes follow, and lo and hi narrow the second one only.
        // After E0 or F0 the raised lower bound refuses overlong forms, after ED the upper bound
        // refuses surrogates, and after F4 it refuses values above U+10FFFF.
        unsigned lo = 0x80, hi = 0xBF;
        int more = 0;
        if (c >= 0xC2 && c <= 0xDF) more = 1;
        else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        for (int i = 1; i <= more; ++i) {
            const unsigned b = at(i);
            if (b < (i == 1 ? lo : 0x80u) || b > (i == 1 ? hi : 0xBFu)) return false;
        }
        // Moves only after each byte has passed, so a refused sequence leaves the position alone.
        // C3 A9 has one following byte and moves q by 2.
        q += 1 + more;
        return true;
    }

    // Walks JSON's number grammar first and converts afterwards. A fraction or an exponent makes
    // the value a float even when it is whole, so 5 is stored as an integer and 5.0 as a float;
    // readNewPlayer depends on that difference.
    bool number(json& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        auto digits = [&] {
            const char* d = p_;
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            return p_ - d;
        };
        const char* intStart = p_;
        const auto intDigits = digits();
        // No digits covers a lone minus sign and characters that start no value. A leading zero
        // may only stand alone: 0 and 0.5 pass, 01 does not.
        if (intDigits == 0 || (*intStart == '0' && intDigits > 1)) return false;
        bool integer = true;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            if (digits() == 0) return false;
            integer = false;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (digits() == 0) return false;
            integer = false;
        }
        if (integer) {
            // Eighteen digits give at most 999999999999999999, which fits a signed 64-bit integer
            // with either sign, so the loop below cannot overflow.
            if (intDigits > 18) return false;  // might not fit: the library decides
            uint64_t n = 0;
            for (const char* d = intStart; d < p_; ++d) n = n * 10 + static_cast<uint64_t>(*d - '0');
            // A minus sign gives a signed value and all others an unsigned one, as the library
            // stores them. readInt tells the two kinds apart.
            if (negative) out = -static_cast<int64_t>(n);
            else out = n;
            return true;
        }
        // The library converts with strtod too, from a copy ending in a NUL.
        char buf[64];
        const auto len = static_cast<size_t>(p_ - start);
        // Leaves room for the closing NUL, so 63 characters is the longest number converted here.
        if (len >= sizeof buf) return false;
        std::memcpy(buf, start, len);
        buf[len] = '\0';
        const double d = std::strtod(buf, nullptr);
        if (!std::isfinite(d)) return false;  // refused there as an overflow
        out = d;
        return true;
    }

    // Expects p_ on the opening bracket. Items are collected in a local list, so nested arrays do
    // not disturb it and the reference to its last item stays good while value() runs.
    bool array(json& out) {
        ++p_;
        json::array_t items;
        if (!skip()) return false;
        // The empty array is settled before the loop, because inside the loop a value must follow.
        // That is what makes "[1,]" fail after its comma.
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            out = std::move(items);
            return true;
        }
        for (;;) {
            items.emplace_back();
            if (!value(items.back()) || !skip() || p_ >= end_) return false;
            if (*p_ == ']') break;
            if (*p_ != ',') return false;
            ++p_;
            if (!skip()) return false;
        }
        ++p_;
        out = std::move(items);
        return true;
    }

    // Members wait in a movable list and go into the object once, sized. A
    // repeated key keeps its first place and takes the last value, as there.
    bool object(json& out) {
        ++p_;
        // members_ is one stack shared by all open objects. This object owns the entries from
        // `start` upwards and must cut the list back to `start` on each way out, or the object
        // around it would take them for its own.
        const size_t start = members_.size();
        auto fail = [&] {
            members_.resize(start);
            return false;
        };
        if (!skip() || p_ >= end_) return fail();
        if (*p_ != '}') {
            for (;;) {
                // Also reached after a comma, so a trailing comma as in {"a": 1,} fails here.
                if (p_ >= end_ || *p_ != '"') return fail();
                members_.emplace_back();
                // The key can be read straight into the list, since neither string() nor skip()
                // adds members.
                if (!string(members_.back().first) || !skip() || p_ >= end_ || *p_ != ':') return fail();
                ++p_;
                // value() may add members of nested objects: fill a local, then move it in.
                json v;
                if (!skip() || !value(v) || !skip() || p_ >= end_) return fail();
                // Nested objects have removed their own entries by now, so the last entry is again
                // the key read above.
                members_[members_.size() - 1].second = std::move(v);
                if (*p_ == '}') break;
                if (*p_ != ',') return fail();
                ++p_;
                if (!skip()) return fail();
            }
        }
        ++p_;
        json obj(json::value_t::object);
        auto& into = obj.get_ref<json::object_t&>();
        // Space for all members at once keeps the list from growing, and so from moving what it
        // holds, while it is filled. Repeated keys only leave some of it unused.
        into.reserve(members_.size() - start);
        for (size_t i = start; i < members_.size(); ++i) {
            // Plain references, not a structured binding: clang before 16 cannot capture those.
            auto& k = members_[i].first;
            auto& v = members_[i].second;
            // Searches what has been placed so far: {"a": 1, "b": 2, "a": 3} becomes a = 3
            // followed by b = 2.
            auto it = std::find_if(into.begin(), into.end(), [&](const auto& m) { return m.first == k; });
            if (it != into.end()) it->second = std::move(v);
            else into.emplace_back(std::move(k), std::move(v));
        }
        members_.resize(start);
        out = std::move(obj);
        return true;
    }

    // The read position; it only moves forward, and end_ marks one past the last character.
    const char* p_;
    const char* end_;
    // Arrays and objects open at this moment.
    int depth_ = 0;
    // Kept between objects, so its storage is reused instead of being allocated for each one.
    std::vector<std::pair<std::string, json>> members_;
};

}  // namespace

// Tries the fast reader, then the depth test, then the library's parser, which alone decides
// whether a text is malformed. On false exactly one error has been added and `out` is unchanged.
bool parseJson(std::string_view text, const std::string& file, json& out,
               std::vector<LoadError>& errors) {
    // A text the fast reader takes nests no deeper than the limit, so the
    // depth test below would have passed it.
    if (json fast; FastJson(text).parse(fast)) {
        out = std::move(fast);
        return true;
    }
    // Must come before the library's parser: a value nested too deep would otherwise be built and
    // then handed to code that recurses through it.
    if (size_t at = 0; tooDeep(text, at)) {
        errors.push_back({file, "", "",
                          "values nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (byte " +
                              std::to_string(at) + ")"});
        return false;
    }
    try {
        // The null is the unused parser callback, and the true after it asks for exceptions, which
        // the handlers below turn into errors.
        out = json::parse(text, nullptr, true, /*ignore_comments=*/true);
        return true;
    } catch (const json::parse_error& e) {
        const JsonSyntaxError where = describeSyntaxError(text, e);
        errors.push_back({file, "", "",
                          "malformed JSON at line " + std::to_string(where.line) + ", column " +
                              std::to_string(where.column) + " (byte " + std::to_string(where.byte) +
                              "): " + where.reason});
    } catch (const json::exception& e) {
        std::string what = e.what();
        // The library starts its messages with a bracketed identifier such as "[json.exception...]
        // "; only the words after it go into the report.
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        errors.push_back({file, "", "", "malformed JSON: " + what});
    }
    return false;
}

// `root` must already be canonical, since only `path` is resolved here. An empty root sets no
// limit, which is what readText's default argument gives.
bool insideFolder(const fs::path& root, const fs::path& path) {
    if (root.empty()) return true;
    std::error_code ec;
    // The weak form accepts a path whose last parts do not exist yet: it resolves the part that
    // does and tidies up the rest.
    fs::path real = fs::weakly_canonical(path, ec);
    if (ec) return false;
    // Compares whole path components rather than characters, so /games/one does not count as
    // holding /games/one2. The path is inside when the root's components run out first.
    auto [r, p] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return r == root.end();
}

// The limit itself is allowed, on both sides of zero. NaN fails the comparison and so counts as
// out of range.
bool within(float v, float limit) { return std::fabs(v) <= limit; }
bool within(Vec2 v, float limit) { return within(v.x, limit) && within(v.y, limit); }
bool within(Vec3 v, float limit) { return within(v.x, limit) && within(v.y, limit) && within(v.z, limit); }
std::string outOfRange(float limit) {
    // The cast prints the limit as 100000 rather than 100000.000000.
    return "out of range (at most " + std::to_string(static_cast<long long>(limit)) + " either way)";
}

bool readText(const fs::path& path, const std::string& file, std::string& out,
              std::vector<LoadError>& errors, const fs::path& root) {
    std::error_code ec;
    // Follows links, so a link to a regular file gets past this test and is judged by insideFolder
    // next. `out` is written only once the whole read has succeeded.
    if (!fs::is_regular_file(path, ec)) {
        errors.push_back({file, "", "", fs::exists(path, ec) ? "not a file" : "missing file"});
        return false;
    }
    if (!insideFolder(root, path)) {
        errors.push_back({file, "", "", "a link that leads out of the game folder"});
        return false;
    }
    FileRead in = readFile(FileOps::system(), path);
    // The file can still disappear or turn out to be unreadable after the tests above, so the
    // outcome of the read itself is reported as well.
    if (in.status != FileRead::Read) {
        errors.push_back({file, "", "",
                          in.status == FileRead::Missing ? "missing file" : "cannot read the file (" + in.problem + ")"});
        return false;
    }
    out = std::move(in.bytes);
    return true;
}

// Closes the gaps in place, so the order stays: A, B, A, C becomes A, B, C. Errors before `from`
// are neither changed nor compared against. `from` must not be greater than the number of errors,
// because the final resize would then add blank ones.
void dedupe(std::vector<LoadError>& errors, size_t from) {
    // The line and the generator note are not part of the key: two errors that differ only in
    // those count as one.
    std::set<std::tuple<std::string, std::string, std::string, std::string>> seen;
    size_t out = from;
    for (size_t i = from; i < errors.size(); ++i) {
        auto& e = errors[i];
        // The set copies the four texts, so moving the error afterwards does not spoil later
        // comparisons.
        if (!seen.emplace(e.file, e.pointer, e.object, e.message).second) continue;
        if (out != i) errors[out] = std::move(e);
        ++out;
    }
    errors.resize(out);
}

bool readFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // The value is read as a double first because 1e39 is finite there but too large for a float,
    // and converting it would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
    out = static_cast<float>(d);
    return true;
}

bool readInt(const json& v, int& out) {
    // Non-negative integers come unsigned from the parser and are checked in that type; a value
    // above the signed range could turn negative if it were read as int64_t first. A number
    // written as 5.0 is a float and is refused below.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (!v.is_number_integer()) return false;
    auto i = v.get<int64_t>();
    if (i < INT_MIN || i > INT_MAX) return false;
    out = static_cast<int>(i);
    return true;
}

// On false, `out` may already hold the first number, so callers must not use it then.
bool readVec2(const json& v, Vec2& out) {
    if (!v.is_array() || v.size() != 2) return false;
    return readFloat(v[0], out.x) && readFloat(v[1], out.y);
}

bool readVec3(const json& v, Vec3& out) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    // Clears what the caller had there, so a list of two numbers leaves z at Vec3's default and
    // not at an earlier value.
    out = Vec3{};
    if (!readFloat(v[0], out.x) || !readFloat(v[1], out.y)) return false;
    return v.size() < 3 || readFloat(v[2], out.z);
}

// Checks the name one segment at a time, as in "props/door". Scene names go through it as well as
// asset names. The 200 is counted in bytes, not in letters.
bool validAssetName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    size_t start = 0;
    // The loop also runs with `start` at the end of the name, so the empty segment after a
    // trailing slash is seen and "a/" is refused. "/a" and "a//b" fail on their empty segments
    // too.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view seg = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char c : seg)
            if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':') return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace data

// ---------------------------------------------------------------------------
// GameData::Impl: file names and caches

void GameData::Impl::nameGeneratorLines(std::vector<LoadError>& errors, size_t from, const std::string& file,
                                        std::string_view text) const {
    // Each lookup reads the file from its start: past this many, a file
    // broken all over would take long to report, and the first are the
    // ones a person reads.
    constexpr size_t kMaxNamed = 256;
    for (size_t i = from; i < errors.size() && i - from < kMaxNamed; ++i) {
        LoadError& e = errors[i];
        // Without a pointer there is no place to look up. An error that already has a note keeps
        // it, so the same list can be passed through here again.
        if (e.pointer.empty() || !e.madeBy.empty()) continue;
        std::string_view in;
        if (e.file == file) {
            in = text;
        } else {
            // A value kept from a template is reported in the template's file.
            for (auto& [name, src] : sources)
                if (templateFile(name) == e.file) in = src->text;
        }
        // A cheap test for generated text before the slower search for the place. It also skips
        // errors whose file was not found above, as `in` is then empty.
        if (in.find("// from ") == std::string_view::npos) continue;
        TextPlace place = placeOfPointer(in, e.pointer);
        std::string note = generatorNoteAt(in, place.byte);
        // The line is set only together with a note, so an error without one keeps the line it
        // had.
        if (note.empty()) continue;
        e.line = place.line;
        e.madeBy = std::move(note);
    }
}

// Uses forward slashes on each platform. The result is shown in messages, but it is also the key
// of the `files` cache and is compared with LoadError::file, so its form must stay the same
// everywhere.
std::string GameData::Impl::display(const fs::path& rel) const { return (dir / rel).generic_string(); }

fs::path GameData::Impl::sceneRel(std::string_view name) const {
    // A name that is not a development scene, including one in neither list, is looked for
    // directly under scenes/.
    const bool dev = std::find(project.devScenes.begin(), project.devScenes.end(), name) != project.devScenes.end();
    // The ending is added as text, so a name with a dot keeps it: "level.1" becomes level.1.json.
    return (dev ? fs::path("scenes") / "dev" : fs::path("scenes")) / (std::string(name) + ".json");
}

std::string GameData::Impl::sceneFile(std::string_view name) const { return display(sceneRel(name)); }

std::string GameData::Impl::templateFile(std::string_view name) const {
    return display(fs::path("templates") / (std::string(name) + ".json"));
}

bool GameData::Impl::fileExists(const std::string& displayPath) {
    // Both answers are kept for the life of the game data, so a file created or removed after the
    // first question is not noticed.
    auto it = files.find(displayPath);
    if (it != files.end()) return it->second;
    // A plain file is inside the game folder when its folder is, which is
    // resolved once per folder; only a link needs resolving itself.
    const fs::path path(displayPath);
    std::error_code ec;
    bool ok = false;
    // Looks at the entry itself without following a link, which is what tells the two cases below
    // apart. A missing file matches neither and stays false.
    const fs::file_status st = fs::symlink_status(path, ec);
    if (fs::is_regular_file(st)) {
        const std::string folder = path.parent_path().generic_string();
        auto in = foldersInside.find(folder);
        // The folder is resolved with its links followed, so a plain file under a linked folder
        // that leads outside is refused as well.
        if (in == foldersInside.end()) in = foldersInside.emplace(folder, data::insideFolder(realDir, folder)).first;
        ok = in->second;
    } else if (fs::is_symlink(st)) {
        // A link must lead to a regular file, and its own target must be inside the folder; the
        // cached answer for its folder says nothing about that.
        ok = fs::is_regular_file(path, ec) && data::insideFolder(realDir, path);
    }
    files.emplace(displayPath, ok);
    return ok;
}

std::string GameData::Impl::whyNoFile(const std::string& displayPath) const {
    std::error_code ec;
    // Runs the test again, because the cache keeps only yes or no and not the reason.
    if (fs::is_regular_file(fs::path(displayPath), ec) && !data::insideFolder(realDir, displayPath))
        return displayPath + " is a link out of the game folder";
    return "no file " + displayPath;
}

// ---------------------------------------------------------------------------
// project.json

namespace {

// Fills the Project in and gathers errors without stopping at the first, so one run reports them
// all. Values may be stored before they are found wrong; openText then returns null and drops the
// Project with them.
struct ProjectReader {
    const std::string& file;
    std::vector<LoadError>& errors;
    Project& p;

    void error(const std::string& pointer, std::string message) {
        errors.push_back({file, pointer, "", std::move(message)});
    }

    // One pointer step for a key, escaped so that a slash inside the key does not look like
    // another level.
    static std::string ptr(std::string_view key) { return "/" + escapePointerToken(key); }

    void read(const json& root) {
        if (!root.is_object()) {
            error("", "expected an object");
            return;
        }
        // Layer 0 has a name even without a "layers" key. An object of layers keeps it unless it
        // names layer 0 itself; a list replaces it.
        p.layers[0] = "Default";
        // Read ahead of the loop because "physics" may stand before "layers" in the file, and its
        // collision table looks layers up by name.
        if (auto it = root.find("layers"); it != root.end()) readLayers(*it);
        for (auto& [key, v] : root.items()) {
            std::string at = ptr(key);
            if (key == "scenes") readScenes(v, at);
            else if (key == "startScene") {
                if (v.is_string()) p.startScene = v.get<std::string>();
                else error(at, "expected a text");
            } else if (key == "layers") {
                // read first: the physics table names layers
            } else if (key == "tags") readTags(v, at);
            else if (key == "physics") readPhysics(v, at);
            else if (key == "config") readConfig(v, at);
            else if (key == "clockKey") {
                if (v.is_string()) p.clockKey = v.get<std::string>();
                else error(at, "expected a text");
            } else if (key == "onScreenControls") readOnScreenControls(v, at);
            else if (key == "newPlayer") readNewPlayer(v, at);
            else error(at, "unknown key '" + key + "'");
        }
        if (!root.contains("scenes")) error("", "missing key 'scenes'");
        // Waits until all keys are read, since "startScene" may come before "scenes". Development
        // scenes have not been added yet, so the start scene has to be a listed one.
        if (p.startScene.empty() && !p.scenes.empty()) p.startScene = p.scenes.front();
        else if (!p.startScene.empty() && p.sceneIndex(p.startScene) < 0)
            error("/startScene", "no scene '" + p.startScene + "' in the scene list");
    }

    void readScenes(const json& v, const std::string& at) {
        if (!v.is_array()) {
            error(at, "expected a list of scene names");
            return;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            std::string ep = at + "/" + std::to_string(i);
            // The type is tested first, because asking the library for the text of another type
            // throws.
            if (!v[i].is_string() || !data::validAssetName(v[i].get<std::string>())) {
                error(ep, "expected a scene name");
                continue;
            }
            std::string name = v[i].get<std::string>();
            if (p.sceneIndex(name) >= 0) error(ep, "scene '" + name + "' is listed twice");
            else p.scenes.push_back(name);
        }
        // Speaks up only for a list that is empty as written. When all its entries were refused,
        // each has its own error already.
        if (p.scenes.empty() && v.empty()) error(at, "the scene list is empty");
    }

    void setLayer(int index, const json& v, const std::string& at) {
        if (!v.is_string()) {
            error(at, "expected a layer name");
            return;
        }
        std::string name = v.get<std::string>();
        // Several layers may stay unnamed, so the empty name never clashes. Giving a layer the
        // name it already has, such as "Default" for layer 0, is allowed too.
        if (!name.empty() && p.layerIndex(name) >= 0 && p.layerIndex(name) != index) {
            error(at, "layer '" + name + "' is named twice");
            return;
        }
        p.layers[static_cast<size_t>(index)] = name;
    }

    void readLayers(const json& v) {
        const std::string at = "/layers";
        if (v.is_array()) {
            if (v.size() > 32) error(at, "at most 32 layers");
            // A list speaks for layer 0 as well. Without this, an empty list would leave it called
            // "Default", and with a bad first entry a later "Default" would be reported as a
            // repeat.
            p.layers[0].clear();
            for (size_t i = 0; i < v.size() && i < 32; ++i)
                setLayer(static_cast<int>(i), v[i], at + "/" + std::to_string(i));
        } else if (v.is_object()) {
            for (auto& [key, name] : v.items()) {
                int index = -1;
                // Two digits at most keep std::stoi from throwing on a huge number. Keys like "40"
                // pass here and are refused by the range test; index stays -1 for the others.
                if (!key.empty() && key.size() <= 2 &&
                    std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
                    index = std::stoi(key);
                if (index < 0 || index > 31) {
                    error(at + ptr(key), "layer numbers are 0 to 31");
                    continue;
                }
                setLayer(index, name, at + ptr(key));
            }
        } else {
            error(at, "expected a list of layer names or an object of layer numbers to names");
        }
    }

    void readTags(const json& v, const std::string& at) {
        if (!v.is_array()) {
            error(at, "expected a list of tags");
            return;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            std::string ep = at + "/" + std::to_string(i);
            if (!v[i].is_string() || v[i].get<std::string>().empty()) {
                error(ep, "expected a tag");
                continue;
            }
            std::string tag = v[i].get<std::string>();
            // A plain search keeps the tags in the order of the file.
            if (std::find(p.tags.begin(), p.tags.end(), tag) != p.tags.end())
                error(ep, "tag '" + tag + "' is listed twice");
            else p.tags.push_back(tag);
        }
    }

    // Accepts a layer's name or its number; a number also reaches layers without a name. A result
    // of -1 means the error has been reported, so callers only need to skip the entry.
    int layerOf(const json& v, const std::string& at) {
        int n = -1;
        if (v.is_string()) {
            n = p.layerIndex(v.get<std::string>());
            if (n < 0) error(at, "unknown layer '" + v.get<std::string>() + "'");
        } else if (data::readInt(v, n) && n >= 0 && n <= 31) {
            return n;
        } else {
            error(at, "expected a layer name");
            // readInt may have stored a number such as 40 before the range test failed. Without
            // the reset, the caller would take it for a layer and use it as an index and a shift.
            n = -1;
        }
        return n;
    }

    void readPhysics(const json& v, const std::string& at) {
        if (!v.is_object()) {
            error(at, "expected an object");
            return;
        }
        for (auto& [key, val] : v.items()) {
            std::string kp = at + ptr(key);
            if (key == "gravity") {
                // The reader and the range test give different messages, so a wrong shape is told
                // apart from a value that is too large.
                if (!data::readVec2(val, p.physics.gravity)) error(kp, "expected an array of 2 numbers");
                else if (!data::within(p.physics.gravity, data::kMaxSpeed)) error(kp, data::outOfRange(data::kMaxSpeed));
            } else if (key == "velocityIterations" || key == "positionIterations") {
                int n = 0;
                if (!data::readInt(val, n) || n < 1 || n > 100) {
                    error(kp, "expected an integer from 1 to 100");
                    continue;
                }
                (key == "velocityIterations" ? p.physics.velocityIterations
                                             : p.physics.positionIterations) = n;
            } else if (key == "collisions") {
                readCollisions(val, kp);
            } else {
                error(kp, "unknown key '" + key + "'");
            }
        }
    }

    void readCollisions(const json& v, const std::string& at) {
        if (!v.is_array()) {
            error(at, "expected a list of [layer, layer, collides]");
            return;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            std::string ep = at + "/" + std::to_string(i);
            const json& e = v[i];
            // The size is tested before e[2] is looked at, so the third item is only read when it
            // is there.
            if (!e.is_array() || e.size() < 2 || e.size() > 3 || (e.size() == 3 && !e[2].is_boolean())) {
                error(ep, "expected [layer, layer] or [layer, layer, collides]");
                continue;
            }
            int a = layerOf(e[0], ep + "/0");
            int b = layerOf(e[1], ep + "/1");
            if (a < 0 || b < 0) continue;
            // Naming a pair without the third item turns its collisions off; [a, b, true] turns
            // them on. A later entry for the same pair wins.
            bool collides = e.size() == 3 && e[2].get<bool>();
            // Bit y of row x says whether x collides with y, and the table is kept symmetric by
            // setting both directions. For [1, 3], row 1 loses bit 3 (value 8) and row 3 loses bit
            // 1 (value 2). layerOf has held both numbers to 0 to 31, which the shift needs.
            auto set = [&](int x, int y) {
                uint32_t bit = 1u << y;
                auto& row = p.physics.collides[static_cast<size_t>(x)];
                row = collides ? (row | bit) : (row & ~bit);
            };
            set(a, b);
            set(b, a);
        }
    }

    void readOnScreenControls(const json& v, const std::string& at) {
        if (!v.is_object()) {
            error(at, "expected an object with 'marker' and 'player'");
            return;
        }
        for (auto& [key, val] : v.items()) {
            // Picks the field to fill by key; null stands for an unknown key. A missing 'marker'
            // or 'player' is not reported and keeps its default.
            std::string* into = key == "marker" ? &p.onScreenControls.marker
                              : key == "player" ? &p.onScreenControls.player
                                                : nullptr;
            if (!into) error(at + ptr(key), "unknown key '" + key + "'");
            else if (!val.is_string()) error(at + ptr(key), "expected a text");
            else *into = val.get<std::string>();
        }
    }

    // The store is typed, so the JSON form picks the type: 5 is an integer,
    // 5.0 a float, "5" a text.
    void readNewPlayer(const json& v, const std::string& at) {
        if (!v.is_object()) {
            error(at, "expected an object of stored keys to values");
            return;
        }
        for (auto& [key, val] : v.items()) {
            const std::string kp = at + ptr(key);
            if (key.empty()) {
                error(kp, "expected a stored key, not an empty one");
                continue;
            }
            StoreValue value;
            int i = 0;
            float f = 0;
            // Integers are numbers to the library too, so they must be tested first, or 5 would be
            // stored as a float.
            if (val.is_number_integer()) {
                // An integer that does not fit, such as 3000000000, is an error and does not
                // become a float, since that would change the stored type unnoticed.
                if (!data::readInt(val, i)) {
                    error(kp, "expected an integer in 32-bit range");
                    continue;
                }
                value.v = int32_t{i};
            } else if (val.is_number()) {
                if (!data::readFloat(val, f)) {
                    error(kp, "expected a number in float range");
                    continue;
                }
                value.v = f;
            } else if (val.is_string()) {
                value.v = val.get<std::string>();
            } else {
                error(kp, "expected an integer, a number or a text");
                continue;
            }
            p.newPlayer.emplace_back(key, std::move(value));
        }
    }

    void readConfig(const json& v, const std::string& at) {
        if (!v.is_object()) {
            error(at, "expected an object of texts");
            return;
        }
        for (auto& [key, val] : v.items()) {
            // The config holds only texts, so numbers and booleans are kept as their JSON form: 5
            // becomes "5" and true becomes "true".
            if (val.is_string()) p.config[key] = val.get<std::string>();
            else if (val.is_number() || val.is_boolean()) p.config[key] = val.dump();
            else error(at + ptr(key), "expected a text, a number or a boolean");
        }
    }
};

}  // namespace

GameData::GameData(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type, because destroying the unique_ptr to it needs the
// full definition.
GameData::~GameData() = default;

// Gives a usable object or null, never one with errors. `projectText` stands in for the contents
// of project.json, while the rest is still looked up under `dir`.
std::unique_ptr<GameData> GameData::openText(const fs::path& dir, std::string_view projectText,
                                             std::vector<LoadError>& errors) {
    auto impl = std::make_unique<Impl>();
    impl->dir = dir;
    std::error_code ec;
    impl->realDir = fs::weakly_canonical(dir, ec);
    if (ec) impl->realDir.clear();
    impl->projectFile = impl->display("project.json");
    // The caller's list may already hold errors from elsewhere, so success is judged by whether it
    // has grown and not by whether it is empty.
    size_t before = errors.size();
    json root;
    if (!data::parseJson(projectText, impl->projectFile, root, errors)) return nullptr;
    ProjectReader{impl->projectFile, errors, impl->project}.read(root);
    // Must follow the project reader: a development scene is refused when its name is already in
    // the scene list.
    impl->findDevScenes(errors);
    if (errors.size() != before) return nullptr;
    return std::unique_ptr<GameData>(new GameData(std::move(impl)));
}

std::unique_ptr<GameData> GameData::open(const fs::path& dir, std::vector<LoadError>& errors) {
    // Built by hand in the same form as display(), which needs an Impl that does not exist yet.
    std::string file = (dir / "project.json").generic_string();
    std::string text;
    if (!data::readText(dir / "project.json", file, text, errors)) return nullptr;
    return openText(dir, text, errors);
}

void GameData::Impl::findDevScenes(std::vector<LoadError>& errors) {
    const fs::path folder = dir / "scenes" / "dev";
    std::error_code ec;
    // A game without this folder is normal, so nothing is reported.
    if (!fs::is_directory(folder, ec)) return;
    std::vector<std::string> names;
    // Looks at this one folder and not below it. An error during the walk ends it, and the names
    // found up to then are used.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    // A directory is listed in no fixed order; sorting gives the development scenes the same
    // indices on each machine.
    std::sort(names.begin(), names.end());
    for (auto& name : names) {
        const std::string file = display(fs::path("scenes") / "dev" / (name + ".json"));
        if (!data::validAssetName(name)) errors.push_back({file, "", "", "expected a scene name as the file name"});
        else if (project.sceneIndex(name) >= 0)
            errors.push_back({file, "", "", "scene '" + name + "' is also in the scene list"});
        else project.devScenes.push_back(name);
    }
}

const Project& GameData::project() const { return impl_->project; }
const fs::path& GameData::dir() const { return impl_->dir; }

// Returns a copy, so a scene's own gravity replaces the project's for that scene alone. The other
// settings come from the project.
PhysicsSettings GameData::physicsFor(const SceneDef& def) const {
    PhysicsSettings s = impl_->project.physics;
    if (def.gravity) s.gravity = *def.gravity;
    return s;
}

std::shared_ptr<const SceneDef> GameData::scene(std::string_view name, std::vector<LoadError>& errors) {
    // Unknown names are turned away before the cache, so it only holds scenes from the two lists.
    if (impl_->project.sceneIndex(name) < 0) {
        errors.push_back({impl_->projectFile, "/scenes", "",
                          "no scene '" + std::string(name) + "' in the scene list"});
        return nullptr;
    }
    auto it = impl_->scenes.find(name);
    if (it == impl_->scenes.end()) {
        data::Cached<SceneDef> c;
        std::string file = impl_->sceneFile(name);
        std::string text;
        // Errors go into the cache entry and not to the caller yet. When the file cannot be read,
        // `def` stays null and that failure is kept too, so the file is not tried again.
        if (data::readText(impl_->dir / impl_->sceneRel(name), file, text, c.errors,
                           impl_->realDir))
            c.def = impl_->checkScene(name, file, text, c.errors);
        it = impl_->scenes.emplace(std::string(name), std::move(c)).first;
    }
    // Runs for cached scenes as well, so each call reports the same errors. A caller that asks
    // twice with one list gets them twice.
    errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
    return it->second.def;
}

// The reference stays valid while other templates are added, because a std::map does not move its
// entries. Failed checks are kept like good ones.
const data::Cached<ObjectDef>& GameData::Impl::checkedTemplate(std::string_view name) {
    auto it = templates.find(name);
    if (it == templates.end()) {
        data::Cached<ObjectDef> c;
        c.def = checkTemplate(name, c.errors);
        // The entry is added only after the check has finished, so while a template is being
        // checked it is not in this cache.
        it = templates.emplace(std::string(name), std::move(c)).first;
    }
    return it->second;
}

std::shared_ptr<const ObjectDef> GameData::templ(std::string_view name, std::vector<LoadError>& errors) {
    const data::Cached<ObjectDef>& c = impl_->checkedTemplate(name);
    errors.insert(errors.end(), c.errors.begin(), c.errors.end());
    return c.def;
}

// Checks the given text in place of the scene's file. It neither looks in the scene cache nor adds
// to it, so a later scene() call still goes by the file, and the name need not be in the scene
// list.
std::shared_ptr<const SceneDef> GameData::sceneFromText(std::string_view name, std::string_view text,
                                                        std::vector<LoadError>& errors) {
    return impl_->checkScene(name, impl_->sceneFile(name), text, errors);
}

std::vector<LoadError> GameData::checkSceneText(std::string_view name, std::string_view text) {
    std::vector<LoadError> errors;
    // The built scene is dropped; only the errors matter here.
    sceneFromText(name, text, errors);
    return errors;
}

// Goes through scene() and templ(), so it fills the same caches that later calls use. Templates
// are found by walking their folder, which also covers those that no scene uses.
std::vector<LoadError> GameData::checkAll() {
    std::vector<LoadError> errors;
    for (auto& name : impl_->project.scenes) scene(name, errors);
    for (auto& name : impl_->project.devScenes) scene(name, errors);
    fs::path root = impl_->dir / "templates";
    std::vector<std::string> names;
    std::error_code ec;
    if (fs::is_directory(root, ec)) {
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            // Skipping an entry still runs increment(ec), which sets ec afresh, so a failure on
            // one entry does not end the walk.
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            fs::path rel = fs::relative(it->path(), root, ec);
            if (ec) continue;
            // Turns props/door.json into the name "props/door", with forward slashes on each
            // platform, as templateFile expects it.
            rel.replace_extension();
            names.push_back(rel.generic_string());
        }
    }
    std::sort(names.begin(), names.end());
    for (auto& n : names) templ(n, errors);
    // The same error can arrive more than once, for instance from two scenes that use one faulty
    // template.
    data::dedupe(errors);
    return errors;
}

}  // namespace tt
