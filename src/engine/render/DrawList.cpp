/*
 * Records fills, texture copies and line strips as plain commands, then replays them on an SDL
 * renderer in the order they were added. Keeping a frame as data lets it be compared with an
 * earlier one: sameAs tells whether two lists match, and changedAreas works out which rectangles
 * of the canvas differ. Such a rectangle can be given to execute, which then skips commands that
 * do not reach it. Line points sit in one shared array, and each line command holds its first
 * index and count.
 */
#include "engine/render/DrawList.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace tt {

bool DrawCmd::sameAs(const DrawCmd& o) const {
    if (kind != o.kind || !(color == o.color) || !(dst == o.dst)) return false;
    switch (kind) {
        case Kind::Fill: return true;
        case Kind::Copy:
            // Textures are told apart by texId and not by pointer, since an address can be used
            // again by a later texture.
            return texId == o.texId && flip == o.flip && hasSrc == o.hasSrc && (!hasSrc || src == o.src) &&
                   angle == o.angle && centre == o.centre;
        case Kind::Lines: return count == o.count;  // the points are compared by the list
    }
    return false;
}

void DrawList::fill(const ui::Rect& r, Color c) {
    DrawCmd d;
    d.kind = DrawCmd::Kind::Fill;
    d.dst = r;
    d.color = c;
    cmds_.push_back(d);
}

void DrawList::copy(SDL_Texture* tex, uint64_t texId, const TexRect* src, const ui::Rect& dst, Color c, bool opaque,
                    float angle, Vec2 centre, uint8_t flip) {
    // Without a texture nothing is recorded, so the list is one command shorter.
    if (!tex) return;
    DrawCmd d;
    d.kind = DrawCmd::Kind::Copy;
    d.tex = tex;
    d.texId = texId;
    if (src) {
        d.hasSrc = true;
        d.src = *src;
    }
    d.dst = dst;
    d.color = c;
    d.angle = angle;
    d.centre = centre;
    d.flip = flip;
    d.opaque = opaque;
    cmds_.push_back(d);
}

void DrawList::lines(const Vec2* pts, size_t n, Color c, bool closed) {
    if (n < 2) return;
    DrawCmd d;
    d.kind = DrawCmd::Kind::Lines;
    d.color = c;
    // An index and not a pointer, because points_ may move its storage as it grows. A closed
    // triangle stores 4 points, the first one again at the end.
    d.first = static_cast<uint32_t>(points_.size());
    points_.insert(points_.end(), pts, pts + n);
    if (closed) points_.push_back(pts[0]);
    d.count = static_cast<uint32_t>(points_.size()) - d.first;
    cmds_.push_back(d);
}

bool DrawList::sameAs(const DrawList& o) const {
    if (cmds_.size() != o.cmds_.size() || points_.size() != o.points_.size()) return false;
    for (size_t i = 0; i < cmds_.size(); ++i)
        if (!cmds_[i].sameAs(o.cmds_[i])) return false;
    for (size_t i = 0; i < points_.size(); ++i)
        if (!(points_[i] == o.points_[i])) return false;
    return true;
}

namespace {

constexpr float kEdge = 2;             // smoothing and rounding reach past a rectangle
constexpr size_t kMostAreas = 6;       // more are merged into one
constexpr float kWorthIt = 0.6f;       // of the canvas; beyond it all is redrawn

ui::Rect unite(const ui::Rect& a, const ui::Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlap(const ui::Rect& a, const ui::Rect& b) {
    // The comparisons are strict: rectangles that only share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Within the canvas, on whole pixels.
ui::Rect clampToCanvas(const ui::Rect& r) {
    // Rounding goes outwards: x 10.4 with width 5.2 becomes 10 to 16. A rectangle off the canvas
    // comes out with zero width or height.
    const float x0 = std::max(0.0f, std::floor(r.x)), y0 = std::max(0.0f, std::floor(r.y));
    const float x1 = std::min(ui::kCanvasWidth, std::ceil(r.x + r.w));
    const float y1 = std::min(ui::kCanvasHeight, std::ceil(r.y + r.h));
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

ui::Rect DrawList::bounds(const DrawCmd& d) const {
    ui::Rect r = d.dst;
    if (d.kind == DrawCmd::Kind::Lines) {
        if (d.count == 0) return {};
        float x0 = points_[d.first].x, x1 = x0, y0 = points_[d.first].y, y1 = y0;
        for (uint32_t i = 1; i < d.count; ++i) {
            const Vec2 p = points_[d.first + i];
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        r = {x0, y0, x1 - x0, y1 - y0};
    } else if (d.kind == DrawCmd::Kind::Copy && d.angle != 0) {
        // Wherever it is turned to: the circle its corners sweep about the pivot.
        const Vec2 pivot{d.dst.x + d.centre.x, d.dst.y + d.centre.y};
        float reach = 0;
        // A 30 x 40 image turned about its middle has a reach of 25, which gives a 50 x 50 square;
        // the edge added below makes it 54 x 54.
        for (Vec2 k : {Vec2{d.dst.x, d.dst.y}, Vec2{d.dst.x + d.dst.w, d.dst.y}, Vec2{d.dst.x, d.dst.y + d.dst.h},
                       Vec2{d.dst.x + d.dst.w, d.dst.y + d.dst.h}})
            reach = std::max(reach, std::hypot(k.x - pivot.x, k.y - pivot.y));
        r = {pivot.x - reach, pivot.y - reach, 2 * reach, 2 * reach};
    }
    return {r.x - kEdge, r.y - kEdge, r.w + 2 * kEdge, r.h + 2 * kEdge};
}

bool DrawList::changedAreas(const DrawList& before, std::vector<ui::Rect>& areas) const {
    areas.clear();
    // Commands are paired by position, so lists of different lengths cannot be matched up; false
    // stands for redrawing everything.
    if (cmds_.size() != before.cmds_.size()) return false;
    auto add = [&](ui::Rect r) {
        r = clampToCanvas(r);
        if (r.w <= 0 || r.h <= 0) return;
        // Overlapping areas become one, and so on until none overlap.
        for (bool merged = true; merged;) {
            // A merged area is larger and may now touch one already passed, so the scan starts
            // over. Each further round has removed an area, so the loop ends.
            merged = false;
            for (size_t i = 0; i < areas.size(); ++i)
                if (overlap(areas[i], r)) {
                    r = unite(areas[i], r);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
                    merged = true;
                    break;
                }
        }
        areas.push_back(r);
    };
    for (size_t i = 0; i < cmds_.size(); ++i) {
        const DrawCmd& now = cmds_[i];
        const DrawCmd& then = before.cmds_[i];
        bool same = now.sameAs(then);
        // sameAs has found the counts equal, so reading now.count points from the other list stays
        // inside its strip.
        if (same && now.kind == DrawCmd::Kind::Lines)
            same = std::equal(points_.begin() + now.first, points_.begin() + now.first + now.count,
                              before.points_.begin() + then.first);
        if (same) continue;
        // Both places need redrawing: where the command draws now, and where it drew before.
        add(bounds(now));
        add(before.bounds(then));
    }
    if (areas.size() > kMostAreas) {
        ui::Rect all = areas.front();
        for (const ui::Rect& a : areas) all = unite(all, a);
        areas.assign(1, all);
    }
    float area = 0;
    for (const ui::Rect& a : areas) area += a.w * a.h;
    // The limit is 0.6 * 1280 * 720 = 552960 square pixels. With no change the sum is 0, and the
    // result is true with no areas.
    return area <= kWorthIt * ui::kCanvasWidth * ui::kCanvasHeight;
}

void DrawList::execute(SDL_Renderer* r, const ui::Rect* clip, const PixelGrid* grid, bool software) const {
    std::vector<SDL_FPoint> strip;
    for (const DrawCmd& d : cmds_) {
        // The clip only selects commands here; it is not set on the renderer, so a command that
        // reaches into it is drawn in full.
        if (clip && !overlap(bounds(d), *clip)) continue;
        SDL_FRect dst{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
        const bool upright = d.angle == 0 && d.flip == kFlipNone;
        if (grid && d.kind != DrawCmd::Kind::Lines) {
            const PixelRect p = grid->snap(d.dst);
            // Inside this block r is the rectangle and hides the renderer of the same name.
            const ui::Rect r = upright || !software ? grid->unsnap(p, software) : grid->unsnapTurned(p);
            dst = {r.x, r.y, r.w, r.h};
        }
        switch (d.kind) {
            case DrawCmd::Kind::Fill:
                // An opaque fill needs no blending, which is some 40 times
                // slower in the software renderer.
                SDL_SetRenderDrawBlendMode(r, d.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, d.color.r, d.color.g, d.color.b, d.color.a);
                SDL_RenderFillRectF(r, &dst);
                break;
            case DrawCmd::Kind::Copy: {
                // Colour, alpha and blend mode stay with the texture after a draw, so each copy
                // sets all three; otherwise it would inherit those of an earlier command.
                SDL_SetTextureColorMod(d.tex, d.color.r, d.color.g, d.color.b);
                SDL_SetTextureAlphaMod(d.tex, d.color.a);
                SDL_SetTextureBlendMode(d.tex, d.opaque && d.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                const SDL_Rect src{d.src.x, d.src.y, d.src.w, d.src.h};
                // The plain copy is much faster in the software renderer.
                if (upright) {
                    SDL_RenderCopyF(r, d.tex, d.hasSrc ? &src : nullptr, &dst);
                } else {
                    const SDL_FPoint centre{d.centre.x, d.centre.y};
                    SDL_RenderCopyExF(r, d.tex, d.hasSrc ? &src : nullptr, &dst, d.angle, &centre,
                                      static_cast<SDL_RendererFlip>(d.flip));
                }
                break;
            }
            case DrawCmd::Kind::Lines:
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                strip.clear();
                for (uint32_t i = 0; i < d.count; ++i) strip.push_back({points_[d.first + i].x, points_[d.first + i].y});
                SDL_SetRenderDrawColor(r, d.color.r, d.color.g, d.color.b, d.color.a);
                SDL_RenderDrawLinesF(r, strip.data(), static_cast<int>(strip.size()));
                break;
        }
    }
}

}  // namespace tt
