/*
 * Writes a fixed label followed by the key now bound to an action. The action's name is looked up
 * in kActionNames, its position there becomes the Action value the player settings are asked for,
 * and the key name they return is shown as an arrow glyph or a word. start() logs an unknown
 * action; show(), which update() repeats, then leaves the text untouched.
 */
#include "flow/KeyHint.hpp"

#include <iterator>

#include "flow/KeyLabels.hpp"

#include "platform/Context.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/PlayerSettings.hpp"
#include "platform/Presentation.hpp"
#include "platform/Store.hpp"
#include "state/Keys.hpp"

namespace tt {
namespace {

// Arrow keys as the on-screen arrows draw them; other keys by their name
// in the player's language.
std::string hintLabel(const std::string& key, bool korean) {
    static const std::pair<const char*, const char*> arrows[] = {
        {"Left", "←"}, {"Right", "→"}, {"Up", "↑"}, {"Down", "↓"}};
    for (const auto& [name, glyph] : arrows)
        if (key == name) return glyph;
    return keyLabel(key, korean);
}

// show() casts this index straight to Action, so kActionNames must list the names in the order of
// the Action values. -1 stands for a name that is not in the list.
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
    const bool korean = ctx().store().getInt(keys::language) == keys::korean;
    text->setText(label + hintLabel(s->keyFor(static_cast<Action>(i)), korean));
}

TT_REGISTER_COMPONENT(KeyHint);

}  // namespace tt
