// Textures of the game's images for one SDL renderer, loaded once by sprite
// name. A missing or unreadable image is one log line and a magenta square.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace tt {

class ArtInfo;
class ImagePrefetch;
class Log;

struct Texture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    uint64_t id = 0;  // unique for the content, unlike the pointer
    bool placeholder = false;
    bool opaque = false;  // no transparent pixel
};

// A fresh identity for texture content.
uint64_t newTextureId();

class TextureCache {
public:
    static constexpr int kPlaceholderSize = 64;

    TextureCache(SDL_Renderer* renderer, ArtInfo& art, Log& log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const Texture& get(std::string_view sprite);
    // Images are taken from `prefetch` where it has them (nullptr: none).
    void setPrefetch(ImagePrefetch* prefetch) { prefetch_ = prefetch; }
    // Makes textures of up to `most` images the prefetch has decoded; how many.
    int stream(int most);
    // Frees every texture (the renderer lost them, or goes away).
    void clear();
    size_t size() const { return textures_.size(); }
    bool has(std::string_view sprite) const { return textures_.find(sprite) != textures_.end(); }

private:
    const Texture& placeholder();

    SDL_Renderer* renderer_;
    ArtInfo& art_;
    Log& log_;
    std::map<std::string, Texture, std::less<>> textures_;
    Texture placeholder_;
    ImagePrefetch* prefetch_ = nullptr;
};

}  // namespace tt
