// Small text helpers for the messages about data files: where a JSON syntax
// error is in the terms a person editing the file uses, JSON pointer tokens,
// quoted names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tt {

struct JsonSyntaxError {
    size_t line = 1, column = 1;
    size_t byte = 0;     // offset of the offending byte
    std::string reason;  // the parser's reason, without its own position prefix

    // "line L, column C: reason", as the one-line messages about a file put
    // it; with the byte, "line L, column C (byte B): reason".
    std::string text(bool withByte = false) const;
};

JsonSyntaxError describeSyntaxError(std::string_view text, const nlohmann::json::parse_error& e);

// A key as one token of a JSON pointer ("~" and "/" escaped).
std::string escapePointerToken(std::string_view token);

// Where a JSON pointer leads in a text (comments allowed): the byte and
// 1-based line of the member's key, or of the value for an array element
// or the root. A token the text does not have stops at the deepest value
// found; text that is not well formed stops where it breaks.
struct TextPlace {
    size_t line = 1;
    size_t byte = 0;
};
TextPlace placeOfPointer(std::string_view text, std::string_view pointer);

// Generated data files say which line of their generator made each part:
// "// from FILE:LINE" on a line of its own before it, which holds for what
// follows up to the next such line. The note in effect at `byte`, "" if none.
std::string generatorNoteAt(std::string_view text, size_t byte);

// A name as error messages show it: 'name'.
inline std::string inQuotes(std::string_view s) {
    // Appended: "'" + std::string(s) draws a false -Wrestrict from GCC 12.
    std::string out;
    out.reserve(s.size() + 2);
    out += '\'';
    out += s;
    out += '\'';
    return out;
}

}  // namespace tt
