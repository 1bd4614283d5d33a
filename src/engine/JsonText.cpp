/*
 * Turns byte offsets, parser exceptions and JSON pointers into places a person can find in a data
 * file. A parse failure becomes a line, a column and a shortened reason. To locate a pointer, Scan
 * walks forward once, skipping values, while placeOfPointer matches one pointer token per nesting
 * level and remembers the deepest match. Scan's cursor and line count move together, so text must
 * be consumed through its methods. generatorNoteAt works the other way, searching backwards line
 * by line from an offset.
 */
#include "engine/JsonText.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tt {

JsonSyntaxError describeSyntaxError(std::string_view text, const nlohmann::json::parse_error& e) {
    JsonSyntaxError out;
    // The parser counts bytes from 1.
    out.byte = e.byte == 0 ? 0 : std::min<size_t>(e.byte - 1, text.size());
    for (size_t i = 0; i < out.byte; ++i) {
        if (text[i] == '\n') {
            ++out.line;
            out.column = 1;
        } else {
            ++out.column;
        }
    }
    out.reason = e.what();
    // The library's message puts an exception id and a position before the reason; everything up
    // to the first ": " after "parse error" is cut. If either piece is absent the message stays
    // whole.
    if (auto p = out.reason.find("parse error"); p != std::string::npos)
        if (auto colon = out.reason.find(": ", p); colon != std::string::npos) out.reason = out.reason.substr(colon + 2);
    return out;
}

std::string JsonSyntaxError::text(bool withByte) const {
    std::string out = "line " + std::to_string(line) + ", column " + std::to_string(column);
    if (withByte) out += " (byte " + std::to_string(byte) + ")";
    return out + ": " + reason;
}

// Each character is handled once, so the tilde of an inserted escape is not escaped again: "a/b~c"
// becomes "a~1b~0c".
std::string escapePointerToken(std::string_view token) {
    std::string out;
    for (char c : token) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

namespace {

// A forward reader over JSON text that only finds places: values are skipped,
// never built, so it copes with any size the parser accepted.
class Scan {
public:
    explicit Scan(std::string_view t) : t_(t) {}

    size_t at() const { return i_; }
    size_t line() const { return line_; }
    bool done() const { return i_ >= t_.size(); }
    char peek() const { return done() ? '\0' : t_[i_]; }

    // Newlines are counted here alone, which suffices because a valid JSON string cannot contain a
    // raw one.
    void blanks() {
        while (!done()) {
            char c = t_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++i_;
            } else if (c == '/' && i_ + 1 < t_.size() && t_[i_ + 1] == '/') {
                while (!done() && t_[i_] != '\n') ++i_;
            } else if (c == '/' && i_ + 1 < t_.size() && t_[i_ + 1] == '*') {
                size_t end = t_.find("*/", i_ + 2);
                size_t stop = end == std::string_view::npos ? t_.size() : end + 2;
                line_ += static_cast<size_t>(std::count(t_.begin() + static_cast<std::ptrdiff_t>(i_),
                                                        t_.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
                i_ = stop;
            } else {
                return;
            }
        }
    }

    bool take(char c) {
        blanks();
        if (peek() != c) return false;
        ++i_;
        return true;
    }

    // A string at the cursor, its escapes decoded (enough to compare keys).
    bool string(std::string& out) {
        out.clear();
        if (peek() != '"') return false;
        for (++i_; !done(); ++i_) {
            char c = t_[i_];
            if (c == '"') {
                ++i_;
                return true;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (++i_ >= t_.size()) return false;
            switch (char e = t_[i_]) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (i_ + 4 >= t_.size()) return false;
                    uint32_t cp = 0;
                    for (int k = 1; k <= 4; ++k) {
                        char h = t_[i_ + static_cast<size_t>(k)];
                        // Setting bit 0x20 lowers a letter's case, so 'E' and 'e' both give 14;
                        // "00e9" adds up to 14 * 16 + 9 = 233.
                        cp = cp * 16 + static_cast<uint32_t>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
                    }
                    i_ += 4;
                    utf8(cp, out);
                    break;
                }
                default: out += e;
            }
        }
        return false;
    }

    // Skips one value; false where the text breaks.
    bool skip() {
        blanks();
        char c = peek();
        std::string ignored;
        if (c == '"') return string(ignored);
        if (c != '{' && c != '[') {
            size_t start = i_;
            while (!done() && std::string_view(",]} \t\r\n/").find(t_[i_]) == std::string_view::npos) ++i_;
            return i_ > start;
        }
        // Counts both bracket kinds together. Strings are passed whole and blanks() passes
        // comments, so brackets inside either don't change the depth.
        int depth = 0;
        while (!done()) {
            blanks();
            c = peek();
            if (c == '"') {
                if (!string(ignored)) return false;
                continue;
            }
            ++i_;
            if (c == '{' || c == '[') ++depth;
            else if ((c == '}' || c == ']') && --depth == 0) return true;
        }
        return false;
    }

private:
    static void utf8(uint32_t cp, std::string& out) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    std::string_view t_;
    size_t i_ = 0;
    size_t line_ = 1;
};

// The inverse of escapePointerToken, token by token: "/a~1b/0" gives "a/b" and "0". An empty
// pointer, the root, gives no tokens.
std::vector<std::string> pointerTokens(std::string_view pointer) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < pointer.size() && pointer[i] == '/') {
        size_t end = pointer.find('/', i + 1);
        if (end == std::string_view::npos) end = pointer.size();
        std::string token;
        for (size_t k = i + 1; k < end; ++k) {
            // One pass from left to right keeps "~01" as "~1" instead of decoding it further to
            // "/".
            if (pointer[k] == '~' && k + 1 < end && (pointer[k + 1] == '0' || pointer[k + 1] == '1')) {
                token += pointer[++k] == '0' ? '~' : '/';
            } else {
                token += pointer[k];
            }
        }
        out.push_back(std::move(token));
        i = end;
    }
    return out;
}

}  // namespace

// With "/a/1" and {"a": [5, 7]}, the first token sets the place to the key at byte 1 and leaves
// the cursor after the colon; the second skips 5 and its comma and sets it to byte 10.
TextPlace placeOfPointer(std::string_view text, std::string_view pointer) {
    Scan s(text);
    s.blanks();
    TextPlace found{s.line(), s.at()};
    for (const std::string& token : pointerTokens(pointer)) {
        s.blanks();
        if (s.take('{')) {
            std::string key;
            bool hit = false;
            while (true) {
                s.blanks();
                TextPlace here{s.line(), s.at()};
                if (!s.string(key) || !s.take(':')) return found;
                if (key == token) {
                    found = here;
                    hit = true;
                    break;
                }
                if (!s.skip() || !s.take(',')) return found;
            }
            if (!hit) return found;
        } else if (s.take('[')) {
            size_t index = 0;
            // Nine digits at most keep std::stoul from overflowing; a token that is not a plain
            // number ends the search at the array.
            if (token.empty() || token.size() > 9 ||
                token.find_first_not_of("0123456789") != std::string::npos)
                return found;
            size_t want = std::stoul(token);
            for (; index < want; ++index)
                if (!s.skip() || !s.take(',')) return found;
            s.blanks();
            // The array ended just before the wanted element, as with index 0 in [].
            if (s.peek() == ']') return found;
            found = {s.line(), s.at()};
        } else {
            return found;
        }
    }
    return found;
}

std::string generatorNoteAt(std::string_view text, size_t byte) {
    constexpr std::string_view kMark = "// from ";
    size_t end = std::min(byte, text.size());
    // Back over lines, from the one holding `byte`.
    while (true) {
        // rfind starts before end, so an offset on a newline belongs to the line it closes.
        size_t start = 0;
        if (end > 0)
            if (size_t nl = text.rfind('\n', end - 1); nl != std::string_view::npos) start = nl + 1;
        // On a last line without a newline, npos - start is still longer than the rest, and substr
        // cuts it off.
        std::string_view line = text.substr(start, text.find('\n', start) - start);
        size_t lead = line.find_first_not_of(" \t");
        if (lead != std::string_view::npos && line.substr(lead, kMark.size()) == kMark) {
            std::string_view note = line.substr(lead + kMark.size());
            while (!note.empty() && (note.back() == '\r' || note.back() == ' ')) note.remove_suffix(1);
            return std::string(note);
        }
        if (start == 0) return "";
        end = start - 1;
    }
}

}  // namespace tt
