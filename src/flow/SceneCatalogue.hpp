// The names of every scene the game loads by name; loads by list position
// rely on the order of the project's scene list instead.
#pragma once

#include <string>

namespace tt::scenes {

inline constexpr const char* menu = "Menu";
inline constexpr const char* levelSelect = "LevelSelect";  // both chapter pages
inline constexpr const char* aboutUs = "AboutUs";
inline constexpr const char* endGame = "EndGame";

// Boss stages: approach and fight of each chapter.
inline constexpr const char* comeBoss = "ComeBoss";
inline constexpr const char* boss = "Boss";
inline constexpr const char* comeBoss2 = "2ComeBoss";
inline constexpr const char* boss2 = "2Boss";

inline constexpr int kFirstChapterLevels = 10;
inline constexpr int kSecondChapterLevels = 3;

// "level1" .. "level10".
inline std::string level(int n) { return "level" + std::to_string(n); }
// "2Level1" .. "2Level3".
inline std::string part2Level(int n) { return "2Level" + std::to_string(n); }

}  // namespace tt::scenes
