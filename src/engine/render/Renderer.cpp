/*
 * Turns a scene into a list of drawing commands and puts it on screen, redrawing only where the
 * frame differs from the last one drawn. build() fills list_ from back to front: background,
 * world, touch controls, user interface, debug outlines. It returns whether anything needs
 * drawing; draw() then runs the list, paints the adverts over it and keeps the list in drawn_ for
 * the next comparison. draw() uses what build() left in list_, adsKey_ and adNetwork_, so build()
 * has to come first.
 */
#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include <SDL.h>

#include "engine/Scene.hpp"
#include "engine/ads/AdNetwork.hpp"
#include "engine/ads/AdPainter.hpp"
#include "engine/render/ArtInfo.hpp"
#include "engine/render/SpritePart.hpp"
#include "engine/window/TouchControls.hpp"

namespace tt {
namespace {

constexpr float kPixelsPerUnit = 64;  // art pixels per world unit
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kSolidOutline{60, 255, 90, 255};
constexpr Color kTriggerOutline{255, 170, 0, 255};

// Multiplies the scales up the chain of parents, axis by axis and without regard to rotation: (2,
// 1) under a parent of (-1, 3) gives (-2, 3). The sign survives, and sprite() reads a negative
// axis as mirrored.
Vec2 worldScale(const Object& o) {
    Vec2 s = o.scale();
    for (const Object* p = o.parent(); p; p = p->parent()) s = {s.x * p->scale().x, s.y * p->scale().y};
    return s;
}

// Counter-clockwise where y points up: (1, 0) turned by 90 degrees becomes (0, 1). Zero degrees
// returns the vector exactly, with no rounding from the sine and cosine.
Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool offCanvas(const ui::Rect& r) {
    return r.x + r.w < 0 || r.y + r.h < 0 || r.x > ui::kCanvasWidth || r.y > ui::kCanvasHeight;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, ArtInfo& art, Log& log, std::vector<std::filesystem::path> fontDirs)
    : renderer_(renderer), art_(art), textures_(renderer, art, log), glyphs_(renderer, log, std::move(fontDirs)),
      ads_(std::make_unique<AdPainter>(art.dir())) {
    SDL_RendererInfo info;
    // If SDL cannot describe the renderer, `info` is not read and software_ stays false. execute()
    // needs the answer to choose how rectangles are fitted to window pixels.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software";
}

Renderer::~Renderer() {
    ads_->release();
    glyphs_.clear();
    textures_.clear();
}

void Renderer::resetTextures() {
    ads_->release();
    glyphs_.clear();
    textures_.clear();
    // Makes the next build() return true and the next draw() repaint everything, since drawn_
    // still describes a frame made with the old textures.
    drewOnce_ = false;
}

bool Renderer::build(Scene& scene, ui::Canvas& canvas, const FrameOverlays& overlays) {
    list_.clear();
    const Camera cam = sceneCamera(scene);
    background(scene, cam, overlays.viewStart);
    world(scene, cam);
    if (overlays.controls && overlays.controls->visible()) controls(*overlays.controls);
    userInterface(canvas.layout(scene));
    if (overlays.debug) debug(scene, cam, overlays);
    // Comes after the last text and label of the frame, those of debug() included.
    glyphs_.endFrame();

    adNetwork_ = overlays.ads;
    adsKorean_ = overlays.korean;
    // The adverts draw themselves. A full-screen one counts down: redraw
    // while it is up. Banners are still pictures: redraw when one comes,
    // goes or moves.
    bool overlayShown = false;
    // The key holds x, y, width and height of each drawn banner, then the language flag: one
    // banner at (0, 400) sized 320 by 50, in Korean, gives {0, 400, 320, 50, 1}. With no banner it
    // stays empty, so a change of language alone causes no redraw.
    adsKey_.clear();
    if (adNetwork_) {
        overlayShown = adNetwork_->overlay().has_value();
        for (auto& b : adNetwork_->banners())
            if (b.drawn()) adsKey_.insert(adsKey_.end(), {b.rect.x, b.rect.y, b.rect.w, b.rect.h});
        // A banner's badge is worded in the player's language.
        if (!adsKey_.empty()) adsKey_.push_back(adsKorean_ ? 1.0f : 0.0f);
    }
    // overlayShown_ still holds the previous build's value here, so the frame after a full-screen
    // advert closes is redrawn as well and wipes it off. It may be updated only afterwards.
    adsChanged_ = overlayShown || overlayShown_ || adsKey_ != drawnAdsKey_;
    overlayShown_ = overlayShown;
    return !drewOnce_ || adsChanged_ || !list_.sameAs(drawn_);
}

// With `partial` the pixels outside the changed areas are left as they are, so the caller may ask
// for it only if the target still holds the last frame drawn.
void Renderer::draw(bool partial) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // Where SDL puts the letterboxed canvas: the scale fills the window one
    // way and the other is centred on whole pixels. (The viewport SDL hands
    // back is in canvas pixels, rounded down: not precise enough.)
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Half of what the scaled canvas leaves free, rounded down: a canvas that scales to 576 rows
    // in a 768-row window starts at row 96. The result is not allowed to go below zero.
    auto margin = [sx](int out, float canvas) {
        return std::max(0L, (out - static_cast<long>(std::floor(canvas * sx))) / 2);
    };
    const PixelGrid grid{sx, margin(outW, ui::kCanvasWidth), margin(outH, ui::kCanvasHeight)};
    if (partial && drewOnce_ && !adsChanged_ && list_.changedAreas(drawn_, areas_)) {
        // Menus mostly stand still but for a cloud or two: redrawing only
        // around them is most of an idle menu's cost saved.
        for (const ui::Rect& a : areas_) {
            const SDL_Rect clip{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(a.w),
                                static_cast<int>(a.h)};
            SDL_RenderSetClipRect(renderer_, &clip);
            list_.execute(renderer_, &a, &grid, software_);
            // The commands just run have painted over any advert inside this clip, so the adverts
            // go on top again for each area.
            if (adNetwork_) ads_->draw(renderer_, *adNetwork_, &glyphs_, adsKorean_);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);  // the whole target: letterbox bars stay black
        list_.execute(renderer_, nullptr, &grid, software_);
        if (adNetwork_) ads_->draw(renderer_, *adNetwork_, &glyphs_, adsKorean_);
    }
    // Stored only when a frame is really drawn. After a skipped frame the next build() therefore
    // still compares with what is on screen.
    drawn_ = list_;
    drawnAdsKey_ = adsKey_;
    drewOnce_ = true;
}

void Renderer::background(Scene& scene, const Camera& cam, Vec2 viewStart) {
    const SceneSettings& s = scene.settings();
    list_.fill({0, 0, ui::kCanvasWidth, ui::kCanvasHeight}, s.background);
    // Far to near: the first layer stands still, the nearest follows the
    // camera at half its speed. Layers sit on the canvas bottom and repeat
    // sideways.
    const size_t n = s.parallax.size();
    const float ppu = cam.pixelsPerUnit();
    for (size_t i = 0; i < n; ++i) {
        const Texture& t = textures_.get(s.parallax[i]);
        // A width of zero would also keep the loop that repeats the layer sideways from ever
        // advancing.
        if (t.w <= 0 || t.h <= 0) continue;
        // Three layers get 0, 0.25 and 0.5. A lone layer gets 0, which also avoids dividing by n -
        // 1 = 0.
        const float factor = n > 1 ? 0.5f * static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        const float w = static_cast<float>(t.w), h = static_cast<float>(t.h);
        float shift = -(cam.centre.x * ppu * factor);
        // Brings the start into the range above -w up to 0, so the first copy covers the canvas's
        // left edge. With w = 512, a shift of -700 becomes -188 and copies start at -188, 324, 836
        // and so on; a shift of +100 becomes -412.
        shift = std::fmod(shift, w);
        if (shift > 0) shift -= w;
        // With the camera at viewStart's height the layer rests exactly on the canvas bottom; as
        // the camera rises, the layer sinks by its share of the movement.
        const float y = std::round(ui::kCanvasHeight - h + (cam.centre.y - viewStart.y) * ppu * factor);
        for (float x = std::round(shift); x < ui::kCanvasWidth; x += w) list_.copy(t.tex, t.id, nullptr, {x, y, w, h}, kWhite, t.opaque);
    }
}

// Puts tile layers (kind 0) and sprites (kind 1) into one list, so that a sprite can be drawn
// between two tile layers according to its sorting order.
void Renderer::world(Scene& scene, const Camera& cam) {
    items_.clear();
    auto& layers = scene.tiles();
    for (size_t i = 0; i < layers.size(); ++i) items_.push_back({layers[i].sortingOrder, 0, i, nullptr, i});
    for (auto& o : scene.objects()) {
        SpriteRenderer* s = o->sprite();
        if (!s || s->sprite().empty() || !o->activeInHierarchy()) continue;
        items_.push_back({s->sortingOrder(), 1, o->serial(), o.get(), 0});
    }
    // Equal orders: tile layers first, then sprites in creation order.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // std::sort does not keep equal items in place. The tie-breaks settle the order fully, so
        // an unchanged scene gives the same command list each frame and can be skipped.
        if (a.order != b.order) return a.order < b.order;
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.serial < b.serial;
    });
    for (const Item& it : items_) {
        if (it.kind == 0) tiles(scene, it.layer, cam);
        else sprite(*it.object, cam);
    }
}

void Renderer::tiles(Scene& scene, size_t index, const Camera& cam) {
    const TileLayer& layer = scene.tiles()[index];
    if (layer.rows.empty() || layer.tileSize <= 0) return;
    // One slot per possible character; the unsigned cast keeps a negative char from becoming a
    // negative index. Characters without a sprite stay null and are passed over. The pointers are
    // used after further get() calls, so the textures' addresses must not change in between.
    std::array<const Texture*, 256> legend{};
    for (auto& [ch, name] : layer.sprites)
        if (!name.empty()) legend[static_cast<unsigned char>(ch)] = &textures_.get(name);
    const float ts = layer.tileSize;
    // Visible cells, with a margin for images larger than their cell.
    const float x0 = cam.centre.x - cam.halfWidth(), x1 = cam.centre.x + cam.halfWidth();
    const float y0 = cam.centre.y - cam.halfHeight(), y1 = cam.centre.y + cam.halfHeight();
    const long c0 = static_cast<long>(std::floor((x0 - layer.origin.x) / ts)) - 3;
    const long c1 = static_cast<long>(std::ceil((x1 - layer.origin.x) / ts)) + 3;
    // Rows count downwards from the origin while world y grows upwards, so the first row comes
    // from the view's top edge, y1. With origin 10, cell size 1 and a view from 0 to 8, the rows
    // are max(0, 2 - 3) = 0 up to 10 + 3 = 13, or the last row if that comes sooner.
    const long r0 = std::max(0L, static_cast<long>(std::floor((layer.origin.y - y1) / ts)) - 3);
    const long r1 = std::min(static_cast<long>(layer.rows.size()) - 1,
                             static_cast<long>(std::ceil((layer.origin.y - y0) / ts)) + 3);
    for (long r = r0; r <= r1; ++r) {
        const std::string& row = layer.rows[static_cast<size_t>(r)];
        // Rows may differ in length, so the last column is limited for each one.
        const long cEnd = std::min(c1, static_cast<long>(row.size()) - 1);
        for (long c = std::max(0L, c0); c <= cEnd; ++c) {
            const Texture* t = legend[static_cast<unsigned char>(row[static_cast<size_t>(c)])];
            if (!t) continue;
            const Vec2 centre{layer.origin.x + static_cast<float>(c) * ts, layer.origin.y - static_cast<float>(r) * ts};
            // Rounded cell edges are shared by neighbours: no seams.
            const Vec2 tl = cam.toCanvas({centre.x - ts / 2, centre.y + ts / 2});
            const Vec2 br = cam.toCanvas({centre.x + ts / 2, centre.y - ts / 2});
            const float left = std::round(tl.x), right = std::round(br.x);
            const float top = std::round(tl.y), bottom = std::round(br.y);
            // The image keeps its own size (a 64-pixel image fills its cell),
            // centred across the cell and standing on its bottom.
            const float w = static_cast<float>(t->w) / kPixelsPerUnit * (right - left);
            const float h = static_cast<float>(t->h) / kPixelsPerUnit * (bottom - top);
            ui::Rect dst{std::round((left + right - w) / 2), bottom - std::round(h), std::round(w), std::round(h)};
            if (!offCanvas(dst)) list_.copy(t->tex, t->id, nullptr, dst, kWhite, t->opaque);
        }
    }
}

void Renderer::sprite(Object& o, const Camera& cam) {
    SpriteRenderer& s = *o.sprite();
    const Texture& t = textures_.get(s.sprite().name);
    const Vec2 scale = worldScale(o);
    Vec2 size{static_cast<float>(t.w) / kPixelsPerUnit, static_cast<float>(t.h) / kPixelsPerUnit};
    // A size set on the part replaces the one derived from the texture; the object's scale still
    // applies to it.
    if (auto* part = dynamic_cast<SpritePart*>(&s); part && part->size()) size = *part->size();
    const float ppu = cam.pixelsPerUnit();
    const float w = size.x * std::fabs(scale.x) * ppu, h = size.y * std::fabs(scale.y) * ppu;
    if (w <= 0 || h <= 0) return;
    // flipX and a negative scale each mirror the image, so together they cancel out.
    const bool flipH = s.flipX() != (scale.x < 0);
    const bool flipV = scale.y < 0;
    Vec2 pivot{0.5f, 0.5f};
    if (auto p = art_.pivot(s.sprite().name); p && !t.placeholder && t.w > 0 && t.h > 0)
        pivot = {p->x / static_cast<float>(t.w), p->y / static_cast<float>(t.h)};
    // The pivot is a fraction of the image from its top left, so mirroring moves it to the other
    // side: 0.25 becomes 0.75. Otherwise the mirrored image would jump sideways instead of turning
    // over in place.
    if (flipH) pivot.x = 1 - pivot.x;
    if (flipV) pivot.y = 1 - pivot.y;
    const Vec2 at = cam.toCanvas(o.position().xy());
    ui::Rect dst{at.x - pivot.x * w, at.y - pivot.y * h, w, h};
    const float angle = -o.rotation().z;  // counter-clockwise in the world is clockwise on screen
    const float reach = std::max(w, h);
    if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > ui::kCanvasWidth || at.y - reach > ui::kCanvasHeight)
        return;
    uint8_t flip = (flipH ? kFlipHorizontal : 0) | (flipV ? kFlipVertical : 0);
    // A turned image no longer fills its rectangle, so it is not passed as opaque. The last point
    // is the pivot in canvas pixels, which makes the image turn about the object's position.
    list_.copy(t.tex, t.id, nullptr, dst, s.color(), t.opaque && angle == 0, std::fmod(angle, 360.0f),
               {pivot.x * w, pivot.y * h}, flip);
}

void Renderer::controls(const TouchControls& c) {
    const auto& all = TouchControls::controls();
    for (int i = 0; i < TouchControls::kCount; ++i) {
        const auto& ctl = all[static_cast<size_t>(i)];
        const Texture& t = textures_.get(ctl.sprite);
        // A held control shrinks by 6 pixels on each side, keeping its centre, and is drawn more
        // solid; being held takes precedence over faint.
        const bool held = c.held(i);
        ui::Rect dst{ctl.drawn.x, ctl.drawn.y, ctl.drawn.w, ctl.drawn.h};
        if (held) dst = {dst.x + 6, dst.y + 6, dst.w - 12, dst.h - 12};
        const uint8_t alpha = held ? 220 : c.faint() ? 45 : 120;
        list_.copy(t.tex, t.id, nullptr, dst, Color{255, 255, 255, alpha});
    }
}

void Renderer::image(const std::string& sprite, const ui::Rect& r, Color c) {
    if (sprite.empty() || r.w <= 0 || r.h <= 0) return;
    const Texture& t = textures_.get(sprite);
    const int border = t.placeholder ? 0 : art_.border(sprite);
    const ui::Rect whole{r.x, r.y, r.w, r.h};
    // Without a border, or within half a pixel of the texture's own size, slicing would gain
    // nothing and a single copy does.
    if (border <= 0 || (std::fabs(r.w - static_cast<float>(t.w)) < 0.5f && std::fabs(r.h - static_cast<float>(t.h)) < 0.5f)) {
        list_.copy(t.tex, t.id, nullptr, whole, c, t.opaque);
        return;
    }
    // Nine slices: corners keep their size, edges and middle stretch.
    const int b = std::min({border, t.w / 2, t.h / 2});
    // Corners shrink when the target is too small for two of them. A border of 16 from a 64x64
    // texture, drawn at 200x20, gives bx = 16 and by = 10; the middle row then has no height and
    // is left out below.
    const float bx = std::min(static_cast<float>(b), r.w / 2), by = std::min(static_cast<float>(b), r.h / 2);
    const int sx[4] = {0, b, t.w - b, t.w};
    const int sy[4] = {0, b, t.h - b, t.h};
    const float dx[4] = {r.x, r.x + bx, r.x + r.w - bx, r.x + r.w};
    const float dy[4] = {r.y, r.y + by, r.y + r.h - by, r.y + r.h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            TexRect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            ui::Rect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) list_.copy(t.tex, t.id, &src, dst, c, t.opaque);
        }
}

void Renderer::text(ui::TextPart& t, const ui::Rect& r) {
    const ui::TextStyle& st = t.style();
    // A wrap width of 0 stands for no wrapping, so a wrapped text in a very narrow rectangle asks
    // for at least 1.
    ui::TextKey key{st.size, st.bold, st.wrap ? std::max(1, static_cast<int>(r.w)) : 0, st.align};
    const ui::TextTexture* tt = glyphs_.text(ui::textSlot(t), t.revision(), t.text(), key);
    if (!tt) return;
    const float w = static_cast<float>(tt->w), h = static_cast<float>(tt->h);
    float x = st.align == ui::Align::Left ? r.x : st.align == ui::Align::Right ? r.x + r.w - w : r.x + (r.w - w) / 2;
    // Text is centred vertically whatever its alignment, and one taller than the rectangle sticks
    // out equally above and below.
    float y = r.y + (r.h - h) / 2;
    list_.copy(tt->tex, tt->id, nullptr, {std::round(x), std::round(y), w, h}, st.color);
}

void Renderer::userInterface(const std::vector<ui::Node>& nodes) {
    // Nodes are drawn in the order given, later ones on top; within a node the image lies under
    // the button and the button under the text.
    for (const ui::Node& n : nodes) {
        if (n.image) image(n.image->sprite().name, n.rect, n.image->color());
        if (n.button) {
            const bool down = n.button->pressed();
            // A pressed button with a picture of its own is shown untinted; one without is
            // darkened instead, so that the press is still visible.
            const bool own = down && !n.button->pressedSprite().empty();
            Color tint = kWhite;
            if (!n.button->interactable()) tint = {150, 150, 150, 200};
            else if (down && !own) tint = {200, 200, 200, 255};
            image(own ? n.button->pressedSprite().name : n.button->normalSprite().name, n.rect, tint);
        }
        if (n.text) text(*n.text, n.rect);
    }
}

// x is the middle of the text if `centred`, otherwise its left edge; y is its top. The dark
// backing reaches 2 pixels further at the sides and 1 above and below.
void Renderer::label(const std::string& s, float x, float y, int size, bool centred) {
    const ui::TextTexture* t = glyphs_.label(s, size);
    if (!t) return;
    const float w = static_cast<float>(t->w), h = static_cast<float>(t->h);
    if (centred) x -= w / 2;
    list_.fill({std::round(x) - 2, std::round(y) - 1, w + 4, h + 2}, Color{0, 0, 0, 150});
    list_.copy(t->tex, t->id, nullptr, {std::round(x), std::round(y), w, h}, kWhite);
}

void Renderer::debug(Scene& scene, const Camera& cam, const FrameOverlays& overlays) {
    for (auto& o : scene.objects()) {
        if (o->colliders().empty() || !o->activeInHierarchy()) continue;
        const Vec2 pos = o->position().xy();
        const float rot = o->rotation().z;
        // Canvas y grows downwards, so the smallest value found is the highest outline point; the
        // name goes 20 pixels above it.
        float top = 1e9f;
        for (auto& c : o->colliders()) {
            const ColliderDef& d = c->def();
            const Color col = c->isTrigger() ? kTriggerOutline : kSolidOutline;
            std::array<Vec2, 24> pts{};
            size_t n = 0;
            if (d.shape == ShapeType::Box) {
                const Vec2 h{d.size.x / 2, d.size.y / 2};
                const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
                for (auto k : corners) {
                    // Offset and corner are turned together about the object's position, so the
                    // box swings round with the object.
                    Vec2 p = cam.toCanvas(pos + rotate(d.offset + k, rot));
                    pts[n++] = {p.x, p.y};
                }
            } else {
                for (size_t k = 0; k < pts.size(); ++k) {
                    // Any shape but a box is drawn as a ring of 24 points, 15 degrees apart. Only
                    // its offset needs turning, as a circle looks the same at every angle.
                    const float a = static_cast<float>(k) * 2 * 3.14159265f / static_cast<float>(pts.size());
                    Vec2 p = cam.toCanvas(pos + rotate(d.offset, rot) + Vec2{std::cos(a) * d.radius, std::sin(a) * d.radius});
                    pts[n++] = {p.x, p.y};
                }
            }
            list_.lines(pts.data(), n, col, true);
            for (size_t k = 0; k < n; ++k) top = std::min(top, pts[k].y);
        }
        const Vec2 centre = cam.toCanvas(pos);
        if (top < ui::kCanvasHeight && top > -20) label(o->name(), centre.x, top - 20, 14, true);
    }
    char buf[96];
    if (overlays.renderer)
        std::snprintf(buf, sizeof buf, "%.0f fps, %s renderer", static_cast<double>(overlays.fps), overlays.renderer);
    else std::snprintf(buf, sizeof buf, "%.0f fps", static_cast<double>(overlays.fps));
    label(buf, 8, 6, 18, false);
}

}  // namespace tt
