/*
 * Turns sprite names into SDL textures on first request and keeps them until the cache is cleared.
 * A lookup tries the map, then an image already decoded by the prefetch, then the file; streaming
 * uses the same lookup to fill the map ahead of need. Failures are stored as well, as copies of
 * one shared placeholder.
 */
#include "engine/render/TextureCache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "engine/render/ArtInfo.hpp"
#include "engine/render/ImagePrefetch.hpp"
#include "platform/Log.hpp"

namespace tt {


// Counting starts at 1, so 0 stays the mark of a Texture that was given no identity.
uint64_t newTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

TextureCache::TextureCache(SDL_Renderer* renderer, ArtInfo& art, Log& log)
    : renderer_(renderer), art_(art), log_(log) {}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
    // Placeholder entries share one SDL texture, which is destroyed once, after the loop.
    for (auto& [name, t] : textures_)
        if (t.tex && !t.placeholder) SDL_DestroyTexture(t.tex);
    textures_.clear();
    if (placeholder_.tex) SDL_DestroyTexture(placeholder_.tex);
    placeholder_ = {};
}

const Texture& TextureCache::placeholder() {
    if (!placeholder_.tex) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize, 32, SDL_PIXELFORMAT_RGBA32);
        if (s) {
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
            placeholder_.tex = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
        }
        placeholder_.w = placeholder_.h = kPlaceholderSize;
        placeholder_.id = newTextureId();
        placeholder_.placeholder = true;
        placeholder_.opaque = true;
    }
    return placeholder_;
}

const Texture& TextureCache::get(std::string_view sprite) {
    if (auto it = textures_.find(sprite); it != textures_.end()) return it->second;
    const std::string file = art_.file(sprite).string();
    Texture t;
    SDL_Surface* s = nullptr;
    bool opaque = false;
    // An entry taken from the prefetch is final: if its surface is null, the file is not tried and
    // the placeholder is used.
    if (auto d = prefetch_ ? prefetch_->take(sprite) : std::nullopt) {
        s = d->surface;
        opaque = d->opaque;
    } else {
        s = IMG_Load(file.c_str());
        opaque = s && isOpaque(s);
    }
    if (s) {
        t.tex = SDL_CreateTextureFromSurface(renderer_, s);
        t.w = s->w;
        t.h = s->h;
        SDL_FreeSurface(s);
    }
    if (t.tex) {
        t.opaque = opaque;
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        t.id = newTextureId();
    } else {
        if (art_.firstFailure(sprite))
            log_.error("image '" + std::string(sprite) + "' could not be loaded (" + file + ": " + SDL_GetError() +
                       "); drawn as a magenta square");
        t = placeholder();
    }
    // Map nodes do not move, so the returned reference holds until clear().
    return textures_.emplace(std::string(sprite), t).first->second;
}

int TextureCache::stream(int most) {
    if (!prefetch_) return 0;
    int made = 0;
    for (const std::string& name : prefetch_->ready()) {
        // Names already cached do not count towards the limit: with most = 2 and A (cached), B, C,
        // D ready, A's surface is freed, B and C become textures, and D is left in the prefetch.
        if (made >= most) break;
        if (textures_.count(name)) {
            // Decoded twice (asked for again after it was shown): not needed.
            if (auto d = prefetch_->take(name); d && d->surface) SDL_FreeSurface(d->surface);
            continue;
        }
        get(name);
        ++made;
    }
    return made;
}

}  // namespace tt
