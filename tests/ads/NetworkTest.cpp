// The simulated network itself: delivery between frames and never nested,
// input routing to the overlay, the command-line options, and drawing.
#include <SDL.h>

#include "ads/AdsFixture.hpp"
#include "ads/MyInterstitialAdsScript.hpp"
#include "engine/ads/AdPainter.hpp"

namespace tt::test {
namespace {

// Exercises the simulated advert network through its own interface, with a scene component used
// just to get an interstitial on screen. A load or a show queues its callbacks, and running frames
// delivers them, so the tests alternate requests with frames() or seconds(). Input goes the other
// way: pointerDown and tapButton return whether the overlay took the press. The option parsers are
// tested without an engine, and the painter is tested by reading pixels back from a memory
// surface.
TEST_F(AdsTest, CallbacksNeverRunInsideAnotherCallback) {
    boot();
    load("plain");
    std::vector<std::string> seen;
    bool inside = false;  // while a callback asks the package for more
    std::unique_ptr<InterstitialAd> held;
    auto note = [&](const char* what) {
        seen.push_back(std::string(what) + (inside ? " inside another callback"
                                                   : " at frame " + std::to_string(engine().time().frameCount())));
    };
    net().loadInterstitial("house/interstitial", AdRequest{}, [&](std::unique_ptr<InterstitialAd> ad, const AdError*) {
        note("loaded");
        held = std::move(ad);
        // The handlers are attached before show(), so the opening cannot be missed.
        held->opened += [&] {
            note("opened");
            // The tap made here must wait for a later delivery. Loading lands on frame 30, the
            // opening it asks for on frame 31 and the click on frame 32, one step per frame.
            inside = true;
            net().tapAd();
            net().pump(1);  // a nested delivery does nothing
            inside = false;
        };
        held->clicked += [&] { note("clicked"); };
        inside = true;
        held->show();
        // If this nested pump delivered anything, "opened" would be noted while the flag is still
        // set and the expected list would not match.
        net().pump(1);
        inside = false;
    });
    frames(30);
    ASSERT_EQ(seen, std::vector<std::string>{"loaded at frame 30"});
    frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded at frame 30", "opened at frame 31", "clicked at frame 32"}));
}

TEST_F(AdsTest, PointerAndNamedTapsGoToTheOverlayFirst) {
    boot();
    load("interstitial");
    frames(31);
    const CanvasRect area = AdNetwork::adAreaRect();
    const CanvasRect close = AdNetwork::closeButtonRect();
    EXPECT_FALSE(net().pointerDown(640, 360)) << "no overlay: the game's input";
    EXPECT_FALSE(net().tapButton("adClose"));
    component<MyInterstitialAdsScript>("Interstitial").ShowAd();
    EXPECT_TRUE(net().capturesInput());

    EXPECT_TRUE(net().pointerDown(5, 700)) << "outside its buttons the overlay still takes the press";
    EXPECT_TRUE(net().pointerDown(area.x + 10, area.y + 10));
    EXPECT_TRUE(net().tapButton("adClick"));
    // The two clicks are the press inside the advert area and the named "adClick"; the press at
    // (5, 700) was swallowed without counting.
    EXPECT_EQ(net().overlay()->clicks, 2);
    EXPECT_TRUE(net().pointerDown(close.x + close.w / 2, close.y + close.h / 2));
    EXPECT_TRUE(net().capturesInput()) << "closing waits for the countdown";
    // A name that is not one of the overlay's buttons is refused even while the overlay captures
    // input, unlike a pointer press, which it takes anywhere.
    EXPECT_FALSE(net().tapButton("btnPause"));
    seconds(AdsOptions{}.interstitialSeconds);
    EXPECT_TRUE(net().pointerDown(close.x + close.w / 2, close.y + close.h / 2));
    // The overlay is gone as soon as the press is handled, with no frame run in between.
    EXPECT_FALSE(net().capturesInput());
}

TEST(AdsOptionsTest, ParsesModesAndLatency) {
    struct Case {
        const char* text;
        bool ok;
        AdsOptions::Fill fill;
        uint64_t seed;
    };
    // A mode without a seed ends with seed 1. The text after "random:" must be a whole number to
    // its last character, so "random:42" gives 42 while "random:4x" is refused. Rows that fail
    // compare just the error text, so their fill and seed are fillers.
    for (const Case& c : {Case{"fill", true, AdsOptions::Fill::Always, 1}, Case{"fail", true, AdsOptions::Fill::Never, 1},
                          Case{"random:42", true, AdsOptions::Fill::Random, 42}, Case{"random:", false, {}, 1},
                          Case{"random:4x", false, {}, 1}, Case{"sometimes", false, {}, 1}, Case{"", false, {}, 1}}) {
        SCOPED_TRACE(c.text);
        AdsOptions o;
        std::string error;
        EXPECT_EQ(parseAdsMode(c.text, o, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(o.fill, c.fill);
            EXPECT_EQ(o.seed, c.seed);
        } else {
            EXPECT_EQ(error, "--ads needs fill, fail or random:SEED, not '" + std::string(c.text) + "'");
        }
    }
    AdsOptions o;
    std::string error;
    EXPECT_TRUE(parseAdLatency("0.25", o, error));
    EXPECT_EQ(o.latencySeconds, 0.25);
    // The accepted 0 stays in place for the loop below, where a parser that stored the leading 1
    // of "1s" before refusing it would be caught.
    EXPECT_TRUE(parseAdLatency("0", o, error));
    for (const char* bad : {"-1", "abc", "1s", "", "inf"}) {
        EXPECT_FALSE(parseAdLatency(bad, o, error)) << bad;
        EXPECT_EQ(o.latencySeconds, 0) << "a bad value changes nothing";
    }
}

TEST_F(AdsTest, ZeroLatencyDeliversAtTheNextFrame) {
    AdsOptions o;
    o.latencySeconds = 0;
    boot(o);
    load("interstitial");
    frames(1);
    EXPECT_NE(component<MyInterstitialAdsScript>("Interstitial").heldAd(), nullptr);
}

// Drawn with the flat fallback (no art folder), on a software renderer.
TEST_F(AdsTest, PainterDrawsBannersAndTheOverlayOnTheCanvas) {
    boot();
    load("both");
    AdPainter painter(dataDir_ / "no-art");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    auto pixel = [&](int x, int y) {
        // SDL_PIXELFORMAT_RGBA32 keeps the bytes in the order red, green, blue, alpha on either
        // endianness, so the first three are the colour. Rows are pitch bytes apart, which may be
        // more than four times the width.
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto paint = [&] {
        // Clearing to black first makes (0, 0, 0) mean that the painter left a pixel alone.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        painter.draw(r, net());
        SDL_RenderPresent(r);
    };

    std::unique_ptr<BannerView> banner =
        net().createBannerView("house/banner", AdSize::leaderboard(), AdPosition::Bottom);
    banner->load(AdRequest{});
    frames(31);
    paint();
    EXPECT_EQ(pixel(640, 300), (std::array<int, 3>{0, 0, 0})) << "nothing over the game";
    EXPECT_NE(pixel(640, 700), (std::array<int, 3>{0, 0, 0})) << "the banner at the bottom centre";
    EXPECT_EQ(pixel(20, 700), (std::array<int, 3>{0, 0, 0})) << "a leaderboard leaves the corners free";

    component<MyInterstitialAdsScript>("Interstitial").ShowAd();
    paint();
    EXPECT_NE(pixel(640, 360), (std::array<int, 3>{0, 0, 0})) << "the house advert";
    const CanvasRect close = AdNetwork::closeButtonRect();
    // One pixel inside the corner samples the button's fill, which turns from grey to white once
    // closing is allowed.
    EXPECT_EQ(pixel(static_cast<int>(close.x + 1), static_cast<int>(close.y + 1)), (std::array<int, 3>{150, 156, 176}))
        << "a grey close button while it counts down";
    seconds(AdsOptions{}.interstitialSeconds);
    paint();
    EXPECT_EQ(pixel(static_cast<int>(close.x + 1), static_cast<int>(close.y + 1)), (std::array<int, 3>{255, 255, 255}));

    // The order matters: the painter lets go while its renderer still exists, and the surface is
    // freed last because the software renderer draws into it.
    painter.release();
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace tt::test
