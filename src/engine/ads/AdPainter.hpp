// Draws the simulated network's banners and full-screen advert on top of
// everything else, in canvas coordinates (the renderer's logical size being
// the 1280 x 720 canvas).
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/ads/AdNetwork.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;

namespace tt {
namespace ui {
class GlyphCache;
}

class AdPainter {
public:
    // `artDir` is the game's art folder; the house art is ui/ad_house.png and
    // ui/banner_WxH.png. Missing art is drawn as flat panels.
    explicit AdPainter(std::filesystem::path artDir);
    ~AdPainter();
    AdPainter(const AdPainter&) = delete;
    AdPainter& operator=(const AdPainter&) = delete;

    // `korean`: the player reads Korean, whose texts come from `glyphs`
    // (the game's Hangul font); without it they are left out.
    void draw(SDL_Renderer* renderer, const AdNetwork& ads, ui::GlyphCache* glyphs = nullptr, bool korean = false);
    // Frees the textures; call before the renderer goes away, if it goes first.
    void release();

    // The words drawn, in English or Korean. The countdown box's line is
    // empty when the overlay has none.
    static std::string countdownLine(const AdNetwork::OverlayState& overlay, bool korean);
    static std::string badgeText(bool korean);
    static std::string playNowText(bool korean);  // the house card's button
    static std::string playText(bool korean);     // a banner's button
    // The blank buttons of the house art (tools/artgen draws them) that those
    // words are written on: the card drawn over `area`, a banner over `banner`.
    static CanvasRect cardPlayButton(const CanvasRect& area);
    static CanvasRect bannerPlayButton(const CanvasRect& banner);

private:
    SDL_Texture* texture(SDL_Renderer* renderer, const std::string& name);
    // Centred in `box`: plain capitals and digits in the built-in pixel font
    // at `px` per dot, anything else from the glyph cache at `fontSize`.
    void drawWords(SDL_Renderer* r, const std::string& text, const CanvasRect& box, float px, int fontSize,
                   SDL_Color colour);
    // Centred in `box` from the glyph cache; false when there is none.
    bool drawFontWords(SDL_Renderer* r, const std::string& text, const CanvasRect& box, int fontSize,
                       SDL_Color colour);
    // The word on a house art's blank button, white over a soft shadow.
    void drawButtonWords(SDL_Renderer* r, const std::string& text, const CanvasRect& box, float px, int fontSize);

    ui::GlyphCache* glyphs_ = nullptr;  // for the frame being drawn

    std::filesystem::path artDir_;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::string, SDL_Texture*> textures_;  // nullptr: no such file
};

}  // namespace tt
