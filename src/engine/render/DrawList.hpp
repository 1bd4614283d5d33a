// One frame as a list of drawing commands in canvas pixels. Building it is
// cheap; comparing it with the last frame's lets an unchanged screen skip
// drawing and presenting altogether.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/PixelGrid.hpp"
#include "engine/ui/Anchors.hpp"
#include "platform/Presentation.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace tt {

// Part of a texture, in its pixels.
struct TexRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const TexRect&, const TexRect&) = default;
};

enum Flip : uint8_t { kFlipNone = 0, kFlipHorizontal = 1, kFlipVertical = 2 };

struct DrawCmd {
    enum class Kind : uint8_t { Fill, Copy, Lines };
    Kind kind = Kind::Fill;
    uint8_t flip = kFlipNone;
    bool hasSrc = false;
    bool opaque = false;  // the texture has no transparent pixel
    Color color;
    uint64_t texId = 0;
    SDL_Texture* tex = nullptr;
    TexRect src;
    ui::Rect dst;
    float angle = 0;  // degrees, clockwise on the canvas, about `centre`
    Vec2 centre;      // from dst's top-left
    uint32_t first = 0, count = 0;  // points of a line strip

    bool sameAs(const DrawCmd& o) const;
};

class DrawList {
public:
    void clear() {
        cmds_.clear();
        points_.clear();
    }
    void fill(const ui::Rect& r, Color c);
    void copy(SDL_Texture* tex, uint64_t texId, const TexRect* src, const ui::Rect& dst, Color c, bool opaque = false,
              float angle = 0, Vec2 centre = {}, uint8_t flip = kFlipNone);
    // A line strip; `closed` joins the last point to the first.
    void lines(const Vec2* pts, size_t n, Color c, bool closed);

    const std::vector<DrawCmd>& cmds() const { return cmds_; }
    bool sameAs(const DrawList& o) const;
    // The canvas area a command may touch, a little generous for smooth edges.
    ui::Rect bounds(const DrawCmd& d) const;
    // A few canvas areas outside which this frame looks like `before`; false
    // when redrawing the whole canvas is as cheap (or the lists do not line up).
    bool changedAreas(const DrawList& before, std::vector<ui::Rect>& areas) const;

    // Draws every command, or with `clip` only within it. With a `grid`,
    // fills and copies land on its rounded edges; `software` says SDL's
    // software renderer draws, which cuts rectangles to pixels its own way.
    void execute(SDL_Renderer* r, const ui::Rect* clip = nullptr, const PixelGrid* grid = nullptr,
                 bool software = false) const;

private:
    std::vector<DrawCmd> cmds_;
    std::vector<Vec2> points_;
};

}  // namespace tt
