// Every text placed on the shipped screens, English and Korean, hidden
// panels included, fits the rectangle it is laid out in: a longer
// translation would otherwise run over its button or frame unseen.
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/InputState.hpp"
#include "engine/Scene.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/scene/GameData.hpp"
#include "engine/ui/GlyphCache.hpp"
#include "engine/window/Frontend.hpp"
#include "flow/KeyLabels.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {
namespace {

class TextFitTest : public EngineHarness {
protected:
    TextFitTest() : EngineHarness("../game", "textfit") { keepTrace_ = false; }
};

std::string pathOf(const Object& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

TEST_F(TextFitTest, EveryTextFitsItsRectangle) {
    Frontend frontend(*engine_);
    OffscreenTarget target(1280, 720);
    ASSERT_TRUE(target.ok()) << target.error();
    ui::GlyphCache glyphs(target.renderer(), engine_->log(), frontend.fontDirs());
    const std::vector<std::string> scenes = engine_->gameData().project().scenes;
    int measured = 0;
    for (const std::string& scene : scenes) {
        load(scene);
        // Both languages and every panel at once: a text's rectangle hangs
        // on its ancestors only, never on its siblings.
        for (const auto& o : engine_->scene().objects()) o->setActive(true);
        for (const ui::Node& n : frontend.canvas().layout(engine_->scene())) {
            if (!n.text || n.text->text().empty()) continue;
            const ui::TextStyle& st = n.text->style();
            const ui::TextKey key{st.size, st.bold, st.wrap ? static_cast<int>(n.rect.w) : 0, st.align};
            const ui::TextTexture* t = glyphs.text(ui::textSlot(*n.text), n.text->revision(), n.text->text(), key);
            ASSERT_NE(t, nullptr) << "no font";
            ++measured;
            // A pixel of slack for rounding of the rectangle's edges.
            EXPECT_TRUE(t->w <= n.rect.w + 1 && t->h <= n.rect.h + 1)
                << scene << ": " << pathOf(*n.object) << " \"" << n.text->text() << "\" needs " << t->w << " x "
                << t->h << ", has " << n.rect.w << " x " << n.rect.h;
        }
    }
    EXPECT_GT(measured, 0);
}

// The binding cells are filled at run time: every key's name, in both
// languages, fits the key cell.
TEST_F(TextFitTest, EveryKeyNameFitsItsBindingCell) {
    Frontend frontend(*engine_);
    OffscreenTarget target(1280, 720);
    ASSERT_TRUE(target.ok()) << target.error();
    ui::GlyphCache glyphs(target.renderer(), engine_->log(), frontend.fontDirs());
    load("Settings");
    UiText* cell = obj("KeyJumpValue").text();
    ASSERT_NE(cell, nullptr);
    for (size_t k = 0; k < static_cast<size_t>(Key::Count); ++k)
        for (bool korean : {false, true}) {
            cell->setText(keyLabel(keyName(static_cast<Key>(k)), korean));
            for (const ui::Node& n : frontend.canvas().layout(engine_->scene())) {
                if (n.text != cell) continue;
                const ui::TextStyle& st = n.text->style();
                const ui::TextTexture* t =
                    glyphs.text(ui::textSlot(*n.text), n.text->revision(), n.text->text(), {st.size, st.bold, 0, st.align});
                ASSERT_NE(t, nullptr) << "no font";
                // Clear of the button's rounded ends.
                EXPECT_LE(t->w, n.rect.w - 12) << "\"" << n.text->text() << "\" needs " << t->w << ", has " << n.rect.w;
            }
        }
}

}  // namespace
}  // namespace tt::test
