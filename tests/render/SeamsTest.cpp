// Rectangles side by side on the canvas stay side by side in a window of any
// size: no pixel gap and no overlap between neighbours.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/PixelGrid.hpp"
#include "ui/PresentationFixture.hpp"

namespace tt::test {
namespace {

// The letterbox SDL makes of a window: one scale, the canvas centred on
// whole pixels.
PixelGrid gridFor(int w, int h) {
    const float s = std::min(static_cast<float>(w) / 1280.0f, static_cast<float>(h) / 720.0f);
    return {s, (w - static_cast<long>(std::floor(1280 * s))) / 2, (h - static_cast<long>(std::floor(720 * s))) / 2};
}

struct Window {
    int w, h;
};
constexpr Window kWindows[] = {{1024, 768}, {1366, 768}, {1280, 720}, {1920, 1080}, {1000, 700}, {1600, 900}, {800, 600}};

TEST(PixelGrid, NeighboursShareEveryEdgeAtAnyScale) {
    for (Window win : kWindows)
        for (float start : {0.0f, 0.37f, -31.5f}) {
            const PixelGrid g = gridFor(win.w, win.h);
            SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h) + " from " + std::to_string(start));
            for (int k = 0; k < 30; ++k) {
                const ui::Rect a{start + 64.0f * k, start + 51.2f * k, 64, 51.2f};
                const ui::Rect b{start + 64.0f * (k + 1), start + 51.2f * (k + 1), 64, 51.2f};
                const PixelRect pa = g.snap(a), pb = g.snap(b);
                ASSERT_EQ(pa.x1, pb.x0) << "tile " << k;
                ASSERT_EQ(pa.y1, pb.y0) << "tile " << k;
                // Each keeps its size to within the one pixel rounding moves.
                EXPECT_LE(std::abs((pa.x1 - pa.x0) - 64 * g.scale), 1.0f);
            }
        }
}

// What the renderer is handed lands back on the snapped pixels, both when it
// truncates place and size apart and when it rasterises the corners.
TEST(PixelGrid, UnsnappedRectanglesFillExactlyTheSnappedPixels) {
    for (Window win : kWindows) {
        const PixelGrid g = gridFor(win.w, win.h);
        SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h));
        for (int k = -3; k < 40; ++k) {
            const PixelRect p = g.snap({13.3f * k, 7.9f * k, 37.7f, 64});
            const ui::Rect t = g.unsnap(p, true);
            EXPECT_EQ(g.offsetX + static_cast<long>(t.x * g.scale), p.x0);
            EXPECT_EQ(static_cast<long>(t.w * g.scale), p.x1 - p.x0);
            EXPECT_EQ(g.offsetY + static_cast<long>(t.y * g.scale), p.y0);
            EXPECT_EQ(static_cast<long>(t.h * g.scale), p.y1 - p.y0);
            // Rasterised: pixel centres inside [left, right) are drawn.
            const ui::Rect r = g.unsnap(p, false);
            const double left = g.offsetX + static_cast<double>(r.x) * g.scale;
            const double right = g.offsetX + static_cast<double>(r.x + r.w) * g.scale;
            EXPECT_LT(left, p.x0 + 0.5);
            EXPECT_GT(left, p.x0 - 0.5);
            EXPECT_LT(right, p.x1 + 0.5);
            EXPECT_GT(right, p.x1 - 0.5);
            // Flipped or turned, the software renderer cuts to canvas pixels
            // first: exact up to 1x, above it at most a pixel over. A left
            // edge off the window is cut towards zero and does not matter.
            const ui::Rect e = g.unsnapTurned(p);
            const long x0 = static_cast<long>(static_cast<long>(g.offsetX + e.x) * g.scale);
            const long x1 = x0 + static_cast<long>(static_cast<long>(e.w) * g.scale);
            const long over = g.scale <= 1 ? 0 : 1;
            if (p.x0 >= 0) {
                EXPECT_TRUE(x0 <= p.x0 && x0 >= p.x0 - over) << x0 << " for " << p.x0;
            }
            EXPECT_TRUE(x1 >= p.x1 && x1 <= p.x1 + over) << x1 << " for " << p.x1;
        }
    }
}

class SeamsTest : public PresentationTest {};

// A ground row and a row of crate sprites drawn by the software renderer:
// every window pixel across them is the tile's colour, none the sky's.
TEST_F(SeamsTest, TilesAndCratesShowNoSeamsInAnyWindow) {
    load("seams");
    constexpr Rgba kGreen{0, 255, 0, 255}, kWhite{255, 255, 255, 255};
    for (Window win : kWindows) {
        SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h));
        const Image img = render(win.w, win.h);
        const PixelGrid g = gridFor(win.w, win.h);
        // Ground cells span canvas rows 264..328, crates 392..456; crates
        // run from canvas x 640 + 64 (-3.5 - 0.37) to 640 + 64 (3.5 - 0.37).
        const long ground = g.row(296), crates = g.row(424);
        int gaps = 0;
        for (long x = g.column(2); x < g.column(1278); ++x)
            gaps += !near(pixel(img, static_cast<int>(x), static_cast<int>(ground)), kGreen);
        EXPECT_EQ(gaps, 0) << "ground pixels that are not ground";
        gaps = 0;
        for (long x = g.column(640 - 64 * 3.87f) + 1; x < g.column(640 + 64 * 3.13f) - 1; ++x)
            gaps += !near(pixel(img, static_cast<int>(x), static_cast<int>(crates)), kWhite);
        EXPECT_EQ(gaps, 0) << "crate pixels that are not crate";
    }
}

}  // namespace
}  // namespace tt::test
