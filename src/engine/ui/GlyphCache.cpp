/*
 * Turns texts into white SDL textures and keeps them until they go unused. Part texts are looked
 * up by slot and redrawn when their revision or key changes; labels are looked up by content and
 * size. Both go through render(), which opens fonts on demand through font(). A returned pointer
 * must not be kept past endFrame() or clear(), which may free its texture.
 */
#include "engine/ui/GlyphCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/TextureCache.hpp"
#include "platform/Log.hpp"

namespace tt::ui {
namespace {

const char* kSystemFontDir = "/usr/share/fonts/truetype/nanum";

}  // namespace

// Index in the high half, generation in the low: index 2, generation 5 gives 0x200000005.
uint64_t textSlot(const TextPart& part) {
    return static_cast<uint64_t>(part.handleIndex()) << 32 | part.handleGeneration();
}

GlyphCache::GlyphCache(SDL_Renderer* renderer, Log& log, std::vector<std::filesystem::path> fontDirs)
    : renderer_(renderer), log_(log), dirs_(std::move(fontDirs)) {
    dirs_.emplace_back(kSystemFontDir);
    if (!TTF_WasInit() && TTF_Init() != 0) log_.error(std::string("text: the font library failed: ") + TTF_GetError());
}

// Textures are destroyed here, so the renderer must still exist.
GlyphCache::~GlyphCache() {
    clear();
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

void GlyphCache::release(Entry& e) {
    if (e.t.tex) SDL_DestroyTexture(e.t.tex);
    e.t = {};
}

void GlyphCache::clear() {
    for (auto& [k, e] : parts_) release(e);
    for (auto& [k, e] : labels_) release(e);
    parts_.clear();
    labels_.clear();
}

TTF_Font* GlyphCache::font(int size, bool bold) {
    auto key = std::make_pair(size, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    bool synthesise = false;
    // For bold, all folders are searched for the bold file before the regular one is tried, which
    // then gets a synthetic bold style.
    for (const char* name : {bold ? "NanumGothicBold.ttf" : "NanumGothic.ttf", "NanumGothic.ttf"}) {
        for (auto& d : dirs_) {
            std::error_code ec;
            auto file = d / name;
            if (!std::filesystem::exists(file, ec)) continue;
            f = TTF_OpenFont(file.c_str(), size);
            if (f) break;
        }
        if (f) break;
        synthesise = bold;
    }
    if (f && synthesise) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (!f && !reportedNoFont_) {
        reportedNoFont_ = true;
        log_.error(std::string("text: no font NanumGothic.ttf in the game's fonts folder or ") + kSystemFontDir +
                   "; texts are not drawn");
    }
    // A failure is stored as null too, so a missing font is not searched for on disk at each use.
    fonts_[key] = f;
    return f;
}

bool GlyphCache::render(Entry& e, const std::string& text) {
    release(e);
    if (text.empty()) return false;
    TTF_Font* f = font(e.key.size, e.key.bold);
    if (!f) return false;
    TTF_SetFontWrappedAlign(f, e.key.align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : e.key.align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_CENTER);
    ++renders_;
    // A negative wrap width is raised to 0, as the cast would make it a huge unsigned one.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0, e.key.wrapWidth)));
    if (!s) return false;
    e.t.tex = SDL_CreateTextureFromSurface(renderer_, s);
    e.t.w = s->w;
    e.t.h = s->h;
    SDL_FreeSurface(s);
    if (!e.t.tex) return false;
    SDL_SetTextureBlendMode(e.t.tex, SDL_BLENDMODE_BLEND);
    e.t.id = newTextureId();
    return true;
}

const TextTexture* GlyphCache::text(uint64_t slot, uint64_t revision, const std::string& text, const TextKey& key) {
    Entry& e = parts_[slot];
    e.usedAt = frame_;
    if (e.revision != revision || !(e.key == key)) {
        // Stored before rendering, so a text that fails is not tried again until its revision or
        // key changes.
        e.revision = revision;
        e.key = key;
        render(e, text);
    }
    return e.t.tex ? &e.t : nullptr;
}

const TextTexture* GlyphCache::label(const std::string& text, int size) {
    auto [it, fresh] = labels_.try_emplace({text, size});
    Entry& e = it->second;
    e.usedAt = frame_;
    if (fresh) {
        e.key.size = size;
        e.key.align = Align::Left;
        render(e, text);
    }
    return e.t.tex ? &e.t : nullptr;
}

void GlyphCache::endFrame() {
    // Sweeps run each 60th frame, so entries may outlive the limit: one last used in frame 10
    // survives the sweep at 300 (age 290) and goes at 360 (age 350).
    ++frame_;
    if (frame_ % 60) return;
    auto sweep = [&](auto& map) {
        for (auto it = map.begin(); it != map.end();) {
            if (frame_ - it->second.usedAt > kKeepFrames) {
                release(it->second);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(parts_);
    sweep(labels_);
}

}  // namespace tt::ui
