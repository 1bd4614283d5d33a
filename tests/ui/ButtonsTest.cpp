// Buttons: a release inside fires the bound operations in order; presses
// that leave, land elsewhere, are shielded or hidden do not; hotkeys fire
// the topmost shown button.
#include "engine/ui/UiParts.hpp"
#include "ui/ClickLog.hpp"
#include "ui/PresentationFixture.hpp"

namespace tt::test {
namespace {

using Strings = std::vector<std::string>;

// Runs on the "ui" scene with an empty click list. Pointer calls go straight to the frontend, so a
// press and its release need no frame between them; only the hotkey scripts do.
class ButtonTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        load("ui");
        // The list is one static shared by the whole process, so clicks of an earlier test would
        // otherwise still be in it.
        clicks().clear();
    }
    ui::Pointers& pointers() { return frontend_->pointers(); }
    // The part is dereferenced unchecked: the name must be that of an object with a UiButton.
    UiButton& button(const std::string& name) { return *obj(name).part<UiButton>(); }
    // Counts the trace lines holding both texts, wherever in the line they stand and in either
    // order.
    int traced(const std::string& kind, const std::string& text) const {
        int n = 0;
        for (auto& l : engine_->tracer().lines())
            if (l.find(kind) != std::string::npos && l.find(text) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(ButtonTest, ReleaseInsideCallsTheBoundOperationsInOrder) {
    pointers().down(ui::Pointers::kMouse, 150, 90);
    EXPECT_TRUE(clicks().empty()) << "a press alone does not fire";
    EXPECT_TRUE(button("btnA").pressed());
    // Not the point that was pressed, but still inside btnA, which is what counts.
    pointers().up(ui::Pointers::kMouse, 160, 95);
    EXPECT_EQ(clicks(), (Strings{"first", "second"}));
    EXPECT_FALSE(button("btnA").pressed());
    // One click is traced once, though it ran two operations.
    EXPECT_EQ(traced("click", "btnA"), 1);
}

TEST_F(ButtonTest, WhereThePointerGoesDecides) {
    // btnA covers (100..300, 50..130) with an icon and a label inside;
    // btnCovered (1130..1230, 50..90) lies under the Shield image; btnB
    // (730..830, 460..500) is in the hidden Panel.
    struct Step {
        char what;  // d(own), m(ove), u(p)
        int64_t pointer;
        float x, y;
    };
    // A case plays its steps in order and then compares the whole click list. With two fingers,
    // pointer 1 lets go at (900, 600), outside, and fires nothing; pointer 2 lets go at (200, 90),
    // inside, and fires the pair once. In the lost release case the second down of pointer 1 lands
    // outside and replaces the first, so the release inside finds no press to finish.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Strings expected;
    } cases[] = {
        {"inside", {{'d', 1, 150, 90}, {'u', 1, 150, 90}}, {"first", "second"}},
        {"left and released outside", {{'d', 1, 150, 90}, {'m', 1, 500, 500}, {'u', 1, 500, 500}}, {}},
        {"left and came back", {{'d', 1, 150, 90}, {'m', 1, 500, 500}, {'m', 1, 150, 90}, {'u', 1, 150, 90}},
         {"first", "second"}},
        {"pressed outside, released inside", {{'d', 1, 500, 500}, {'u', 1, 150, 90}}, {}},
        {"on the icon inside the button", {{'d', 1, 120, 90}, {'u', 1, 120, 90}}, {"first", "second"}},
        {"under a shield image", {{'d', 1, 1180, 70}, {'u', 1, 1180, 70}}, {}},
        {"in the hidden panel", {{'d', 1, 780, 480}, {'u', 1, 780, 480}}, {}},
        {"two fingers on one button fire once",
         {{'d', 1, 150, 90}, {'d', 2, 200, 90}, {'u', 1, 900, 600}, {'u', 2, 200, 90}},
         {"first", "second"}},
        {"a press whose release was lost is forgotten",
         {{'d', 1, 150, 90}, {'d', 1, 500, 500}, {'u', 1, 150, 90}},
         {}},
    };
    for (const Case& c : cases) {
        // The cases share one scene and one set of pointers, so only the log needs emptying,
        // provided a case leaves nothing held.
        clicks().clear();
        for (const Step& s : c.steps) {
            if (s.what == 'd') pointers().down(s.pointer, s.x, s.y);
            else if (s.what == 'm') pointers().move(s.pointer, s.x, s.y);
            else pointers().up(s.pointer, s.x, s.y);
        }
        EXPECT_EQ(clicks(), c.expected) << c.name;
        // Also keeps a stuck press from leaking into the next case.
        EXPECT_FALSE(button("btnA").pressed()) << c.name;
    }
}

TEST_F(ButtonTest, PressedLookFollowsThePointer) {
    const Rgba normal{200, 200, 0, 255}, pressed{0, 200, 200, 255};
    // (280, 60) is inside btnA but clear of its icon, which ends at x 140, so the pixel shows the
    // button's own image.
    EXPECT_EQ(pixel(render(), 280, 60), normal);
    pointers().down(7, 150, 90);
    EXPECT_EQ(pixel(render(), 280, 60), pressed);
    pointers().move(7, 600, 600);
    // The state changes with the move itself, before anything is rendered or a frame is run.
    EXPECT_FALSE(button("btnA").pressed());
    EXPECT_EQ(pixel(render(), 280, 60), normal);
    pointers().move(7, 150, 90);
    EXPECT_TRUE(button("btnA").pressed());
}

TEST_F(ButtonTest, SwitchingThePanelOnAndOffEnablesAndDisablesItsButtons) {
    obj("Panel").setActive(true);
    // The centre of btnB, the same point that gave no click while the panel was hidden.
    pointers().down(1, 780, 480);
    pointers().up(1, 780, 480);
    EXPECT_EQ(clicks(), (Strings{"third"}));

    // Hidden while held: the release does nothing.
    pointers().down(1, 780, 480);
    obj("Panel").setActive(false);
    EXPECT_FALSE(button("btnB").pressed());
    pointers().up(1, 780, 480);
    EXPECT_EQ(clicks(), (Strings{"third"}));
}

TEST_F(ButtonTest, HotkeysFireTheTopmostShownButtonOncePerPress) {
    InputScript script;
    std::string error;
    // Escape is held through frames 3 to 6, which is one press, and let go in frame 7, so frame 8
    // makes a second: two "escape" entries, not five.
    ASSERT_TRUE(script.parse("2 key Enter\n3-6 key Escape\n8 key Escape\n", error)) << error;
    frames(8, &script);
    // Enter's button is in the hidden panel.
    EXPECT_EQ(clicks(), (Strings{"escape", "escape"}));

    obj("Panel").setActive(true);
    InputScript enter;
    // Script frames keep counting from the eight already played, so frame 9 is the next one.
    ASSERT_TRUE(enter.parse("9 key Enter\n", error)) << error;
    frames(1, &enter);
    EXPECT_EQ(clicks(), (Strings{"escape", "escape", "third"}));
}

TEST_F(ButtonTest, ButtonsThatAreNotInteractableIgnorePressesAndHotkeys) {
    button("btnA").setInteractable(false);
    button("btnHot").setInteractable(false);
    pointers().down(1, 150, 90);
    pointers().up(1, 150, 90);
    // False tells that no button took the key.
    EXPECT_FALSE(pointers().hotkey(Key::Escape));
    EXPECT_TRUE(clicks().empty());
    button("btnA").setInteractable(true);
    pointers().down(1, 150, 90);
    pointers().up(1, 150, 90);
    // Only btnA was switched back on; the two entries are its "first" and "second".
    EXPECT_EQ(clicks().size(), 2u);
}

TEST_F(ButtonTest, AGoneTargetIsLoggedAndTheOtherCallsStillRun) {
    engine_->scene().destroy(obj("Target"));
    frames(1);
    pointers().down(1, 150, 90);
    pointers().up(1, 150, 90);
    EXPECT_TRUE(clicks().empty());
    // One error for each of the two operations bound to btnA: the first failure does not end the
    // list.
    EXPECT_EQ(errorsMentioning("button 'btnA': no object 'Target'"), 2);
}

TEST_F(ButtonTest, APressIsDroppedWhenTheSceneChanges) {
    pointers().down(1, 150, 90);
    // The same scene again, so a btnA lies under the release point once more; only forgetting the
    // press keeps it from firing.
    load("ui");
    pointers().up(1, 150, 90);
    EXPECT_TRUE(clicks().empty());
}

}  // namespace
}  // namespace tt::test
