// The windowed size rule: the window and its frame inside the display's
// usable area, the canvas's shape kept.
#include <gtest/gtest.h>

#include <string>

#include "engine/window/WindowFit.hpp"

namespace tt {
namespace {

constexpr WindowBorders kNone{};
// 28 px on top and 1 px on the other sides, so the frame adds 2 to the width and 29 to the height.
constexpr WindowBorders kTitleBar{28, 1, 1, 1};

TEST(WindowFit, FitsTheWindowAndItsFrameInTheUsableArea) {
    struct Case {
        const char* what;
        float scale;
        ScreenRect usable;
        WindowBorders borders;
        ScreenRect want;
    };
    // In the second case 1.5x asks for 1920x1080, but the frame leaves 1918x1051. The height
    // decides: 1051 * 16 / 9 is 1868 after truncation. Centring the framed width of 1870 leaves 25
    // px at the left, plus the 1 px border gives x = 26.
    const Case cases[] = {
        {"room to spare: the scale as asked, centred", 1.0f, {0, 0, 1920, 1080}, kTitleBar, {320, 193, 1280, 720}},
        {"screen-sized: the title bar would push the bottom off", 1.5f, {0, 0, 1920, 1080}, kTitleBar,
         {26, 28, 1868, 1051}},
        {"screen-sized without a frame fits as it is", 1.5f, {0, 0, 1920, 1080}, kNone, {0, 0, 1920, 1080}},
        {"a taskbar below takes its share", 1.5f, {0, 0, 1920, 1040}, kTitleBar, {61, 28, 1797, 1011}},
        {"a second display, its usable area off the origin", 1.0f, {1980, 0, 1300, 768}, kTitleBar,
         {1990, 37, 1280, 720}},
        {"too tall: the height decides", 2.0f, {0, 0, 1366, 768}, kTitleBar, {26, 28, 1313, 739}},
        {"too wide: the width decides", 1.0f, {0, 0, 1024, 768}, kTitleBar, {1, 110, 1022, 574}},
        {"a small screen, a little short for 1x", 1.0f, {0, 0, 1024, 600}, kTitleBar, {4, 28, 1015, 571}},
    };
    // The general rules are checked before the exact rectangle, so a failure also tells which rule
    // broke.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenRect got = fitWindow(c.scale, c.usable, c.borders);
        // The frame inside the usable area.
        EXPECT_GE(got.x - c.borders.left, c.usable.x);
        EXPECT_GE(got.y - c.borders.top, c.usable.y);
        EXPECT_LE(got.x + got.w + c.borders.right, c.usable.x + c.usable.w);
        EXPECT_LE(got.y + got.h + c.borders.bottom, c.usable.y + c.usable.h);
        // 16:9 to within the pixel that truncation takes.
        EXPECT_NEAR(got.w * 9.0, got.h * 16.0, 16.0) << got.w << "x" << got.h;
        EXPECT_EQ(got, c.want) << got.x << "," << got.y << " " << got.w << "x" << got.h;
    }
}

// The frame leaves 8 px of width and -19 px of height here, so a size worked out from the room
// alone would be negative; the result must still be at least 1x1.
TEST(WindowFit, AnUnusableAreaStillGivesAWindow) {
    const ScreenRect got = fitWindow(1.0f, {0, 0, 10, 10}, kTitleBar);
    EXPECT_GE(got.w, 1);
    EXPECT_GE(got.h, 1);
}

}  // namespace
}  // namespace tt
