// Reads the plain JSON that data files hold into exactly the value the
// library's parser makes, at a fraction of its cost (it walks the text a
// character at a time through several layers, and grows ordered objects by
// copying everything they hold so far). Anything out of the ordinary (a
// \u escape, a byte outside ASCII, a very long number, a syntax error,
// nesting past kMaxFastJsonDepth) makes it give up: the caller then has the
// library's parser read the text, which also words any error.
//
// For the library's ordered and sorted JSON alike: a repeated key takes the
// last value, in an ordered object at the key's first place, as there.
#pragma once

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tt {

inline constexpr int kMaxFastJsonDepth = 256;

namespace fastjson {

template <class json>
class FastJson {
    // Characters a string holds as they are: printable ASCII but the quote
    // and the backslash.
    static constexpr auto kPlainInString = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
        return plain;
    }();

    static constexpr auto kSpace = [] {
        std::array<bool, 256> space{};
        for (char c : {' ', '\t', '\n', '\r'}) space[static_cast<unsigned char>(c)] = true;
        return space;
    }();

public:
    explicit FastJson(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool parse(json& out) {
        // Numbers are read with strtod, which follows the locale's decimal point.
        if (std::localeconv()->decimal_point[0] != '.') return false;
        if (!skip() || !value(out) || !skip()) return false;
        return p_ == end_;
    }

private:
    // Whitespace and comments, as the library skips them.
    bool skip() {
        while (p_ < end_) {
            const char c = *p_;
            if (kSpace[static_cast<unsigned char>(c)]) {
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

    bool value(json& out) {
        if (p_ >= end_) return false;
        switch (*p_) {
            case '{':
            case '[': {
                // Past the depth limit the slow path reports it.
                if (++depth_ > kMaxFastJsonDepth) return false;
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
            default: return number(out);
        }
    }

    bool word(std::string_view w, json& out, json v) {
        if (static_cast<size_t>(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w) return false;
        p_ += w.size();
        out = std::move(v);
        return true;
    }

    bool string(std::string& out) {
        ++p_;  // the opening quote
        const char* run = p_;
        for (;;) {
            // Runs of plain characters, one table look each.
            while (p_ < end_ && kPlainInString[static_cast<unsigned char>(*p_)]) ++p_;
            if (p_ >= end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') break;
            if (c < 0x20) return false;
            if (c >= 0x80) {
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
            run = ++p_;
        }
        out.append(run, p_);
        ++p_;
        return true;
    }

    // One well-formed UTF-8 sequence (the only ones the library accepts), stepped over.
    bool utf8(const char*& q) const {
        auto at = [&](ptrdiff_t i) { return q + i < end_ ? static_cast<unsigned char>(q[i]) : 0u; };
        const unsigned c = at(0);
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
        q += 1 + more;
        return true;
    }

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
            if (intDigits > 18) return false;  // might not fit: the library decides
            uint64_t n = 0;
            for (const char* d = intStart; d < p_; ++d) n = n * 10 + static_cast<uint64_t>(*d - '0');
            if (negative) out = -static_cast<int64_t>(n);
            else out = n;
            return true;
        }
        // The library converts with strtod too, from a copy ending in a NUL.
        char buf[64];
        const auto len = static_cast<size_t>(p_ - start);
        if (len >= sizeof buf) return false;
        std::memcpy(buf, start, len);
        buf[len] = '\0';
        const double d = std::strtod(buf, nullptr);
        if (!std::isfinite(d)) return false;  // refused there as an overflow
        out = d;
        return true;
    }

    bool array(json& out) {
        ++p_;
        typename json::array_t items;
        if (!skip()) return false;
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
        const size_t start = members_.size();
        auto fail = [&] {
            members_.resize(start);
            return false;
        };
        if (!skip() || p_ >= end_) return fail();
        if (*p_ != '}') {
            for (;;) {
                if (p_ >= end_ || *p_ != '"') return fail();
                members_.emplace_back();
                if (!string(members_.back().first) || !skip() || p_ >= end_ || *p_ != ':') return fail();
                ++p_;
                // value() may add members of nested objects: fill a local, then move it in.
                json v;
                if (!skip() || !value(v) || !skip() || p_ >= end_) return fail();
                members_[members_.size() - 1].second = std::move(v);
                if (*p_ == '}') break;
                if (*p_ != ',') return fail();
                ++p_;
                if (!skip()) return fail();
            }
        }
        ++p_;
        json obj(json::value_t::object);
        auto& into = obj.template get_ref<typename json::object_t&>();
        if constexpr (requires { into.reserve(size_t{}); }) {
            // An ordered object: sized once, a repeated key in its first place.
            into.reserve(members_.size() - start);
            for (size_t i = start; i < members_.size(); ++i) {
                // Plain references, not a structured binding: clang before 16 cannot capture those.
                auto& k = members_[i].first;
                auto& v = members_[i].second;
                auto it = std::find_if(into.begin(), into.end(), [&](const auto& m) { return m.first == k; });
                if (it != into.end()) it->second = std::move(v);
                else into.emplace_back(std::move(k), std::move(v));
            }
        } else {
            for (size_t i = start; i < members_.size(); ++i)
                into.insert_or_assign(std::move(members_[i].first), std::move(members_[i].second));
        }
        members_.resize(start);
        out = std::move(obj);
        return true;
    }

    const char* p_;
    const char* end_;
    int depth_ = 0;
    std::vector<std::pair<std::string, json>> members_;
};


}  // namespace fastjson

// True with `out` set when the fast reader took the whole text.
template <class Json>
bool parseFast(std::string_view text, Json& out) {
    return fastjson::FastJson<Json>(text).parse(out);
}

}  // namespace tt
