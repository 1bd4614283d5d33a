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
};

JsonSyntaxError describeSyntaxError(std::string_view text, const nlohmann::json::parse_error& e);

// A key as one token of a JSON pointer ("~" and "/" escaped).
std::string escapePointerToken(std::string_view token);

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
