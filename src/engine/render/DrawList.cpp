#include "engine/render/DrawList.hpp"

#include <SDL.h>

namespace tt {

bool DrawCmd::sameAs(const DrawCmd& o) const {
    if (kind != o.kind || !(color == o.color) || !(dst == o.dst)) return false;
    switch (kind) {
        case Kind::Fill: return true;
        case Kind::Copy:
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

void DrawList::execute(SDL_Renderer* r) const {
    std::vector<SDL_FPoint> strip;
    for (const DrawCmd& d : cmds_) {
        const SDL_FRect dst{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
        switch (d.kind) {
            case DrawCmd::Kind::Fill:
                // An opaque fill needs no blending, which is some 40 times
                // slower in the software renderer.
                SDL_SetRenderDrawBlendMode(r, d.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, d.color.r, d.color.g, d.color.b, d.color.a);
                SDL_RenderFillRectF(r, &dst);
                break;
            case DrawCmd::Kind::Copy: {
                SDL_SetTextureColorMod(d.tex, d.color.r, d.color.g, d.color.b);
                SDL_SetTextureAlphaMod(d.tex, d.color.a);
                SDL_SetTextureBlendMode(d.tex, d.opaque && d.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                const SDL_Rect src{d.src.x, d.src.y, d.src.w, d.src.h};
                // The plain copy is much faster in the software renderer.
                if (d.angle == 0 && d.flip == kFlipNone) {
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
