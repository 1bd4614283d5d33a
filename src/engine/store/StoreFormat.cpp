/*
 * Writes a map of settings as lines of text closed by a checksum line, and reads such text back
 * whole or not at all. serializeStore builds the body first and then appends a trailer computed
 * over it. parseStoreFile works from the other end: it finds the trailer, checks the checksum, and
 * then reads the version and the entries. The small parse helpers answer false when the text does
 * not fit, and parseStoreFile turns that into a reason and an empty result. Writer and reader must
 * agree on quoting, hex digits and type letters, so change them together.
 */
#include "engine/store/StoreFormat.hpp"

#include <array>
#include <charconv>

namespace tt {

namespace {

constexpr std::string_view kMagic = "ttstore ";
constexpr std::string_view kTrailer = "end ";
constexpr char kHex[] = "0123456789abcdef";

// Entry i is the CRC of the single byte i, worked out low bit first with the reflected CRC-32
// polynomial. For i = 128 seven steps only shift, leaving 1, and the eighth gives 0xEDB88320.
constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

// Leading zeros are kept, so 26 becomes 0000001a; parseHex32 accepts nothing but eight digits.
void appendHex32(std::string& out, uint32_t v) {
    for (int shift = 28; shift >= 0; shift -= 4) out += kHex[(v >> shift) & 0xF];
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;  // upper case is refused so the written form is the only form
}

// Exactly eight lower-case hex digits.
bool parseHex32(std::string_view s, uint32_t& out) {
    // Eight digits fill the 32 bits exactly, so the shifts below cannot push a digit out. `out` is
    // set only on success.
    if (s.size() != 8) return false;
    uint32_t v = 0;
    for (char c : s) {
        int d = hexDigit(c);
        if (d < 0) return false;
        v = (v << 4) | static_cast<uint32_t>(d);
    }
    out = v;
    return true;
}

// The whole text must be the number: "12x" stops at the x and fails, though `out` may already hold
// 12. from_chars skips no spaces, takes no plus sign and reports values outside T, so 2147483648
// fails for an int32_t.
template <class T>
bool parseDecimal(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Reads a quoted text starting at line[pos]; leaves pos after the closing quote.
bool parseQuoted(std::string_view line, size_t& pos, std::string& out) {
    if (pos >= line.size() || line[pos] != '"') return false;
    ++pos;
    out.clear();
    while (pos < line.size()) {
        char c = line[pos++];
        if (c == '"') return true;
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
        // and be refused as control bytes.
        if (static_cast<unsigned char>(c) < 0x20) return false;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos >= line.size()) return false;
        char e = line[pos++];
        switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                // pos stands on the first hex digit and both must lie inside the line. For \x1b,
                // hi is 1 and lo is 11, giving byte 27.
                if (pos + 2 > line.size()) return false;
                int hi = hexDigit(line[pos]), lo = hexDigit(line[pos + 1]);
                if (hi < 0 || lo < 0) return false;
                out += static_cast<char>(hi * 16 + lo);
                pos += 2;
                break;
            }
            default: return false;
        }
    }
    return false;
}

// For `i "lv1" 3`, the key starts at 2, parseQuoted leaves pos at 7 on the space, and rest is "3".
// On failure key and value may be half changed, so the caller must drop them.
bool parseEntry(std::string_view line, std::string& key, StoreValue& value) {
    if (line.size() < 2 || line[1] != ' ') return false;
    size_t pos = 2;
    if (!parseQuoted(line, pos, key)) return false;
    if (pos >= line.size() || line[pos] != ' ') return false;
    std::string_view rest = line.substr(pos + 1);
    switch (line[0]) {
        case 'i': {
            int32_t i = 0;
            if (!parseDecimal(rest, i)) return false;
            value.v = i;
            return true;
        }
        case 'f': {
            uint32_t bits = 0;
            // Ten characters are "0x" and eight digits. 0x4560f000 reads back as 3599; NaN
            // patterns are accepted too.
            if (rest.size() != 10 || !rest.starts_with("0x") || !parseHex32(rest.substr(2), bits))
                return false;
            value.v = std::bit_cast<float>(bits);
            return true;
        }
        case 's': {
            std::string text;
            size_t p = 0;
            // p must reach the end, or characters after the closing quote would be ignored
            // silently.
            if (!parseQuoted(rest, p, text) || p != rest.size()) return false;
            value.v = std::move(text);
            return true;
        }
        default: return false;
    }
}

// Lets a refusal be one return statement; error may be null when the caller wants no reason.
std::optional<StoreData> fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

// The usual CRC-32, starting from all ones and inverted at the end: "123456789" gives cbf43926 and
// empty input gives 0.
uint32_t crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Escaping the newline is what keeps an entry on one line: parseStoreFile cuts the body at
// newlines before it looks at quotes.
void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Because c is unsigned, bytes from 0x80 up skip this branch and UTF-8 passes
                // through unchanged.
                if (c < 0x20 || c == 0x7F) {
                    out += "\\x";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

std::string quoted(std::string_view text) {
    std::string out;
    appendQuoted(out, text);
    return out;
}

const char* storeTypeName(StoreType type) {
    switch (type) {
        case StoreType::Int: return "int";
        case StoreType::Float: return "float";
        case StoreType::String: return "string";
    }
    return "?";
}

// The result codes go unchecked because 64 characters are ample: the longest int32_t takes 11, and
// the shortest round-trip form of a float is also far below that.
std::string printableValue(const StoreValue& value) {
    char buf[64];
    if (const int32_t* i = std::get_if<int32_t>(&value.v)) {
        auto r = std::to_chars(buf, buf + sizeof buf, *i);
        return std::string(buf, r.ptr);
    }
    if (const float* f = std::get_if<float>(&value.v)) {
        auto r = std::to_chars(buf, buf + sizeof buf, *f);
        return std::string(buf, r.ptr);
    }
    return quoted(std::get<std::string>(value.v));
}

// The map is sorted, so equal data gives equal bytes. An empty map still gets a header and a
// trailer with count 0.
std::string serializeStore(const StoreData& data) {
    std::string out;
    out += kMagic;
    out += std::to_string(kStoreFormatVersion);
    out += '\n';
    char buf[16];
    for (const auto& [key, value] : data) {
        // Indexed by the variant's alternative, so the letters must stay in the order of
        // StoreValue's types and of StoreType.
        static constexpr char kLetter[] = {'i', 'f', 's'};
        out += kLetter[value.v.index()];
        out += ' ';
        appendQuoted(out, key);
        out += ' ';
        if (const int32_t* i = std::get_if<int32_t>(&value.v)) {
            auto r = std::to_chars(buf, buf + sizeof buf, *i);
            out.append(buf, r.ptr);
        } else if (const float* f = std::get_if<float>(&value.v)) {
            out += "0x";
            appendHex32(out, std::bit_cast<uint32_t>(*f));
        } else {
            appendQuoted(out, std::get<std::string>(value.v));
        }
        out += '\n';
    }
    // Taken before the trailer is added, so it covers the header and the entries up to and
    // including the last newline, the same range parseStoreFile checks.
    uint32_t crc = crc32(out);
    out += kTrailer;
    out += std::to_string(data.size());
    out += ' ';
    appendHex32(out, crc);
    out += '\n';
    return out;
}

std::optional<StoreData> parseStoreFile(std::string_view bytes, std::string* error) {
    if (bytes.empty()) return fail(error, "empty file");
    if (!bytes.starts_with(kMagic)) {
        // A file cut inside the first word, such as "ttst", counts as truncated rather than
        // foreign.
        if (kMagic.starts_with(bytes)) return fail(error, "truncated");
        return fail(error, "not a stored settings file");
    }

    // The trailer is the last line; the checksum covers everything before it.
    if (bytes.back() != '\n') return fail(error, "truncated");
    // Starts before the final newline to find the one that ends the body. The magic word plus that
    // newline make at least nine bytes, so the subtraction cannot wrap.
    size_t trailerStart = bytes.rfind('\n', bytes.size() - 2);
    if (trailerStart == std::string_view::npos) return fail(error, "truncated");
    ++trailerStart;
    std::string_view trailer = bytes.substr(trailerStart, bytes.size() - 1 - trailerStart);
    // In "end 3 bba898bf" the last space is at 5, so the count is the one character at 4 and the
    // checksum starts at 6. In "end 3" the last space is at 3, below the trailer word's length of
    // 4, and is refused before the length subtraction could wrap.
    size_t space = trailer.rfind(' ');
    uint64_t count = 0;
    uint32_t crc = 0;
    if (!trailer.starts_with(kTrailer) || space == std::string_view::npos || space < kTrailer.size() ||
        !parseDecimal(trailer.substr(kTrailer.size(), space - kTrailer.size()), count) ||
        !parseHex32(trailer.substr(space + 1), crc))
        return fail(error, "truncated");
    std::string_view body = bytes.substr(0, trailerStart);
    if (crc32(body) != crc) return fail(error, "checksum mismatch");

    // The body ends in a newline and begins with the magic word, which has none, so this search
    // succeeds at 8 or later. Checking the checksum first means a damaged version digit is
    // reported as damage, not as an unknown version.
    size_t headerEnd = body.find('\n');
    int version = 0;
    if (!parseDecimal(body.substr(kMagic.size(), headerEnd - kMagic.size()), version))
        return fail(error, "bad header");
    if (version != kStoreFormatVersion)
        return fail(error, "unsupported format version " + std::to_string(version));

    StoreData data;
    std::string key;
    size_t lineNo = 1;
    for (size_t pos = headerEnd + 1; pos < body.size();) {
        size_t end = body.find('\n', pos);
        std::string_view line = body.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        StoreValue value;
        if (!parseEntry(line, key, value))
            return fail(error, "malformed line " + std::to_string(lineNo));
        // emplace keeps the first value and reports the clash. Keys are compared after unescaping,
        // so "a" and "\x61" are duplicates.
        if (!data.emplace(key, std::move(value)).second)
            return fail(error, "duplicate key on line " + std::to_string(lineNo));
    }
    // The count stands in the trailer, outside the checksum, so a changed digit there is caught
    // only here.
    if (data.size() != count) return fail(error, "entry count mismatch");
    return data;
}

}  // namespace tt
