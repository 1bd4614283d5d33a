/*
 * Maps anchor names to enum values and places a box inside its parent, both from one table of
 * fractions.
 */
#include "engine/ui/Anchors.hpp"

namespace tt::ui {
namespace {

struct Named {
    std::string_view name;
    Anchor anchor;
    float fx, fy;
};

// place() indexes this table by enum value, so rows must keep Anchor's order.
constexpr Named kAnchors[] = {
    {"top-left", Anchor::TopLeft, 0, 0},       {"top", Anchor::Top, 0.5f, 0},
    {"top-right", Anchor::TopRight, 1, 0},     {"left", Anchor::Left, 0, 0.5f},
    {"center", Anchor::Center, 0.5f, 0.5f},    {"right", Anchor::Right, 1, 0.5f},
    {"bottom-left", Anchor::BottomLeft, 0, 1}, {"bottom", Anchor::Bottom, 0.5f, 1},
    {"bottom-right", Anchor::BottomRight, 1, 1},
};

}  // namespace

bool parseAnchor(std::string_view name, Anchor& out) {
    for (auto& a : kAnchors)
        if (a.name == name) {
            out = a.anchor;
            return true;
        }
    return false;
}

// A 200 x 50 box at bottom-right of the canvas, offset (-20, -10), lands at x = 1280 - 200 - 20 =
// 1060, y = 660.
Rect place(const Rect& parent, Anchor anchor, Vec2 offset, Vec2 size) {
    const Named& a = kAnchors[static_cast<int>(anchor)];
    return {parent.x + a.fx * (parent.w - size.x) + offset.x, parent.y + a.fy * (parent.h - size.y) + offset.y,
            size.x, size.y};
}

}  // namespace tt::ui
