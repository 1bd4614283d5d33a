// The game in a window: a resizable, HiDPI-aware window with the 1280 x 720
// canvas letterboxed into it, at most 60 frames a second (vsync is not
// always honoured), suspended while minimised or unfocused.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/window/RendererChoice.hpp"

namespace tt {

class Engine;
class Frontend;
class InputScript;

// How the window is made; the settings screen and the command line fill it.
struct WindowOptions {
    RendererMode renderer = RendererMode::Auto;
    bool vsync = true;  // honoured by the GL renderer only
};

struct WindowRun {
    WindowOptions options;
    const InputScript* script = nullptr;
    std::optional<int64_t> frames;
    std::filesystem::path screenshot;
    int64_t screenshotFrame = 1;
    // Silences (true) and resumes (false) the sound while suspended.
    std::function<void(bool)> suspendSound;
    // Once the first frame is on screen: start-up work that need not delay it.
    std::function<void()> firstFramePresented;
    // Before each frame reads its events, with that frame's number: tests
    // drive virtual controllers from here.
    std::function<void(int64_t)> beforeFrame;
    // Every frame simulates one 1/60 s step however long it took, never
    // idles and does not wait for its pace: a test driving the window frame
    // by frame gets the same game on a slow machine as on a fast one.
    bool fixedFrames = false;
    // When the program started, for the first-frame time in the log.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// Runs until the game quits, the window closes or `frames` have run; the
// exit status.
int runWindow(Engine& engine, Frontend& frontend, const WindowRun& run);

}  // namespace tt
