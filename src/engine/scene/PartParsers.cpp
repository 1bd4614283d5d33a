#include "engine/scene/PartParsers.hpp"

namespace tt {

PartParsers& PartParsers::instance() {
    static PartParsers parsers;
    return parsers;
}

void PartParsers::add(PartParser parser) {
    // Assign in place: checked scenes keep pointers to the entry.
    std::string key = parser.key;
    parsers_[key] = std::move(parser);
}

const PartParser* PartParsers::find(std::string_view key) const {
    auto it = parsers_.find(key);
    return it == parsers_.end() ? nullptr : &it->second;
}

}  // namespace tt
