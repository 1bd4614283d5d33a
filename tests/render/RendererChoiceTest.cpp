// Which renderer draws the window: GL only where a real GPU is behind it,
// unless the command line says otherwise.
#include <gtest/gtest.h>

#include "engine/window/RendererChoice.hpp"

namespace tt::test {
namespace {

// Driver names are judged by more than a shared word: the Radeon name contains "LLVM" and the
// Intel one "Mesa", yet both are real GPUs. An empty name does not count as software.
TEST(RendererChoice, SoftwareGlDriversAreRecognised) {
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},
    };
    for (auto [name, software] : cases) EXPECT_EQ(isSoftwareGl(name), software) << name;
}

// The choice has two steps: firstChoice() decides from the hints before anything opens, then
// dropGl() judges the name the opened GL renderer reports.
TEST(RendererChoice, AutoAvoidsGlOnTheCpu) {
    struct Case {
        RendererMode asked;
        GlHints hints;
        RendererMode first;
        const char* glRenderer;  // what the GL renderer reports once open
        bool dropped;
    };
    // In the hints, the first flag is the forced software setting and the second the GPU device
    // node. With llvmpipe, Auto gives GL up but an explicit Gl keeps it.
    const Case cases[] = {
        {RendererMode::Auto, {false, true}, RendererMode::Gl, "Mesa Intel(R) UHD Graphics 620", false},
        {RendererMode::Auto, {false, true}, RendererMode::Gl, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {RendererMode::Auto, {false, false}, RendererMode::Software, "", false},  // no GPU device node
        {RendererMode::Auto, {true, true}, RendererMode::Software, "", false},    // LIBGL_ALWAYS_SOFTWARE
        {RendererMode::Gl, {false, false}, RendererMode::Gl, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {RendererMode::Software, {false, true}, RendererMode::Software, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rendererModeName(c.asked)) + " / " + c.glRenderer);
        EXPECT_EQ(firstChoice(c.asked, c.hints), c.first);
        // Where software comes first, no GL renderer opens, so there is no name to judge and the
        // dropped column is not checked.
        if (c.first == RendererMode::Gl) {
            EXPECT_EQ(dropGl(c.asked, c.glRenderer), c.dropped);
        }
    }
}

TEST(RendererChoice, ModesParseByTheirNamesOnly) {
    for (RendererMode m : {RendererMode::Auto, RendererMode::Software, RendererMode::Gl})
        EXPECT_EQ(parseRendererMode(rendererModeName(m)), m);
    // Matching is exact: different case, a shortened name, a trailing space or an empty string
    // gives no mode instead of a default.
    for (const char* bad : {"", "GL", "opengl", "soft", "auto "}) EXPECT_EQ(parseRendererMode(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace tt::test
