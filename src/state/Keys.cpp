#include "state/Keys.hpp"

namespace tt::keys {
namespace {

// Appended rather than "s" + std::to_string(n), which GCC 12 warns about
// (-Wrestrict) though nothing overlaps.
std::string numbered(std::string_view prefix, int n) {
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

}  // namespace

std::string levelResult(int level) { return numbered("lv", level); }
std::string levelUnlock(int level) { return numbered("level", level); }
std::string levelStars(int level) { return numbered("s", level); }
std::string part2Result(int level) { return numbered("2-lv", level); }
std::string part2Unlock(int level) { return numbered("2-level", level); }
std::string part2Stars(int level) { return numbered("2-s", level); }

}  // namespace tt::keys
