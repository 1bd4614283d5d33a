/*
 * Tracks which pointers hold a button and runs its bound operations on a click. Disabling or
 * hiding the button cancels the holds, so a later release() returns false and Pointers does not
 * click. Components and operations are looked up by name on each click.
 */
#include "engine/ui/UiParts.hpp"

#include <algorithm>

#include "platform/Component.hpp"
#include "platform/Fields.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Scenes.hpp"

namespace tt::ui {

void ButtonPart::setInteractable(bool on) {
    interactable_ = on;
    if (!on) cancel();
}

bool ButtonPart::live() const { return interactable_ && object().activeInHierarchy(); }

void ButtonPart::press(int64_t pointer) {
    // Listed once at most, because release() erases a single entry.
    if (!heldBy(pointer)) pointers_.push_back(pointer);
    over_ = true;
}

bool ButtonPart::release(int64_t pointer) {
    auto it = std::find(pointers_.begin(), pointers_.end(), pointer);
    if (it == pointers_.end()) return false;
    pointers_.erase(it);
    // While another pointer still holds the button, its pressed look stays as it was.
    if (pointers_.empty()) over_ = false;
    return true;
}

void ButtonPart::cancel() {
    pointers_.clear();
    over_ = false;
}

bool ButtonPart::heldBy(int64_t pointer) const {
    return std::find(pointers_.begin(), pointers_.end(), pointer) != pointers_.end();
}

void ButtonPart::onActiveChanged(bool activeInHierarchy) {
    if (!activeInHierarchy) cancel();
}

void ButtonPart::click() {
    // Counted before the bindings run, so even a button with none, or with failing ones, counts as
    // clicked; Pointers::tap() relies on this.
    ++clicks_;
    Log& log = object().ctx().log();
    const std::string where = "button '" + object().name() + "': ";
    for (const Binding& b : onClick_) {
        Object* target = b.target.get();
        if (!target) {
            log.error(where + "no object '" + b.path + "' for " + b.component + "." + b.operation);
            continue;
        }
        Component* c = target->getByTypeName(b.component);
        if (!c) {
            log.error(where + "object '" + b.path + "' has no component " + b.component);
            continue;
        }
        auto it = c->type().operations.find(b.operation);
        if (it == c->type().operations.end()) {
            log.error(where + b.component + " has no operation " + b.operation);
            continue;
        }
        // A copy: the operation may reach this button's own state.
        auto fn = it->second;
        Scenes& scenes = object().ctx().scenes();
        scenes.pressing(true);
        runGuarded(*c, b.operation.c_str(), [&] { fn(*c); });
        scenes.pressing(false);
    }
}

}  // namespace tt::ui
