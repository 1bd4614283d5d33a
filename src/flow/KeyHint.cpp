#include "flow/KeyHint.hpp"

#include <iterator>

#include "platform/Context.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/PlayerSettings.hpp"
#include "platform/Presentation.hpp"

namespace tt {
namespace {

// Arrow keys as the on-screen arrows draw them; other keys by their name.
std::string keyLabel(const std::string& key) {
    static const std::pair<const char*, const char*> arrows[] = {
        {"Left", "←"}, {"Right", "→"}, {"Up", "↑"}, {"Down", "↓"}};
    for (const auto& [name, glyph] : arrows)
        if (key == name) return glyph;
    return key;
}

int actionIndex(const std::string& action) {
    for (size_t i = 0; i < std::size(kActionNames); ++i)
        if (action == kActionNames[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

void KeyHint::start() {
    if (actionIndex(action) < 0)
        ctx().log().error("KeyHint on '" + object().name() + "': no action '" + action +
                          "' (Left, Right, Jump or Pause)");
    show();
}

void KeyHint::show() {
    const int i = actionIndex(action);
    PlayerSettings* s = ctx().settings();
    UiText* text = object().text();
    if (i < 0 || !s || !text) return;
    text->setText(label + keyLabel(s->keyFor(static_cast<Action>(i))));
}

TT_REGISTER_COMPONENT(KeyHint);

}  // namespace tt
