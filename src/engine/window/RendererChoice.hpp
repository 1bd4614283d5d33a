// Which SDL renderer draws the window. A software GL driver costs several
// cores and tens of MiB to draw what SDL's own software renderer draws with
// a fraction of one, so "auto" uses GL only where a real GPU is behind it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tt {

enum class RendererMode { Auto, Software, Gl };

// "auto", "software" or "gl"; nullopt for anything else.
std::optional<RendererMode> parseRendererMode(std::string_view text);
const char* rendererModeName(RendererMode mode);

// Whether a GL_RENDERER string names a driver that draws on the CPU.
bool isSoftwareGl(std::string_view glRenderer);

// What the machine tells without opening GL.
struct GlHints {
    bool softwareForced = false;  // the environment asks Mesa for a CPU driver
    bool gpuDevice = true;        // a GPU device node exists
};
GlHints probeGlHints();

// The renderer to try first: software when asked, or when on "auto" the
// hints already say GL would run on the CPU.
RendererMode firstChoice(RendererMode asked, const GlHints& hints);

// After a GL renderer opened: whether "auto" should drop it for the
// software renderer, given its GL_RENDERER string (empty when unknown).
bool dropGl(RendererMode asked, std::string_view glRenderer);

}  // namespace tt
