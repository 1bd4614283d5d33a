// Canvas geometry: the 1280 x 720 canvas (y down), rectangles on it, and the
// nine anchors an element can be pinned to inside its parent.
#pragma once

#include <string_view>

#include "platform/Math.hpp"

namespace tt::ui {

inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    Vec2 centre() const { return {x + w / 2, y + h / 2}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr Rect kCanvas{0, 0, kCanvasWidth, kCanvasHeight};

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// "top-left", "top", ..., "center", ..., "bottom-right".
bool parseAnchor(std::string_view name, Anchor& out);

// The element's anchor point and its own matching point coincide (a
// bottom-right element's bottom-right corner sits on its parent's), then the
// offset moves it, x right and y down.
Rect place(const Rect& parent, Anchor anchor, Vec2 offset, Vec2 size);

}  // namespace tt::ui
