/*
 * Turns a stored key name into its wording on screen: unchanged for English, looked up in a small
 * table for Korean.
 */
#include "flow/KeyLabels.hpp"

#include <utility>

namespace tt {

std::string keyLabel(std::string_view key, bool korean) {
    if (!korean) return std::string(key);
    // Short enough for a binding cell: the arrows by their glyph.
    static constexpr std::pair<std::string_view, const char*> kKorean[] = {
        {"Left", "방향키 ←"},       {"Right", "방향키 →"},        {"Up", "방향키 ↑"},
        {"Down", "방향키 ↓"},       {"Space", "스페이스"},         {"Escape", "이스케이프"},
        {"Enter", "엔터"},          {"Tab", "탭"},                {"Backspace", "백스페이스"},
        {"LeftShift", "좌측 시프트"}, {"RightShift", "우측 시프트"}, {"LeftCtrl", "좌측 컨트롤"},
        {"RightCtrl", "우측 컨트롤"},
    };
    for (const auto& [name, word] : kKorean)
        if (key == name) return word;
    // A key the table does not list, such as "A", keeps its stored name in Korean too.
    return std::string(key);
}

}  // namespace tt
