#include "engine/InputState.hpp"

namespace tt {
namespace {

constexpr const char* kNames[] = {"Left", "Right", "Up", "Down", "Space", "Escape", "Enter",
                                  "A",    "D",     "W",  "S",    "F3",    "F11"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Key::Count));

}  // namespace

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
