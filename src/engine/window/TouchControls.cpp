/*
 * Tracks which pointers hold the on-screen controls and turns them into button states. down()
 * captures a pointer that lands on a control, move() updates the control under it, and up()
 * forgets it; apply() then sets the buttons for the frame. Visibility follows the marker and
 * player objects that sceneLoaded() found.
 */
#include "engine/window/TouchControls.hpp"

#include "engine/InputState.hpp"
#include "engine/Scene.hpp"
#include "engine/scene/GameData.hpp"

namespace tt {

const std::array<TouchControls::Control, TouchControls::kCount>& TouchControls::controls() {
    // Left and Right share an edge so a thumb can roll from one to the other.
    static const std::array<Control, kCount> c{{
        {"Left", "ui/ctrl_left", {40, 530, 150, 150}, {0, 380, 230, 340}},
        {"Right", "ui/ctrl_right", {250, 530, 150, 150}, {230, 380, 230, 340}},
        {"Jump", "ui/ctrl_jump", {1090, 530, 150, 150}, {920, 380, 360, 340}},
    }};
    return c;
}

void TouchControls::sceneLoaded(Scene& scene, const OnScreenControlsSetting& shownBy) {
    markers_.clear();
    player_ = nullptr;
    pointers_.clear();
    for (auto& o : scene.objects()) {
        if (!shownBy.marker.empty() && o->getByTypeName(shownBy.marker)) markers_.emplace_back(o.get());
        if (!player_ && !shownBy.player.empty() && o->name() == shownBy.player) player_ = o.get();
    }
}

bool TouchControls::visible() const {
    if (!markers_.empty()) {
        // Once the scene has markers they alone decide: with all of them inactive the controls
        // stay hidden, even if the player object is active.
        for (auto& m : markers_)
            if (Object* o = m.get(); o && o->activeInHierarchy()) return true;
        return false;
    }
    Object* p = player_.get();
    return p && p->activeInHierarchy();
}

int TouchControls::areaAt(float x, float y) {
    for (int i = 0; i < kCount; ++i)
        if (controls()[static_cast<size_t>(i)].area.contains(x, y)) return i;
    return -1;
}

bool TouchControls::down(int64_t pointer, float x, float y) {
    if (!visible()) return false;
    // Cleared before the area test, so a press that misses every control also brings them back
    // from faint.
    faint_ = false;
    int a = areaAt(x, y);
    if (a < 0) return false;
    pointers_[pointer] = a;
    return true;
}

void TouchControls::move(int64_t pointer, float x, float y) {
    // Off every area the entry becomes -1 but stays in the map, so the pointer can slide back on.
    // Pointers that down() did not capture are ignored.
    if (auto it = pointers_.find(pointer); it != pointers_.end()) it->second = areaAt(x, y);
}

void TouchControls::up(int64_t pointer) { pointers_.erase(pointer); }

bool TouchControls::held(int control) const {
    for (auto& [p, c] : pointers_)
        if (c == control) return true;
    return false;
}

void TouchControls::apply(InputState& input) const {
    if (pointers_.empty() || !visible()) return;
    for (int i = 0; i < kCount; ++i)
        if (held(i)) input.setButton(controls()[static_cast<size_t>(i)].button, true);
}

}  // namespace tt
