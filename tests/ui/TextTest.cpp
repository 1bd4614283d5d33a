// Texts: Hangul glyphs are drawn, and a text is rendered again only when
// its content or size changes (a colour change is a modulation).
#include "engine/render/Screenshot.hpp"
#include "engine/ui/UiParts.hpp"
#include "ui/PresentationFixture.hpp"

namespace tt::test {
namespace {

class TextTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        load("ui");
    }
    // Pixels of a canvas rectangle lit by white text on the sky background.
    static std::vector<bool> lit(const Image& s, int x0, int y0, int w, int h) {
        std::vector<bool> out;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) out.push_back(pixel(s, x, y).r > 200);
        return out;
    }
};

TEST_F(TextTest, HangulIsDrawnAsRealGlyphs) {
    auto s = render();
    auto ga = lit(s, 100, 300, 120, 80);
    auto na = lit(s, 300, 300, 120, 80);
    EXPECT_GT(std::count(ga.begin(), ga.end(), true), 100);
    EXPECT_GT(std::count(na.begin(), na.end(), true), 100);
    // A missing glyph would be the same box for both.
    EXPECT_NE(ga, na);
}

TEST_F(TextTest, UnchangedTextsAreNotRenderedAgain) {
    OffscreenTarget target(1280, 720);
    ASSERT_TRUE(target.ok()) << target.error();
    auto renderer = frontend_->makeRenderer(target.renderer());
    auto frame = [&] {
        renderer->build(engine_->scene(), frontend_->canvas(), frontend_->overlays());
        renderer->draw();
        return renderer->glyphs().renders();
    };
    const uint64_t first = frame();
    EXPECT_EQ(first, 3u);  // label, HangulA, HangulB
    EXPECT_EQ(frame(), first);

    auto* label = dynamic_cast<ui::TextPart*>(obj("label").text());
    ASSERT_NE(label, nullptr);
    label->setText("Play");
    EXPECT_EQ(frame(), first) << "the same text";
    label->setColor({255, 0, 0, 255});
    EXPECT_EQ(frame(), first) << "a new colour";
    label->setText("Start");
    EXPECT_EQ(frame(), first + 1);
    label->setFontSize(40);
    EXPECT_EQ(frame(), first + 2);
    EXPECT_EQ(frame(), first + 2);
}

TEST_F(TextTest, TextColourIsApplied) {
    auto* hangul = dynamic_cast<ui::TextPart*>(obj("HangulA").text());
    hangul->setColor({255, 0, 0, 255});
    auto s = render();
    int red = 0;
    for (int y = 300; y < 380; ++y)
        for (int x = 100; x < 220; ++x) {
            Rgba c = pixel(s, x, y);
            red += c.r > 200 && c.g < 60 && c.b < 60;
        }
    EXPECT_GT(red, 100);
}

}  // namespace
}  // namespace tt::test
