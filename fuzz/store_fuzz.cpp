// Feeds arbitrary bytes to the stored settings parser: it must never crash,
// and whatever it accepts must survive a write and a re-read unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/store/StoreFormat.hpp"

namespace {

void check(std::string_view bytes) {
    std::string error;
    std::optional<tt::StoreData> parsed = tt::parseStoreFile(bytes, &error);
    if (!parsed) {
        if (error.empty()) std::abort();  // every refusal says why
        return;
    }
    const std::string written = tt::serializeStore(*parsed);
    std::optional<tt::StoreData> reread = tt::parseStoreFile(written, &error);
    if (!reread || *reread != *parsed) std::abort();
    if (tt::serializeStore(*reread) != written) std::abort();  // one text per store
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);

    // Random bytes almost never carry a valid checksum, so also try the input
    // as a body with a correct trailer: that reaches the entry parser.
    std::string body(bytes);
    if (body.empty() || body.back() != '\n') body += '\n';
    const size_t entries = static_cast<size_t>(std::count(body.begin(), body.end(), '\n')) - 1;
    char trailer[40];
    std::snprintf(trailer, sizeof trailer, "end %zu %08x\n", entries, tt::crc32(body));
    check(body + trailer);
    return 0;
}
