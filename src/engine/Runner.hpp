// The command line and the two ways of running: a window, or headless.
// Both run the same frame: input (script, devices, taps, hotkeys), then
// Engine::frame, then drawing; headless runs draw only for a screenshot.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdsOptions.hpp"
#include "engine/window/RendererChoice.hpp"

namespace tt {

struct CommandLine {
    std::string scene;
    bool headless = false;
    std::optional<int64_t> frames;
    std::filesystem::path inputs;
    std::filesystem::path record;
    uint64_t seed = 1;
    bool trace = false;
    std::vector<std::string> watch;
    std::filesystem::path dataDir;
    std::filesystem::path gameDir;
    std::filesystem::path settings;   // the player's settings file
    std::optional<int64_t> clock;
    bool dumpStore = false;
    bool check = false;
    bool help = false;
    std::filesystem::path screenshot;     // PNG of one frame
    std::optional<int64_t> screenshotFrame;
    AdsOptions ads;
    RendererMode renderer = RendererMode::Auto;
    bool verbose = false;
};

// Parses argv; on a wrong flag or a missing value returns nullopt and sets
// `error` to one line.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* usageText();

// The game folder shipped with this binary: TRAPTRAIL_GAME_DIR, else the
// folder beside it (build tree), else ../share/traptrail (installed).
std::filesystem::path shippedGameDir();

int runMain(int argc, char** argv);

}  // namespace tt
