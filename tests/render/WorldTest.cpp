// World drawing: the camera's mapping onto the canvas, letterboxing, sorting
// order, flips, turns, tints, sizes, tiles, missing images, parallax and the
// debug overlay, read back from software-rendered frames.
#include <algorithm>

#include "engine/render/SpritePart.hpp"
#include "ui/PresentationFixture.hpp"

namespace tt::test {
namespace {

constexpr Rgba kBackground{20, 40, 60, 255};
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

struct Point {
    int x, y;
};

// Canvas pixel of a world point in the fixture's world scene.
Point canvasOf(float x, float y) {
    return {static_cast<int>(640 + 72 * (x - 2)), static_cast<int>(360 - 72 * (y - 1))};
}

class WorldTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        load("world");
    }
    Rgba at(const Image& s, float wx, float wy, int dx = 0, int dy = 0) {
        Point p = canvasOf(wx, wy);
        return pixel(s, p.x + dx, p.y + dy);
    }
};

TEST_F(WorldTest, SpritesLandWhereTheCameraPutsThem) {
    auto s = render();
    EXPECT_EQ(at(s, 4, 3), kRed);
    EXPECT_EQ(pixel(s, 640, 40), kBackground);
    // One unit is 72 pixels: the red square ends 36 pixels from its centre.
    EXPECT_EQ(at(s, 4, 3, 34, 34), kRed);
    EXPECT_EQ(at(s, 4, 3, 38, 0), kBackground);
    // Scale and a designer size both stretch the image.
    EXPECT_EQ(at(s, -2, -1, 66, 0), kWhite);
    EXPECT_EQ(at(s, -2, -1, 76, 0), kBackground);
    EXPECT_EQ(at(s, 2, -1, 0, 68), kWhite);
    EXPECT_EQ(at(s, 2, -1, 22, 0), kBackground);
}

TEST_F(WorldTest, CanvasIsLetterboxedIntoAnyTarget) {
    auto s = render(1000, 1000);
    // 1280 x 720 scaled by 1000/1280 is 1000 x 562.5, centred: black bars
    // of about 219 pixels above and below.
    EXPECT_EQ(pixel(s, 500, 100), kBlack);
    EXPECT_EQ(pixel(s, 500, 900), kBlack);
    EXPECT_EQ(pixel(s, 500, 215), kBlack);
    EXPECT_EQ(pixel(s, 500, 225), kBackground);
    // The red sprite at canvas (784, 216) lands on (612.5, 387.5).
    EXPECT_TRUE(near(pixel(s, 612, 387), kRed)) << pixel(s, 612, 387);
}

// Flipped and turned images take the path that scales the letterbox offset
// with them: in a target of another shape they still cover the very pixels
// the plain image covers.
TEST_F(WorldTest, FlippedAndTurnedImagesKeepTheirPlaceWhenLetterboxed) {
    // The pixels within the square around a world point that show an image.
    auto covered = [&](const Image& s, int w, int h, float wx, float wy) {
        const float scale = std::min(w / 1280.0f, h / 720.0f);
        const float ox = (w - 1280 * scale) / 2, oy = (h - 720 * scale) / 2;
        const Point c = canvasOf(wx, wy);
        const int cx = static_cast<int>(ox + c.x * scale), cy = static_cast<int>(oy + c.y * scale);
        const int reach = static_cast<int>(60 * scale);
        std::vector<bool> out;
        for (int y = cy - reach; y <= cy + reach; ++y)
            for (int x = cx - reach; x <= cx + reach; ++x) out.push_back(!near(pixel(s, x, y), kBackground, 30));
        return out;
    };
    SpriteRenderer& white = *obj("Tinted").sprite();
    white.setColor({255, 255, 255, 255});
    for (auto [w, h] : {std::pair{1000, 700}, std::pair{1600, 700}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const auto plain = covered(render(w, h), w, h, 2, 3);
        white.setFlipX(true);
        EXPECT_EQ(covered(render(w, h), w, h, 2, 3), plain) << "flipped";
        white.setFlipX(false);
        obj("Tinted").setLocalRotation({0, 0, 180});
        EXPECT_EQ(covered(render(w, h), w, h, 2, 3), plain) << "turned half round";
        obj("Tinted").setLocalRotation({0, 0, 0});
    }
}

TEST_F(WorldTest, SortingOrderDecidesOverlap) {
    struct Case {
        int red, green;
        Rgba expected;
    } cases[] = {
        {1, 0, kRed},
        {0, 1, kGreen},
        {0, 0, kGreen},   // equal orders: the later object is drawn over
        {-5, 0, kGreen},  // behind everything at order 0
        {3, -2, kRed},
    };
    for (const Case& c : cases) {
        obj("Red").sprite()->setSortingOrder(c.red);
        obj("Green").sprite()->setSortingOrder(c.green);
        auto s = render();
        EXPECT_EQ(at(s, 4, 3), c.expected) << "red " << c.red << ", green " << c.green;
    }
}

TEST_F(WorldTest, FlipTurnAndTint) {
    auto s = render();
    // "half" is white on its left half; flipped, the left is black.
    EXPECT_EQ(at(s, -2, 3, -18, 0), kBlack);
    EXPECT_EQ(at(s, -2, 3, 18, 0), kWhite);
    // Turned 90 degrees counter-clockwise: the white left half is at the bottom.
    EXPECT_EQ(at(s, 0, 3, 0, 18), kWhite);
    EXPECT_EQ(at(s, 0, 3, 0, -18), kBlack);
    EXPECT_EQ(at(s, 2, 3), (Rgba{0, 0, 255, 255}));

    // Changed at run time.
    obj("Flipped").sprite()->setFlipX(false);
    obj("Tinted").sprite()->setColor({255, 255, 255, 0});
    obj("Turned").setRotation({0, 0, -90});
    s = render();
    EXPECT_EQ(at(s, -2, 3, -18, 0), kWhite);
    EXPECT_EQ(at(s, 2, 3), kBackground);
    EXPECT_EQ(at(s, 0, 3, 0, -18), kWhite);
}

TEST_F(WorldTest, SpriteSwapAndMissingImage) {
    obj("Tinted").sprite()->setSprite({"red"});
    obj("Tinted").sprite()->setColor({255, 255, 255, 255});
    auto s = render();
    EXPECT_EQ(at(s, 2, 3), kRed);

    obj("Tinted").sprite()->setSprite({"no/such"});
    for (int i = 0; i < 3; ++i) s = render();
    EXPECT_EQ(at(s, 2, 3), (Rgba{255, 0, 255, 255}));
    EXPECT_EQ(errorsMentioning("no/such"), 1);
}

TEST_F(WorldTest, TilesFillTheirCellsAndHiddenObjectsAreNotDrawn) {
    auto s = render();
    EXPECT_EQ(at(s, -6, -3), kGreen);
    EXPECT_EQ(at(s, -3, -3, 35, 35), kGreen);
    EXPECT_EQ(at(s, -4.5f, -3), kBackground);  // the empty cells between

    obj("Red").setActive(false);
    s = render();
    EXPECT_EQ(at(s, 4, 3), kGreen);
}

TEST_F(WorldTest, CameraFollowsItsObject) {
    obj("Cam").setPosition({3, 1, -10});  // one unit right: the world moves 72 pixels left
    auto s = render();
    EXPECT_EQ(pixel(s, 784 - 72, 216), kRed);
}

TEST_F(WorldTest, DebugOverlayOutlinesCollidersAndTriggersApart) {
    auto hasColour = [](const Image& s, Point p, auto pred) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (pred(pixel(s, p.x + dx, p.y + dy))) return true;
        return false;
    };
    auto greenish = [](Rgba c) { return c.g > 200 && c.r < 120 && c.b < 150; };
    auto orange = [](Rgba c) { return c.r > 200 && c.g > 120 && c.g < 200 && c.b < 60; };
    // Left edges of the solid box and the trigger.
    Point solid = canvasOf(5.5f, -1), zone = canvasOf(5.5f, -3);

    auto s = render();
    EXPECT_FALSE(hasColour(s, solid, greenish));
    frontend_->setDebugOverlay(true);
    s = render();
    EXPECT_TRUE(hasColour(s, solid, greenish));
    EXPECT_FALSE(hasColour(s, solid, orange));
    EXPECT_TRUE(hasColour(s, zone, orange));
}

TEST_F(WorldTest, F3InAScriptTogglesTheOverlay) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("2-4 key F3\n6 key F3\n", error)) << error;
    frames(1, &script);
    EXPECT_FALSE(frontend_->debugOverlay());
    frames(3, &script);  // held over three frames: one toggle
    EXPECT_TRUE(frontend_->debugOverlay());
    frames(2, &script);
    EXPECT_FALSE(frontend_->debugOverlay());
}

class ParallaxTest : public PresentationTest {};

TEST_F(ParallaxTest, NearLayersFollowTheCameraMoreThanFarOnes) {
    // Menu scene: "far" (100 px high) stands still, "near" (50 px) follows
    // the camera at half its speed; each has a left and a right colour half
    // 64 px wide, and repeats sideways. 64 canvas pixels a unit.
    load("menu");
    const Rgba farLeft{10, 20, 30, 255};
    const Rgba nearLeft{40, 50, 60, 255}, nearRight{60, 50, 40, 255};
    auto s = render();
    EXPECT_EQ(pixel(s, 10, 700), nearLeft);
    EXPECT_EQ(pixel(s, 10, 640), farLeft);
    EXPECT_EQ(pixel(s, 138, 700), nearLeft);  // the next copy
    EXPECT_EQ(pixel(s, 10, 600), (Rgba{0, 0, 0, 255}));

    obj("Main Camera").setPosition({2, 0, -10});  // 128 px: near moves 64 px
    s = render();
    EXPECT_EQ(pixel(s, 10, 700), nearRight);
    EXPECT_EQ(pixel(s, 10, 640), farLeft);

    obj("Main Camera").setPosition({2, 1, -10});  // up one unit: near sinks 32 px
    s = render();
    EXPECT_EQ(pixel(s, 10, 690), farLeft);
    EXPECT_EQ(pixel(s, 10, 710), nearRight);
}

}  // namespace
}  // namespace tt::test
