// Images decoded ahead of need for the window: which a scene asks for first,
// and that a prefetched image is the one a direct load would give.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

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
    EXPECT_EQ(frontend_->sceneImages(engine_->scene(), false), (Names{"button", "panel", "white"}));
    EXPECT_EQ(frontend_->sceneImages(engine_->scene(), true), (Names{"button", "button_pressed", "panel", "white"}));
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

}  // namespace
}  // namespace tt::test
