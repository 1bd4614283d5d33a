/*
 * Renders into memory and moves pixels between SDL surfaces, PNG files and plain Image buffers. A
 * caller checks the target after construction, draws through its renderer, then hands its surface
 * to the PNG writer or the pixel copier. Loading a PNG goes through the same copier, so both
 * routes yield tightly packed RGBA rows.
 */
#include "engine/render/Screenshot.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/ui/Anchors.hpp"

namespace tt {

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        error_ = SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = SDL_GetError();
        return;
    }
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(ui::kCanvasWidth), static_cast<int>(ui::kCanvasHeight));
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer draws into the surface, so it has to go first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool savePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
    // The directory error is not examined: if the folder is absent, the save below fails and
    // reports it.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + SDL_GetError();
        return false;
    }
    return true;
}

Image imageOf(SDL_Surface* surface) {
    Image img;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return img;
    img.width = s->w;
    img.height = s->h;
    img.rgba.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
    // Rows are copied singly because the surface's pitch may include padding: a 3-pixel row takes
    // 12 bytes here whatever the pitch.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(y) * static_cast<size_t>(s->w) * 4],
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return img;
}

std::optional<Image> loadPng(const std::filesystem::path& file, std::string& error) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        error = "cannot read " + file.string() + ": " + SDL_GetError();
        return std::nullopt;
    }
    Image img = imageOf(s);
    SDL_FreeSurface(s);
    return img;
}

}  // namespace tt
