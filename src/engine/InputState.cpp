/*
 * Translates key and controller button enumerators to the names used in text and back. The
 * enumerator's value is the table index in both directions, and the lookups walk the table and
 * compare exactly, case included.
 */
#include "engine/InputState.hpp"

namespace tt {
namespace {

// Listed in the order of Key's enumerators; the assert below checks only the count, so two swapped
// names would compile and mislabel keys.
constexpr const char* kNames[] = {
    "Left", "Right", "Up", "Down", "Space", "Escape", "Enter", "A", "D", "W", "S", "F3", "F11",
    "B", "C", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "T", "U", "V", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Tab", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "Backspace"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Key::Count));

constexpr const char* kPadNames[] = {
    "A", "B", "X", "Y", "Back", "Start", "LB", "RB", "LS", "RS",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight",
    "StickLeft", "StickRight", "StickUp", "StickDown"};
static_assert(sizeof(kPadNames) / sizeof(kPadNames[0]) == kPadButtons);

}  // namespace

const char* padName(PadButton b) { return kPadNames[static_cast<size_t>(b)]; }

// An unknown name returns false and leaves out untouched.
bool padFromName(std::string_view name, PadButton& out) {
    for (size_t i = 0; i < kPadButtons; ++i)
        if (name == kPadNames[i]) {
            out = static_cast<PadButton>(i);
            return true;
        }
    return false;
}

const char* keyName(Key key) { return kNames[static_cast<size_t>(key)]; }

bool keyFromName(std::string_view name, Key& out) {
    for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i)
        if (name == kNames[i]) {
            out = static_cast<Key>(i);
            return true;
        }
    return false;
}

}  // namespace tt
