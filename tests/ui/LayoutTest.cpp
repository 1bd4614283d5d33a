// Layout on the canvas: anchors and offsets, nesting, default sizes, and
// the hidden subtrees that take no part.
#include "engine/ui/Canvas.hpp"
#include "ui/PresentationFixture.hpp"

namespace tt::test {
namespace {

using ui::Anchor;
using ui::Rect;

TEST(AnchorTest, ElementsArePinnedByTheMatchingPoint) {
    // The anchor picks the same point on parent and element, then the offset is added. For
    // "center", x is 100 + 400/2 - 40/2 + 5 = 285 and y is 50 + 300/2 - 20/2 - 5 = 185.
    const Rect parent{100, 50, 400, 300};
    const Vec2 size{40, 20}, offset{5, -5};
    struct Case {
        const char* name;
        Rect expected;
    } cases[] = {
        {"top-left", {105, 45, 40, 20}},     {"top", {285, 45, 40, 20}},
        {"top-right", {465, 45, 40, 20}},    {"left", {105, 185, 40, 20}},
        {"center", {285, 185, 40, 20}},      {"right", {465, 185, 40, 20}},
        {"bottom-left", {105, 325, 40, 20}}, {"bottom", {285, 325, 40, 20}},
        {"bottom-right", {465, 325, 40, 20}},
    };
    for (const Case& c : cases) {
        Anchor a;
        ASSERT_TRUE(ui::parseAnchor(c.name, a)) << c.name;
        EXPECT_EQ(ui::place(parent, a, offset, size), c.expected) << c.name;
    }
    Anchor a;
    EXPECT_FALSE(ui::parseAnchor("middle", a));
}

class LayoutTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        load("ui");
    }
    // Lays the canvas out anew on each call, so a change made just before shows without running a
    // frame. Null means the object has no place in the layout, as inside a hidden panel.
    const ui::Node* node(const std::string& name) {
        frontend_->canvas().layout(engine_->scene());
        return frontend_->canvas().find(obj(name));
    }
    Rect rect(const std::string& name) {
        const ui::Node* n = node(name);
        EXPECT_NE(n, nullptr) << name;
        // EXPECT_NE does not stop the test, so a missing node yields an empty rectangle instead of
        // a null dereference.
        return n ? n->rect : Rect{};
    }
};

TEST_F(LayoutTest, NestedElementsAndDefaultSizes) {
    EXPECT_EQ(rect("btnA"), (Rect{100, 50, 200, 80}));
    EXPECT_EQ(rect("icon"), (Rect{110, 75, 30, 30}));     // anchored inside its button
    EXPECT_EQ(rect("label"), (Rect{100, 50, 200, 80}));   // no "ui": covers its parent
    EXPECT_EQ(rect("btnHot"), (Rect{590, 660, 100, 40}));  // no size: its image's pixels
    EXPECT_EQ(node("btnB"), nullptr) << "inside the hidden panel";
    obj("Panel").setActive(true);
    EXPECT_EQ(rect("Panel"), (Rect{440, 210, 400, 300}));
    // Placed within Panel: its right and bottom edges, 830 and 500, end 10 short of the panel's
    // 840 and 510.
    EXPECT_EQ(rect("btnB"), (Rect{730, 460, 100, 40}));
}

TEST_F(LayoutTest, MovingAnElementMovesWhereItIsPressed) {
    auto* layout = obj("btnA").part<UiLayout>();
    ASSERT_NE(layout, nullptr);
    layout->setOffset({600, 400});
    layout->setSize({50, 50});
    EXPECT_EQ(rect("btnA"), (Rect{600, 400, 50, 50}));
    EXPECT_EQ(rect("label"), (Rect{600, 400, 50, 50}));
    // hitTest uses the layout that rect() has just made. (620, 420) is inside the moved button,
    // while (150, 90), inside it before the move, must now find none.
    ui::Hit hit = frontend_->canvas().hitTest(620, 420);
    ASSERT_NE(hit.button, nullptr);
    EXPECT_EQ(&hit.button->object(), &obj("btnA"));
    EXPECT_EQ(frontend_->canvas().hitTest(150, 90).button, nullptr);
}

}  // namespace
}  // namespace tt::test
