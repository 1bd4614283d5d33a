/*
 * Sizes the canvas at the wanted scale, shrinks it with its aspect ratio kept if it would not fit
 * the usable area inside the window borders, and centres the result.
 */
#include "engine/window/WindowFit.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/Anchors.hpp"

namespace tt {

ScreenRect fitWindow(float scale, const ScreenRect& usable, const WindowBorders& borders) {
    const double cw = ui::kCanvasWidth, ch = ui::kCanvasHeight;
    const double roomW = usable.w - borders.left - borders.right;
    const double roomH = usable.h - borders.top - borders.bottom;
    double s = std::max(0.0, static_cast<double>(scale));
    // Truncated like the sizes, so a canvas that fits exactly keeps its scale.
    if (cw * s > roomW || ch * s > roomH) s = std::max(0.0, std::min(roomW / cw, roomH / ch));
    // The 1e-6 stops a product just below a whole number from losing a pixel; the size never drops
    // below 1.
    const int w = std::max(1, static_cast<int>(cw * s + 1e-6));
    const int h = std::max(1, static_cast<int>(ch * s + 1e-6));
    const int outerW = w + borders.left + borders.right, outerH = h + borders.top + borders.bottom;
    // Centres the bordered window, then steps inside the left and top borders.
    return {usable.x + (usable.w - outerW) / 2 + borders.left, usable.y + (usable.h - outerH) / 2 + borders.top, w, h};
}

}  // namespace tt
