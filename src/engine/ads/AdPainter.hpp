// Draws the simulated network's banners and full-screen advert on top of
// everything else, in canvas coordinates (the renderer's logical size being
// the 1280 x 720 canvas).
#pragma once

#include <filesystem>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace tt {

class AdNetwork;

class AdPainter {
public:
    // `artDir` is the game's art folder; the house art is ui/ad_house.png and
    // ui/banner_WxH.png. Missing art is drawn as flat panels.
    explicit AdPainter(std::filesystem::path artDir);
    ~AdPainter();
    AdPainter(const AdPainter&) = delete;
    AdPainter& operator=(const AdPainter&) = delete;

    void draw(SDL_Renderer* renderer, const AdNetwork& ads);
    // Frees the textures; call before the renderer goes away, if it goes first.
    void release();

private:
    SDL_Texture* texture(SDL_Renderer* renderer, const std::string& name);

    std::filesystem::path artDir_;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::string, SDL_Texture*> textures_;  // nullptr: no such file
};

}  // namespace tt
