// A highlight that the arrow keys, the d-pad and the stick move through a
// screen's buttons, so that every button can be reached without a pointer;
// Enter or the controller's A presses the lit one. Until the first arrow
// press nothing is lit and Enter keeps the screen's own hotkey.
#pragma once

#include <vector>

#include "platform/Fields.hpp"
#include "platform/Input.hpp"

namespace tt {

class MenuFocus final : public Component {
public:
    static constexpr const char* kTypeName = "MenuFocus";
    static void describe(Fields<MenuFocus>& f) {
        f.field("buttons", &MenuFocus::buttons)
            .field("rows", &MenuFocus::rows)
            .field("first", &MenuFocus::first)
            .field("locked", &MenuFocus::locked)
            .field("locks", &MenuFocus::locks)
            .field("modals", &MenuFocus::modals)
            .field("enter", &MenuFocus::enter)
            .field("enterLights", &MenuFocus::enterLights)
            .field("tick", &MenuFocus::tick);
        f.op("Activate", &MenuFocus::Activate);
    }

    // The buttons row by row, top to bottom, each row left to right; a
    // button may stand in two rows (a tall one beside two short rows).
    std::vector<Ref<Object>> buttons;
    // How many of `buttons` each row holds.
    std::vector<int> rows;
    // The first arrow press lights the first of these that can be lit, else
    // the first button that can.
    std::vector<Ref<Object>> first;
    // Buttons passed over while the lock at the same place in `locks` is shown.
    std::vector<Ref<Object>> locked;
    std::vector<Ref<Object>> locks;
    // Panels over the screen: while one is shown only its own buttons can be lit.
    std::vector<Ref<Object>> modals;
    // The Enter hotkey button bound to Activate; shown only while a button is
    // lit, so that otherwise the screen's own Enter hotkey answers.
    Ref<Object> enter;
    // On a screen without an Enter hotkey of its own: Enter with nothing lit
    // lights the first button, as an arrow would (not while a panel is open,
    // whose own Enter answers).
    bool enterLights = false;
    // Played through the object's own audio source each time the highlight
    // lights a button it was not on; never when a press cannot move it.
    AudioClip tick;

    void start() override;
    void update() override;

    // Presses the lit button as a click would.
    void Activate();

    // The lit button, or nullptr.
    Object* lit() const;

private:
    bool focusable(int entry) const;
    Object* shownModal() const;
    int rowOf(int entry) const;
    int rowStart(int row) const;
    void move(Key k);
    void lightFirst();
    void show();

    int focus_ = -1;  // entry in `buttons`; -1 when nothing is lit
    int shown_ = -1;  // the entry whose highlight is on
    Ref<Object> modal_;  // the shown panel the highlight keeps to
};

}  // namespace tt
