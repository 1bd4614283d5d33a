// Draws a scene onto one SDL renderer whose logical size is the 1280 x 720
// canvas: background colour, parallax layers, tiles and sprites by sorting
// order, the on-screen controls, the user interface, the debug overlay, and
// the adverts on top.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/Camera.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GlyphCache.hpp"

namespace tt {

class AdNetwork;
class AdPainter;
class ArtInfo;
class Log;
class Scene;
class TouchControls;

struct FrameOverlays {
    const TouchControls* controls = nullptr;  // drawn while visible
    bool debug = false;                        // colliders, names, frame rate
    float fps = 0;
    const char* renderer = nullptr;  // SDL renderer name shown beside the rate
    const AdNetwork* ads = nullptr;
    bool korean = false;  // the adverts' words in Korean
    Vec2 viewStart;  // the scene's first view; parallax layers move relative to it
};

class Renderer {
public:
    // `renderer` must already have the canvas as its logical size.
    Renderer(SDL_Renderer* renderer, ArtInfo& art, Log& log, std::vector<std::filesystem::path> fontDirs = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds the frame; true when it differs from the one drawn last.
    bool build(Scene& scene, ui::Canvas& canvas, const FrameOverlays& overlays);
    // Clears and draws the built frame (does not present). With `partial`
    // the target still holds the last frame drawn (SDL's software renderer
    // keeps it), and only where the two differ is drawn again.
    void draw(bool partial = false);
    // The renderer lost its textures (device reset).
    void resetTextures();

    const DrawList& frame() const { return list_; }
    const DrawList& drawnFrame() const { return drawn_; }
    TextureCache& textures() { return textures_; }
    ui::GlyphCache& glyphs() { return glyphs_; }
    SDL_Renderer* sdl() const { return renderer_; }
    // SDL's software renderer: its target keeps the last frame drawn.
    bool software() const { return software_; }

private:
    void background(Scene& scene, const Camera& cam, Vec2 viewStart);
    void world(Scene& scene, const Camera& cam);
    void tiles(Scene& scene, size_t layer, const Camera& cam);
    void sprite(Object& o, const Camera& cam);
    void controls(const TouchControls& c);
    void userInterface(const std::vector<ui::Node>& nodes);
    void image(const std::string& sprite, const ui::Rect& r, Color c);
    void text(ui::TextPart& t, const ui::Rect& r);
    void debug(Scene& scene, const Camera& cam, const FrameOverlays& overlays);
    void label(const std::string& s, float x, float y, int size, bool centred);

    SDL_Renderer* renderer_;
    ArtInfo& art_;
    TextureCache textures_;
    ui::GlyphCache glyphs_;
    std::unique_ptr<AdPainter> ads_;
    const AdNetwork* adNetwork_ = nullptr;
    bool adsKorean_ = false;
    DrawList list_, drawn_;
    bool drewOnce_ = false;
    bool overlayShown_ = false;
    std::vector<float> adsKey_, drawnAdsKey_;  // where banners are drawn
    bool adsChanged_ = false;
    bool software_ = false;  // SDL's software renderer
    std::vector<ui::Rect> areas_;
    // Reused every frame.
    struct Item {
        int order;
        int kind;  // 0 tile layer, 1 sprite
        uint64_t serial;
        Object* object;
        size_t layer;
    };
    std::vector<Item> items_;
};

}  // namespace tt
