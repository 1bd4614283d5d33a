#include "engine/JsonText.hpp"

#include <algorithm>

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
    if (auto p = out.reason.find("parse error"); p != std::string::npos)
        if (auto colon = out.reason.find(": ", p); colon != std::string::npos) out.reason = out.reason.substr(colon + 2);
    return out;
}

std::string escapePointerToken(std::string_view token) {
    std::string out;
    for (char c : token) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

}  // namespace tt
