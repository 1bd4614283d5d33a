// Drawing without a display: SDL's software renderer on a surface of its
// own, with the canvas as its logical size, and PNG files from surfaces.
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/Image.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace tt {

class OffscreenTarget {
public:
    // A `width` x `height` RGBA surface; the canvas is letterboxed into it.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
};

bool savePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);
Image imageOf(SDL_Surface* surface);

}  // namespace tt
