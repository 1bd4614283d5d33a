// Names of every stored key the game reads or writes, in one place.
#pragma once

#include <string>

namespace tt::keys {

inline constexpr const char* lives = "yourlife";
inline constexpr const char* pause = "pause";
inline constexpr const char* language = "language";
inline constexpr const char* audioMute = "audiomute";
inline constexpr const char* countdownTime = "countdownTime";
inline constexpr const char* lastClosedTime = "lastClosedTime";
inline constexpr const char* dieMC = "DieMC";
inline constexpr const char* levelSelectPage = "lvselect";

// Stored values with a meaning of their own.
inline constexpr int unlocked = 2;  // an unlock flag: the level is open; anything else is locked
inline constexpr int korean = 1;    // "language": Korean texts; anything else is English

// "lv1".."lv10": best star result of a first-chapter level.
std::string levelResult(int level);
// "level2".."level10": unlock flag of a first-chapter level (2 = open).
std::string levelUnlock(int level);
// "s1".."s10": stars counted on the first-chapter page.
std::string levelStars(int level);
// "2-lv1", "2-lv2": best result of a second-chapter level.
std::string part2Result(int level);
// "2-level2", "2-level3": unlock flag of a second-chapter level.
std::string part2Unlock(int level);
// "2-s1".."2-s10": stars counted on the second-chapter page.
std::string part2Stars(int level);

}  // namespace tt::keys
