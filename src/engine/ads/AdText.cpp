// The package's text forms of its response information and errors.
#include <string>

#include "platform/Ads.hpp"

namespace tt {
namespace {

// Wraps the text in double quotes and puts a backslash before each quote or backslash inside it,
// so a"b becomes "a\"b". Other characters are copied as they are.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string ResponseInfo::toString() const {
    return "{ \"responseId\": " + quoted(responseId) + ", \"network\": " + quoted(network) +
           ", \"latencyMillis\": " + std::to_string(latencyMillis) + " }";
}

std::string AdError::toString() const {
    std::string s = "{ \"code\": " + std::to_string(code) + ", \"domain\": " + quoted(domain) +
                    ", \"message\": " + quoted(message);
    // The key is left out altogether when there is no response, rather than written as null.
    if (response) s += ", \"responseInfo\": " + response->toString();
    return s + " }";
}

}  // namespace tt
