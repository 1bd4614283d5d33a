/*
 * Draws the state of an AdNetwork on an SDL renderer: the loaded, visible banners first, then over
 * them the full-screen overlay if one is open. draw() only reads the network, gets its pictures
 * through texture(), a cache tied to one renderer, and falls back to flat fills and text where a
 * picture is missing. Words take one of two routes: a built-in pixel font made of filled
 * rectangles, or the glyph cache lent to draw() for the length of that call, which is the route
 * Korean text needs.
 */
#include "engine/ads/AdPainter.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <string_view>

#include "engine/ads/AdNetwork.hpp"
#include "engine/ui/GlyphCache.hpp"

namespace tt {
namespace {

// A 5 x 7 pixel font for the few words the overlay writes, so the adverts
// need no font file.
struct Glyph {
    char c;
    // Seven strings of exactly five characters, '#' for a lit dot; drawText indexes them without
    // checking their length.
    const char* rows[7];
};
// Capitals without J, Q, X and Z, plus the digits. A word using anything else is left with gaps by
// drawLabel, while drawWords sends it to the glyph cache.
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
};

const Glyph* glyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

// Each character takes six dots, five lit columns and a gap, and the last gap is dropped: "AD" at
// px 4 is (2 * 6 - 1) * 4 = 44 wide.
float textWidth(std::string_view text, float px) { return text.empty() ? 0 : (text.size() * 6 - 1) * px; }

void drawText(SDL_Renderer* r, std::string_view text, float x, float y, float px, SDL_Color c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    for (char ch : text) {
        if (const Glyph* g = glyph(ch))
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[row][col] == '#') {
                        SDL_FRect dot{x + col * px, y + row * px, px, px};
                        SDL_RenderFillRectF(r, &dot);
                    }
        // Unknown characters and spaces advance too, which keeps the drawn text in step with
        // textWidth().
        x += 6 * px;
    }
}

// Centred in a rectangle.
void drawLabel(SDL_Renderer* r, std::string_view text, const CanvasRect& box, float px, SDL_Color c) {
    drawText(r, text, box.x + (box.w - textWidth(text, px)) / 2, box.y + (box.h - 7 * px) / 2, px, c);
}

void fill(SDL_Renderer* r, const CanvasRect& box, SDL_Color c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_FRect f{box.x, box.y, box.w, box.h};
    SDL_RenderFillRectF(r, &f);
}

// The four strips overlap at the corners, so a translucent colour would show darker there; the
// callers here pass opaque ones.
void frame(SDL_Renderer* r, const CanvasRect& box, float t, SDL_Color c) {
    fill(r, {box.x, box.y, box.w, t}, c);
    fill(r, {box.x, box.y + box.h - t, box.w, t}, c);
    fill(r, {box.x, box.y, t, box.h}, c);
    fill(r, {box.x + box.w - t, box.y, t, box.h}, c);
}

// A thick X from square dots along both diagonals.
void drawCross(SDL_Renderer* r, const CanvasRect& box, float t, SDL_Color c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    // One dot per pixel of width, so dots of size t overlap into a solid stroke. The box must be
    // at least one pixel wide, because steps is the divisor below. Dots are centred on the
    // diagonals and so reach t / 2 past the box.
    const int steps = static_cast<int>(box.w);
    for (int i = 0; i <= steps; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(steps);
        SDL_FRect a{box.x + f * box.w - t / 2, box.y + f * box.h - t / 2, t, t};
        SDL_FRect b{box.x + (1 - f) * box.w - t / 2, box.y + f * box.h - t / 2, t, t};
        SDL_RenderFillRectF(r, &a);
        SDL_RenderFillRectF(r, &b);
    }
}

constexpr SDL_Color kInk{22, 26, 48, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kGold{255, 210, 63, 255};
constexpr SDL_Color kGrey{150, 156, 176, 255};
constexpr SDL_Color kSky{96, 178, 236, 255};

// Rounds up, so 2.3 shows as 3 and the last second reads 1 until it has run out. The tiny
// subtraction keeps a value like 2.0000000001, left by repeated subtraction, from showing as 3.
std::string seconds(double s) { return std::to_string(static_cast<int>(std::ceil(s - 1e-9))); }

// Copies the middle of a picture that has the box's proportions.
void drawCover(SDL_Renderer* r, SDL_Texture* tex, const CanvasRect& box) {
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    SDL_Rect src{0, 0, w, h};
    const float want = box.w / box.h;
    // A picture wider than the box loses its sides, otherwise its top and bottom. A 600 x 500
    // picture in a box of 6.4 to 1 keeps 600 / 6.4 = 93 rows, starting at row 203.
    if (static_cast<float>(w) / static_cast<float>(h) > want) {
        src.w = static_cast<int>(static_cast<float>(h) * want);
        src.x = (w - src.w) / 2;
    } else {
        src.h = static_cast<int>(static_cast<float>(w) / want);
        src.y = (h - src.h) / 2;
    }
    SDL_FRect dst{box.x, box.y, box.w, box.h};
    SDL_RenderCopyF(r, tex, &src, &dst);
}

// Tests byte by byte: the UTF-8 bytes of Korean text match no glyph, so such text is reported as
// not covered.
bool pixelFontCovers(std::string_view text) {
    for (char c : text)
        if (c != ' ' && !glyph(c)) return false;
    return true;
}

}  // namespace

std::string AdPainter::countdownLine(const AdNetwork::OverlayState& o, bool korean) {
    switch (o.kind) {
        case AdNetwork::OverlayKind::Rewarded:
            if (o.rewardEarned) return korean ? "보상 획득" : "REWARD EARNED";
            return (korean ? "보상까지 " : "REWARD IN ") + seconds(o.secondsLeft);
        case AdNetwork::OverlayKind::Interstitial: return badgeText(korean);
        case AdNetwork::OverlayKind::BannerLanding: break;
    }
    // A banner's landing page has no line, and draw() leaves out the strip when this is empty.
    return {};
}

std::string AdPainter::badgeText(bool korean) { return korean ? "광고" : "AD"; }
std::string AdPainter::playNowText(bool korean) { return korean ? "지금 플레이" : "PLAY NOW"; }
std::string AdPainter::playText(bool korean) { return korean ? "플레이" : "PLAY"; }

// Where the house art leaves its play button blank: on the 600 x 500 card and,
// in units of the banner's height over 90, from a banner's right edge.
CanvasRect AdPainter::cardPlayButton(const CanvasRect& area) {
    // Both axes scale separately, matching the way draw() stretches the whole card over the area.
    // On an area of 720 x 600 the button starts 180 across and is 360 wide.
    const float sx = area.w / 600, sy = area.h / 500;
    return {area.x + 150 * sx, area.y + 396 * sy, 300 * sx, 84 * sy};
}

CanvasRect AdPainter::bannerPlayButton(const CanvasRect& banner) {
    // Measured from the right edge, so banners of different widths share one layout. At a height
    // of 45, s is 0.5: the button starts 80 from the right edge, is 75 wide and leaves 5 free.
    const float s = banner.h / 90;
    return {banner.x + banner.w - 160 * s, banner.y + 14 * s, 150 * s, 58 * s};
}

// px sizes the pixel font and fontSize the glyph cache's font; only one of them counts in a given
// call.
void AdPainter::drawWords(SDL_Renderer* r, const std::string& text, const CanvasRect& box, float px, int fontSize,
                          SDL_Color colour) {
    if (pixelFontCovers(text)) {
        drawLabel(r, text, box, px, colour);
        return;
    }
    drawFontWords(r, text, box, fontSize, colour);
}

bool AdPainter::drawFontWords(SDL_Renderer* r, const std::string& text, const CanvasRect& box, int fontSize,
                              SDL_Color colour) {
    // Returns false before anything is drawn when there is no cache or no label, which lets
    // drawButtonWords use its first call as a test.
    const ui::TextTexture* t = glyphs_ ? glyphs_->label(text, fontSize) : nullptr;
    if (!t) return false;
    // The cache's textures are white and shared: tinted for this copy only.
    SDL_SetTextureColorMod(t->tex, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(t->tex, colour.a);
    const float w = static_cast<float>(t->w), h = static_cast<float>(t->h);
    // Whole-pixel positions keep the text from being blurred by resampling.
    SDL_FRect dst{std::round(box.x + (box.w - w) / 2), std::round(box.y + (box.h - h) / 2), w, h};
    SDL_RenderCopyF(r, t->tex, nullptr, &dst);
    // Put back to white and opaque, or the next user of the shared texture would inherit this
    // tint.
    SDL_SetTextureColorMod(t->tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(t->tex, 255);
    return true;
}

void AdPainter::drawButtonWords(SDL_Renderer* r, const std::string& text, const CanvasRect& box, float px,
                                int fontSize) {
    // The game's own font in both languages where it is at hand, so the
    // two read alike; the pixel font otherwise.
    const CanvasRect shadow{box.x + 2, box.y + 3, box.w, box.h};
    // The shadow goes first so that the white words land on top of it. If it cannot be drawn
    // nothing has been painted yet, and the fallback starts on a clean button.
    if (drawFontWords(r, text, shadow, fontSize, SDL_Color{kInk.r, kInk.g, kInk.b, 150})) {
        drawFontWords(r, text, box, fontSize, kWhite);
        return;
    }
    drawWords(r, text, box, px, fontSize, kWhite);
}

AdPainter::AdPainter(std::filesystem::path artDir) : artDir_(std::move(artDir)) {}

AdPainter::~AdPainter() { release(); }

// Has to run while the renderer still exists, since SDL frees a renderer's textures along with it.
void AdPainter::release() {
    for (auto& [name, tex] : textures_)
        if (tex) SDL_DestroyTexture(tex);
    textures_.clear();
    renderer_ = nullptr;
}

SDL_Texture* AdPainter::texture(SDL_Renderer* renderer, const std::string& name) {
    // Textures belong to the renderer that made them, so a different renderer empties the cache.
    if (renderer != renderer_) {
        release();
        renderer_ = renderer;
    }
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    std::filesystem::path file = artDir_ / (name + ".png");
    SDL_Texture* tex = std::filesystem::exists(file) ? IMG_LoadTexture(renderer, file.c_str()) : nullptr;
    // A null is stored as well, so a missing or unreadable picture is looked for once and not on
    // every frame. Art added later is picked up only after release().
    textures_[name] = tex;
    return tex;
}

void AdPainter::draw(SDL_Renderer* r, const AdNetwork& ads, ui::GlyphCache* glyphs, bool korean) {
    if (!r) return;
    glyphs_ = glyphs;
    SDL_BlendMode oldBlend;
    SDL_GetRenderDrawBlendMode(r, &oldBlend);
    // The translucent fills below need blending. The caller's mode is restored at the end, so an
    // early return added between the two must restore it too.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

    for (const AdNetwork::BannerState& b : ads.banners()) {
        if (!b.drawn()) continue;
        SDL_Texture* art = texture(r, "ui/banner_" + std::to_string(b.size.width) + "x" +
                                          std::to_string(b.size.height));
        if (art) {
            drawCover(r, art, b.rect);
            const CanvasRect button = bannerPlayButton(b.rect);
            // For a banner 75 high the button is about 48 high, giving pixel-font dots of about 4
            // or a font size of 22.
            drawButtonWords(r, playText(korean), button, button.h / 12, static_cast<int>(button.h * 0.46f));
        } else if ((art = texture(r, "ui/ad_house"))) {
            // Cropped to the banner's shape its button is cut off: no word for it.
            drawCover(r, art, b.rect);
        } else {
            fill(r, b.rect, kSky);
            // Seven rows of h / 14 fill half the banner's height.
            drawLabel(r, "TRAP TRAIL", b.rect, b.rect.h / 14, kGold);
        }
        frame(r, b.rect, 2, kInk);
        // At px 2 "AD" measures 22 x 14, which leaves a narrow margin inside 26 x 16; the Korean
        // word comes from the larger font and gets a bigger badge.
        CanvasRect badge{b.rect.x + 4, b.rect.y + 4, korean ? 36.0f : 26.0f, korean ? 20.0f : 16.0f};
        fill(r, badge, kGold);
        drawWords(r, badgeText(korean), badge, 2, 14, kInk);
    }

    if (auto o = ads.overlay()) {
        fill(r, {0, 0, AdNetwork::kCanvasWidth, AdNetwork::kCanvasHeight}, SDL_Color{10, 12, 28, 235});
        const CanvasRect area = AdNetwork::adAreaRect();
        if (SDL_Texture* art = texture(r, "ui/ad_house")) {
            SDL_FRect dst{area.x, area.y, area.w, area.h};
            // Stretched whole and not cropped by drawCover, because cardPlayButton() places the
            // button by its fractions of the full card.
            SDL_RenderCopyF(r, art, nullptr, &dst);
            const CanvasRect button = cardPlayButton(area);
            drawButtonWords(r, playNowText(korean), button, button.h / 14, static_cast<int>(button.h * 0.42f));
        } else {
            fill(r, area, kSky);
            drawLabel(r, "TRAP TRAIL", {area.x, area.y, area.w, area.h * 0.6f}, 12, kGold);
            drawWords(r, playNowText(korean), {area.x, area.y + area.h * 0.6f, area.w, area.h * 0.3f}, 8, 56,
                      kWhite);
        }

        const CanvasRect count = AdNetwork::countdownRect();
        const std::string line = countdownLine(*o, korean);
        if (!line.empty()) {
            fill(r, count, SDL_Color{0, 0, 0, 160});
            // The size is in bytes and matters only for the pixel font: "REWARD IN 5" has 11 and
            // takes the small dots, "AD" the large ones.
            drawWords(r, line, count, line.size() > 10 ? 2.5f : 4, 30, o->rewardEarned ? kGold : kWhite);
        }

        const CanvasRect close = AdNetwork::closeButtonRect();
        fill(r, close, SDL_Color{0, 0, 0, 170});
        frame(r, close, 3, o->closeEnabled ? kWhite : kGrey);
        // Until closing is allowed the button shows the seconds left in place of the cross, which
        // is where an interstitial's countdown appears, as its strip only carries the badge text.
        if (o->closeEnabled)
            drawCross(r, {close.x + 24, close.y + 24, close.w - 48, close.h - 48}, 6, kWhite);
        else
            drawLabel(r, seconds(o->secondsLeft), close, 6, kGrey);
    }

    SDL_SetRenderDrawBlendMode(r, oldBlend);
    // The cache is borrowed from the caller, so the pointer is not kept beyond this call.
    glyphs_ = nullptr;
}

}  // namespace tt
