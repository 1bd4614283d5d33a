// The whole pipeline on the shipped game data: arbitrary bytes as the text of
// a level file are checked (templates expand, assets are looked up), built
// into a running engine and played for a few frames with the character
// running and jumping. What the checker accepts must run.
//
// The first byte picks which listed scene the text stands in for, so scenes
// with and without a level canvas, a character or lives are all reached. The
// seeds in fuzz/corpus/game are the shipped scene files, each after the byte
// of its place in the scene list.
#include <stdlib.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.hpp"
#include "engine/InputState.hpp"
#include "engine/scene/GameData.hpp"
#include "platform/Time.hpp"

namespace {

// Stored settings go to memory-backed storage where there is some: every
// scene change saves, and a disk sync per input would be most of the work.
const std::filesystem::path& dataDir() {
    static const std::filesystem::path dir = [] {
        std::string pattern = std::filesystem::exists("/dev/shm") ? "/dev/shm/tt-fuzz-XXXXXX"
                                                                  : (std::filesystem::temp_directory_path() / "tt-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) __builtin_trap();
        return std::filesystem::path(pattern);
    }();
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        return true;
    }();
    (void)cleanup;
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    tt::EngineOptions options;
    options.gameDir = std::filesystem::path(TT_SOURCE_DIR) / "game";
    options.dataDir = dataDir();
    options.headless = true;
    options.clockStart = 638000000000000000;  // fixed, so a crash repeats
    // A fresh engine per input: objects that survive scene changes would
    // otherwise pile up from one input to the next.
    tt::Engine engine(options);
    engine.engineLog().setEcho(false);
    if (!engine.open()) __builtin_trap();  // the shipped project must open

    const auto& scenes = engine.gameData().project().scenes;
    const std::string& name = scenes[bytes[0] % scenes.size()];
    std::string_view text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    if (!engine.loadSceneText(name, text)) return 0;

    for (int frame = 1; frame <= 40 && !engine.quitRequested(); ++frame) {
        tt::InputState& in = engine.inputState();
        in.clear();
        in.setKey(tt::Key::Right, frame > 5);
        in.setButton("Right", frame > 5);
        in.setButton("Jump", frame % 12 < 3);
        engine.frame(tt::Time::kFixedStep);
    }
    return 0;
}
