// Rendered texts for one SDL renderer, in white so that a colour change is a
// colour modulation and costs no rendering. A user-interface text is
// rendered again only when its revision (text, size) or wrap width changes;
// labels are kept by their content. Entries unused for a while are freed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/UiParts.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace tt {

class Log;

namespace ui {

struct TextTexture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    uint64_t id = 0;
};

struct TextKey {
    int size = 32;
    bool bold = false;
    int wrapWidth = 0;  // 0: break only at newlines
    Align align = Align::Center;
    friend bool operator==(const TextKey&, const TextKey&) = default;
};

class GlyphCache {
public:
    // Fonts are looked for in `fontDirs` in order, then in the system's font folder.
    GlyphCache(SDL_Renderer* renderer, Log& log, std::vector<std::filesystem::path> fontDirs = {});
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // `slot` identifies the text part. nullptr for an empty text or no font.
    const TextTexture* text(uint64_t slot, uint64_t revision, const std::string& text, const TextKey& key);
    const TextTexture* label(const std::string& text, int size);
    // Frees entries not used in the last `kKeepFrames` frames.
    void endFrame();
    void clear();
    // How many times a text was rendered; for tests and benchmarks.
    uint64_t renders() const { return renders_; }

    static constexpr int kKeepFrames = 300;

private:
    struct Entry {
        TextTexture t;
        uint64_t revision = 0;
        TextKey key;
        uint64_t usedAt = 0;
    };
    TTF_Font* font(int size, bool bold);
    bool render(Entry& e, const std::string& text);
    void release(Entry& e);

    SDL_Renderer* renderer_;
    Log& log_;
    std::vector<std::filesystem::path> dirs_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<uint64_t, Entry> parts_;
    std::map<std::pair<std::string, int>, Entry> labels_;
    uint64_t frame_ = 0;
    uint64_t renders_ = 0;
    bool reportedNoFont_ = false;
};

// The slot of a text part: its handle, which is never reused for another.
uint64_t textSlot(const TextPart& part);

}  // namespace ui
}  // namespace tt
