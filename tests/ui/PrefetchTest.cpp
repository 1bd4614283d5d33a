// Images decoded ahead of need for the window: which a scene asks for first,
// and that a prefetched image is the one a direct load would give.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/render/ArtInfo.hpp"
#include "engine/render/ImagePrefetch.hpp"
#include "ui/PresentationFixture.hpp"

namespace tt::test {
namespace {

using Names = std::vector<std::string>;

class PrefetchTest : public PresentationTest {};

TEST_F(PrefetchTest, FirstScreenIsWhatIsActiveEverythingAddsTheRest) {
    load("ui");
    // "Panel" is hidden but "Shield" shows the same image; the pressed look
    // of a button is only ever needed later.
    auto sorted = [](Names n) {
        std::sort(n.begin(), n.end());
        return n;
    };
    const Names first = frontend_->sceneImages(engine_->scene(), false);
    EXPECT_EQ(sorted(first), (Names{"button", "panel", "white"}));
    const Names all = frontend_->sceneImages(engine_->scene(), true);
    EXPECT_EQ(sorted(all), (Names{"button", "button_pressed", "panel", "white"}));
    // Largest files first, so the longest decode starts first.
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_GE(std::filesystem::file_size(gameDir() / "art" / (all[i - 1] + ".png")),
                  std::filesystem::file_size(gameDir() / "art" / (all[i] + ".png")))
            << all[i - 1] << " before " << all[i];
}

TEST_F(PrefetchTest, TakesWhatADirectLoadGives) {
    ArtInfo art(gameDir() / "art");
    ImagePrefetch prefetch(art, 2);
    prefetch.request({"red", "half", "no-such-image", "red"});
    for (const char* name : {"half", "red", "no-such-image"}) {
        SCOPED_TRACE(name);
        auto d = prefetch.take(name);
        ASSERT_TRUE(d.has_value());
        SDL_Surface* direct = IMG_Load(art.file(name).string().c_str());
        ASSERT_EQ(d->surface != nullptr, direct != nullptr);
        if (!direct) continue;
        ASSERT_EQ(d->surface->w, direct->w);
        ASSERT_EQ(d->surface->h, direct->h);
        ASSERT_EQ(d->surface->format->format, direct->format->format);
        for (int y = 0; y < direct->h; ++y)
            ASSERT_EQ(std::memcmp(static_cast<uint8_t*>(d->surface->pixels) + y * d->surface->pitch,
                                  static_cast<uint8_t*>(direct->pixels) + y * direct->pitch,
                                  static_cast<size_t>(direct->w * direct->format->BytesPerPixel)),
                      0)
                << "row " << y;
        EXPECT_EQ(d->opaque, isOpaque(direct));
        if (std::string(name) == "red") {
            EXPECT_TRUE(d->opaque) << "a solid colour";
        }
        SDL_FreeSurface(direct);
        SDL_FreeSurface(d->surface);
    }
    EXPECT_FALSE(prefetch.take("red").has_value()) << "taken once";
    EXPECT_FALSE(prefetch.take("green").has_value()) << "never asked for";
    EXPECT_TRUE(prefetch.idle());
}

// A scene change drops what the last one asked for; nothing waits on an
// image that was dropped, and going away with work queued does not hang.
TEST_F(PrefetchTest, DroppedImagesAreNotWaitedFor) {
    ArtInfo art(gameDir() / "art");
    Names many;
    for (int i = 0; i < 50; ++i)
        for (const char* n : {"red", "green", "white", "near", "far", "panel"}) many.push_back(n + std::to_string(i));
    many.push_back("near");
    {
        ImagePrefetch prefetch(art, 1);
        prefetch.request(many);
        prefetch.drop();
        if (auto d = prefetch.take("near"); d && d->surface) SDL_FreeSurface(d->surface);
        EXPECT_FALSE(prefetch.take("panel7").has_value());
        prefetch.request({"far"});
        auto d = prefetch.take("far");
        ASSERT_TRUE(d && d->surface) << "asked for again after the drop";
        SDL_FreeSurface(d->surface);
        prefetch.request(many);
    }
}

// Opaque images are copied without blending: one see-through pixel anywhere,
// in any pixel layout, makes an image not opaque.
TEST(Opacity, OneSeeThroughPixelIsEnough) {
    for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA4444}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, SDL_BITSPERPIXEL(format), format);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        EXPECT_TRUE(isOpaque(s));
        const SDL_Rect last{4, 2, 1, 1};
        SDL_FillRect(s, &last, SDL_MapRGBA(s->format, 10, 20, 30, 128));
        EXPECT_FALSE(isOpaque(s));
        SDL_FreeSurface(s);
    }
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
    EXPECT_TRUE(isOpaque(rgb)) << "no alpha at all";
    SDL_FreeSurface(rgb);
}

}  // namespace
}  // namespace tt::test
