/*
 * Picks the window's renderer in two stages: firstChoice() judges by the environment and device
 * nodes before GL is opened, and dropGl() judges by the driver's name afterwards. Both decide only
 * for Auto; an explicit mode is kept as asked.
 */
#include "engine/window/RendererChoice.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace tt {

std::optional<RendererMode> parseRendererMode(std::string_view text) {
    if (text == "auto") return RendererMode::Auto;
    if (text == "software") return RendererMode::Software;
    if (text == "gl") return RendererMode::Gl;
    return std::nullopt;
}

const char* rendererModeName(RendererMode mode) {
    switch (mode) {
        case RendererMode::Software: return "software";
        case RendererMode::Gl: return "gl";
        default: return "auto";
    }
}

bool isSoftwareGl(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char
    // parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

GlHints probeGlHints() {
    GlHints h;
    const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    const char* gallium = std::getenv("GALLIUM_DRIVER");
    // An empty value or "0" does not count as forcing software, and GALLIUM_DRIVER counts only
    // when it names a CPU driver.
    h.softwareForced = (always && *always && std::string_view(always) != "0") ||
                       (gallium && (isSoftwareGl(gallium)));
#ifdef __linux__
    // Mesa falls back to a CPU driver when no render node is there.
    std::error_code ec;
    // The error_code overloads do not throw; a path that cannot be checked reads as absent.
    // Outside Linux gpuDevice keeps its default, true.
    h.gpuDevice = std::filesystem::exists("/dev/dri/renderD128", ec) || std::filesystem::exists("/dev/dri/card0", ec) ||
                  std::filesystem::exists("/dev/nvidia0", ec);
#endif
    return h;
}

RendererMode firstChoice(RendererMode asked, const GlHints& hints) {
    if (asked != RendererMode::Auto) return asked;
    return hints.softwareForced || !hints.gpuDevice ? RendererMode::Software : RendererMode::Gl;
}

bool dropGl(RendererMode asked, std::string_view glRenderer) {
    return asked == RendererMode::Auto && isSoftwareGl(glRenderer);
}

}  // namespace tt
