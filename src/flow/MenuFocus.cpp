/*
 * Moves one highlight through a flat list of buttons that the counts in `rows` cut into rows.
 * update() first settles which panel is shown and whether the lit entry may stay lit, then passes
 * the frame's key presses to move(), and calls show() last. Moving changes only focus_; show()
 * compares it with shown_, the entry last drawn, and brings the highlights, the tick sound and the
 * Enter object into line.
 */
#include "flow/MenuFocus.hpp"

#include <cmath>
#include <string>

#include "platform/Context.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/PlayerSettings.hpp"
#include "platform/Presentation.hpp"

namespace tt {
namespace {

// The highlight drawn over a button: its child of this name.
constexpr const char* kHighlight = "Focus";

// Walks up the parents, so root counts as inside itself; a null object is inside nothing.
bool inside(const Object* o, const Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

void setHighlight(Object* button, bool on) {
    if (!button) return;
    if (Object* h = button->child(kHighlight)) h->setActive(on);
}

}  // namespace

void MenuFocus::start() {
    // A mismatch is only logged, and the screen goes on working: move() cuts rows down to the
    // buttons that exist, and focusable() pairs locks only up to the shorter list.
    int inRows = 0;
    for (int n : rows) inRows += n;
    const std::string where = "MenuFocus on '" + object().name() + "': ";
    if (inRows != static_cast<int>(buttons.size()))
        ctx().log().error(where + "rows hold " + std::to_string(inRows) + " buttons, but " +
                          std::to_string(buttons.size()) + " are listed");
    if (locked.size() != locks.size())
        ctx().log().error(where + std::to_string(locked.size()) + " locked buttons but " +
                          std::to_string(locks.size()) + " locks");
    focus_ = -1;
    // Taken before the first update, so a panel already open when the scene starts is not mistaken
    // for one that has just opened.
    modal_ = shownModal();
    for (const auto& b : buttons) setHighlight(b.get(), false);
    shown_ = -1;
    show();
}

void MenuFocus::update() {
    PlayerSettings* s = ctx().settings();
    const std::vector<Key>* presses = s ? &s->menuPresses() : nullptr;
    // Nothing lit and nothing pressed: every frame of a running level.
    if (focus_ < 0 && !enterLights && (!presses || presses->empty())) return;
    // A panel opening or closing starts the highlight afresh, so its own
    // Enter hotkey answers until the player moves.
    if (Object* m = shownModal(); m != modal_.get()) {
        modal_ = m;
        focus_ = -1;
    }
    // The lit button may have been hidden, disabled or locked since the last frame.
    if (focus_ >= 0 && !focusable(focus_)) focus_ = -1;
    // A finger or the mouse on one of the buttons puts the highlight out:
    // the player has taken up the pointer.
    for (size_t i = 0; focus_ >= 0 && i < buttons.size(); ++i)
        if (Object* o = buttons[i].get())
            if (auto* b = o->part<UiButton>(); b && b->pressed()) focus_ = -1;
    if (presses)
        for (Key k : *presses) move(k);
    // Called once after all presses of the frame, so two quick moves give one tick, and a move
    // there and back gives none.
    show();
}

Object* MenuFocus::lit() const { return focus_ >= 0 ? buttons[static_cast<size_t>(focus_)].get() : nullptr; }

// With nothing lit, the press only lights a button and clicks nothing. Otherwise the entry is
// tested again, because its state may have changed since update() last looked.
void MenuFocus::Activate() {
    if (focus_ < 0) {
        lightFirst();
        show();
        return;
    }
    Object* o = lit();
    if (!o || !focusable(focus_)) return;
    if (auto* b = o->part<UiButton>()) b->click();
}

Object* MenuFocus::shownModal() const {
    for (const auto& m : modals)
        if (Object* o = m.get(); o && o->activeInHierarchy()) return o;
    return nullptr;
}

// Expects a valid index into `buttons`. The panel test uses modal_ as start() or update() last set
// it, so modal_ has to be refreshed before this is asked.
bool MenuFocus::focusable(int entry) const {
    Object* o = buttons[static_cast<size_t>(entry)].get();
    if (!o || !o->activeInHierarchy()) return false;
    auto* b = o->part<UiButton>();
    if (!b || !b->interactable()) return false;
    if (const Object* m = modal_.get(); m && !inside(o, m)) return false;
    for (size_t i = 0; i < locked.size() && i < locks.size(); ++i)
        if (locked[i].get() == o)
            if (Object* lock = locks[i].get(); lock && lock->activeInHierarchy()) return false;
    return true;
}

int MenuFocus::rowStart(int row) const {
    int start = 0;
    for (int r = 0; r < row; ++r) start += rows[static_cast<size_t>(r)];
    return start;
}

// Adds up the row sizes until the entry falls below the sum: with rows {3, 2}, entry 3 is not
// below 3 but is below 5, so it is in row 1. An entry past all rows gives -1, and move() then
// stays put.
int MenuFocus::rowOf(int entry) const {
    int start = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        start += rows[r];
        if (entry < start) return static_cast<int>(r);
    }
    return -1;
}

void MenuFocus::move(Key k) {
    const int count = static_cast<int>(buttons.size());
    // Keeps a row from reaching past the list: with rows {3, 4} and 5 buttons, row 1 starts at 3
    // and holds min(4, 2) = 2.
    auto clampRow = [&](int r) { return std::min(rows[static_cast<size_t>(r)], count - rowStart(r)); };
    int dx = 0, dy = 0;
    switch (k) {
        case Key::Left: case Key::A: dx = -1; break;
        case Key::Right: case Key::D: dx = 1; break;
        case Key::Up: case Key::W: dy = -1; break;
        case Key::Down: case Key::S: dy = 1; break;
        default: return;
    }
    // The first move only lights a button.
    if (focus_ < 0) {
        lightFirst();
        return;
    }
    const int row = rowOf(focus_);
    if (row < 0) return;
    const int start = rowStart(row);
    if (dx != 0) {
        // Steps over buttons that cannot be lit and stops at the row's ends without wrapping
        // round.
        for (int e = focus_ + dx; e >= start && e < start + clampRow(row); e += dx)
            if (focusable(e)) {
                focus_ = e;
                return;
            }
        return;
    }
    // Up or down: to the nearest row with a button that can be lit, at the
    // place across the row nearest the lit one's, counting only such buttons.
    auto litOf = [&](int r) {
        std::vector<int> v;
        for (int e = rowStart(r), end = rowStart(r) + clampRow(r); e < end; ++e)
            if (focusable(e)) v.push_back(e);
        return v;
    };
    const std::vector<int> here = litOf(row);
    // The place is the middle of the button's share of the row, from 0 to 1. The third of three is
    // at 2.5 / 3 = 0.83; in a row of two the places are 0.25 and 0.75, so the second is nearest.
    float across = 0.5f;
    for (size_t i = 0; i < here.size(); ++i)
        if (here[i] == focus_) across = (static_cast<float>(i) + 0.5f) / static_cast<float>(here.size());
    // A row with nothing to light is passed over; if no row in that direction has any, the focus
    // stays where it is.
    for (int r = row + dy; r >= 0 && r < static_cast<int>(rows.size()) && rowStart(r) < count; r += dy) {
        const std::vector<int> there = litOf(r);
        if (there.empty()) continue;
        size_t best = 0;
        // Larger than any possible gap, since both places lie between 0 and 1, so the first
        // candidate is always taken.
        float bestGap = 2;
        for (size_t i = 0; i < there.size(); ++i) {
            const float gap = std::fabs((static_cast<float>(i) + 0.5f) / static_cast<float>(there.size()) - across);
            // The margin keeps rounding from deciding a tie: from 0.5, the places 0.25 and 0.75
            // are equally near and the left one wins.
            if (gap < bestGap - 1e-4f) {
                best = i;
                bestGap = gap;
            }
        }
        focus_ = there[best];
        return;
    }
}

// The order of `first` outranks the order of the buttons. If nothing can be lit, focus_ stays as
// it was, which is -1 for both callers.
void MenuFocus::lightFirst() {
    const int count = static_cast<int>(buttons.size());
    for (const auto& f : first)
        for (int e = 0; e < count; ++e)
            if (buttons[static_cast<size_t>(e)] == f && focusable(e)) {
                focus_ = e;
                return;
            }
    for (int e = 0; e < count; ++e)
        if (focusable(e)) {
            focus_ = e;
            return;
        }
}

void MenuFocus::show() {
    if (shown_ != focus_) {
        if (shown_ >= 0) setHighlight(buttons[static_cast<size_t>(shown_)].get(), false);
        if (focus_ >= 0) setHighlight(lit(), true);
        // Lit afresh or moved on; put out (a pointer taking over) is silent.
        if (focus_ >= 0 && !tick.empty())
            if (AudioSource* a = object().audio()) a->playOneShot(tick);
        shown_ = focus_;
    }
    // Worked out on every call, not only when the focus changes, because a panel opening or
    // closing can alter the answer while focus_ stays -1.
    const bool answers = focus_ >= 0 || (enterLights && !modal_.get());
    if (Object* e = enter.get(); e && e->activeSelf() != answers) e->setActive(answers);
}

TT_REGISTER_COMPONENT(MenuFocus);

}  // namespace tt
