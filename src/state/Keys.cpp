#include "state/Keys.hpp"

namespace tt::keys {

std::string levelResult(int level) { return "lv" + std::to_string(level); }
std::string levelUnlock(int level) { return "level" + std::to_string(level); }
std::string levelStars(int level) { return "s" + std::to_string(level); }
std::string part2Result(int level) { return "2-lv" + std::to_string(level); }
std::string part2Unlock(int level) { return "2-level" + std::to_string(level); }
std::string part2Stars(int level) { return "2-s" + std::to_string(level); }

}  // namespace tt::keys
