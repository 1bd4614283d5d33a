// Where canvas pixels land in the window. The canvas is letterboxed at a
// scale that is rarely whole (0.8 in a 1024x768 window): a rectangle placed
// at x * scale and sized w * scale, each rounded on its own, leaves a pixel
// gap or overlap between neighbours now and then. Every edge is rounded
// where it lands instead, so rectangles that share an edge on the canvas
// share it in the window.
#pragma once

#include <cmath>
#include <utility>

#include "engine/ui/Anchors.hpp"

namespace tt {

// Whole window pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
    long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelGrid {
    float scale = 1;   // window pixels per canvas pixel
    long offsetX = 0;  // window pixel of the canvas's left edge
    long offsetY = 0;  // ... and of its top edge

    long column(float canvasX) const { return offsetX + std::lround(static_cast<double>(canvasX) * scale); }
    long row(float canvasY) const { return offsetY + std::lround(static_cast<double>(canvasY) * scale); }
    PixelRect snap(const ui::Rect& r) const { return {column(r.x), row(r.y), column(r.x + r.w), row(r.y + r.h)}; }

    // The canvas rectangle to hand the renderer so that it fills exactly
    // `p`. SDL scales it and then cuts to whole pixels: the software
    // renderer truncates the place and the size apart (towards zero), a GL
    // one rasterises the corners. A quarter pixel away from zero keeps
    // truncation off the edge below; the software size gets it too, GL's
    // right edge must not.
    ui::Rect unsnap(const PixelRect& p, bool truncatesSize) const {
        constexpr double kNudge = 0.25;
        auto place = [&](long at, long offset) {
            const double d = static_cast<double>(at - offset);
            return static_cast<float>((d + (d < 0 ? -kNudge : kNudge)) / scale);
        };
        auto size = [&](long from, long to) {
            return static_cast<float>((static_cast<double>(to - from) + (truncatesSize ? kNudge : 0)) / scale);
        };
        return {place(p.x0, offsetX), place(p.y0, offsetY), size(p.x0, p.x1), size(p.y0, p.y1)};
    }

    // The same for a flipped or turned image in the software renderer,
    // which cuts the place (window offset included) and the size to whole
    // canvas pixels before it scales them, truncating again. Above 1x not
    // every window pixel is reachable that way: the image then reaches a
    // pixel further, so that it overlaps a neighbour rather than gaps.
    ui::Rect unsnapTurned(const PixelRect& p) const {
        constexpr double kNudge = 0.25, kEps = 1e-6;
        const double s = scale;
        // The last canvas pixel that does not scale past `at`.
        auto place = [&](long at, long offset) {
            const double n = std::floor(static_cast<double>(at + 1) / s - kEps);
            return std::pair{n, n - static_cast<double>(offset) + (n < 0 ? -kNudge : kNudge)};
        };
        // The fewest canvas pixels that scale to at least `pixels`.
        auto size = [&](double pixels) { return std::ceil(pixels / s - kEps) + kNudge; };
        const auto [nx, x] = place(p.x0, offsetX);
        const auto [ny, y] = place(p.y0, offsetY);
        const double left = std::trunc(nx * s), top = std::trunc(ny * s);
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(size(static_cast<double>(p.x1) - left)),
                static_cast<float>(size(static_cast<double>(p.y1) - top))};
    }
};

}  // namespace tt
