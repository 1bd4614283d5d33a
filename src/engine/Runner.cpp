#include "engine/Runner.hpp"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/Engine.hpp"
#include "engine/InputRecorder.hpp"
#include "engine/InputScript.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/scene/GameData.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/store/FileStore.hpp"
#include "engine/ui/PresentationParts.hpp"
#include "engine/window/Frontend.hpp"
#include "engine/window/WindowLoop.hpp"

namespace tt {
namespace {

template <class T>
bool parseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

const char* usageText() {
    return "usage: traptrail [options]\n"
           "  --scene NAME       start in scene NAME instead of the start scene\n"
           "  --headless         run without a window at 60 frames per second of game time\n"
           "  --frames N         stop after N frames\n"
           "  --inputs FILE      play a script of held keys, buttons and taps\n"
           "  --record FILE      write the session's input to FILE in the same script format\n"
           "  --seed N           seed every random draw (default 1)\n"
           "  --trace            print scene loads, stored-key writes, log lines, sounds, removals\n"
           "  --watch NAME       add that object's position and velocity to the trace every 10 frames\n"
           "  --data-dir DIR     keep the stored settings in DIR\n"
           "  --game DIR         use the game data folder DIR (also TRAPTRAIL_GAME_DIR); by default\n"
           "                     the folder beside the binary or ../share/traptrail\n"
           "  --settings FILE    the player's settings (volumes, keys, window); windows use\n"
           "                     $XDG_CONFIG_HOME/TrapTrail/settings.json without it, headless runs\n"
           "                     the defaults\n"
           "  --clock TICKS      headless wall clock start (100-ns ticks since year 1); without it\n"
           "                     the clock goes on from the last saved countdown time\n"
           "  --screenshot FILE  save the frame given by --at-frame as a PNG (1280 x 720); headless runs\n"
           "                     need no display and stop after it unless --frames is given\n"
           "  --at-frame N       the frame for --screenshot (default 1)\n"
           "  --ads MODE         simulated adverts: fill, fail or random:SEED (default fill)\n"
           "  --ad-latency S     seconds from an advert request to its result (default 0.5)\n"
           "  --renderer MODE    draw the window with software, gl or auto (default: software where\n"
           "                     GL itself would run on the CPU, else gl)\n"
           "  --verbose          also show the sound library's messages about missing devices\n"
           "  --dump-store       print every stored key with its type and value, and exit\n"
           "  --check            check every scene and template, print every error, and exit\n"
           "  --help             show this text\n";
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        auto number = [&](auto& out, const char* what) {
            const std::string* v = value(what);
            if (!v) return false;
            if (!parseNumber(*v, out)) {
                error = a + " needs " + what + ", not '" + *v + "'";
                return false;
            }
            return true;
        };
        if (a == "--scene") {
            auto* v = value("a scene name");
            if (!v) return std::nullopt;
            cl.scene = *v;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!number(n, "a frame count")) return std::nullopt;
            if (n < 0) {
                error = "--frames needs a frame count of 0 or more";
                return std::nullopt;
            }
            cl.frames = n;
        } else if (a == "--record") {
            auto* v = value("a file");
            if (!v) return std::nullopt;
            cl.record = *v;
        } else if (a == "--inputs") {
            auto* v = value("a file");
            if (!v) return std::nullopt;
            cl.inputs = *v;
        } else if (a == "--seed") {
            if (!number(cl.seed, "a number")) return std::nullopt;
        } else if (a == "--trace") {
            cl.trace = true;
        } else if (a == "--watch") {
            auto* v = value("an object name");
            if (!v) return std::nullopt;
            cl.watch.push_back(*v);
        } else if (a == "--data-dir") {
            auto* v = value("a directory");
            if (!v) return std::nullopt;
            cl.dataDir = *v;
        } else if (a == "--game") {
            auto* v = value("a directory");
            if (!v) return std::nullopt;
            cl.gameDir = *v;
        } else if (a == "--settings") {
            auto* v = value("a file");
            if (!v) return std::nullopt;
            cl.settings = *v;
        } else if (a == "--clock") {
            int64_t t = 0;
            if (!number(t, "a tick count")) return std::nullopt;
            cl.clock = t;
        } else if (a == "--screenshot") {
            auto* v = value("a file");
            if (!v) return std::nullopt;
            cl.screenshot = *v;
        } else if (a == "--at-frame") {
            int64_t n = 0;
            if (!number(n, "a frame number")) return std::nullopt;
            if (n < 1) {
                error = "--at-frame needs a frame number of 1 or more";
                return std::nullopt;
            }
            cl.screenshotFrame = n;
        } else if (a == "--ads") {
            auto* v = value("fill, fail or random:SEED");
            if (!v || !parseAdsMode(*v, cl.ads, error)) return std::nullopt;
        } else if (a == "--ad-latency") {
            auto* v = value("a number of seconds");
            if (!v || !parseAdLatency(*v, cl.ads, error)) return std::nullopt;
        } else if (a == "--renderer") {
            auto* v = value("software, gl or auto");
            if (!v) return std::nullopt;
            auto mode = parseRendererMode(*v);
            if (!mode) {
                error = "--renderer needs software, gl or auto, not '" + *v + "'";
                return std::nullopt;
            }
            cl.renderer = *mode;
        } else if (a == "--verbose") {
            cl.verbose = true;
        } else if (a == "--dump-store") {
            cl.dumpStore = true;
        } else if (a == "--check") {
            cl.check = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (cl.screenshotFrame && cl.screenshot.empty()) {
        error = "--at-frame needs --screenshot FILE";
        return std::nullopt;
    }
    return cl;
}

std::filesystem::path shippedGameDir() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("TRAPTRAIL_GAME_DIR"); env && *env) return env;
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // A build tree keeps the data beside the binary; an installed game
        // keeps it in PREFIX/share/traptrail, wherever PREFIX was moved to.
        for (auto dir : {exe.parent_path() / "game", exe.parent_path().parent_path() / "share" / "traptrail"})
            if (fs::exists(dir / "project.json")) return dir;
    }
    return fs::path(TT_SOURCE_DIR) / "game";
}

namespace {

int runCheck(const std::filesystem::path& gameDir) {
    std::vector<LoadError> errors;
    auto data = GameData::open(gameDir, errors);
    if (data) {
        auto more = data->checkAll();
        errors.insert(errors.end(), more.begin(), more.end());
    }
    for (auto& e : errors) std::cout << e.text() << '\n';
    if (errors.empty()) {
        std::cout << "check passed: " << data->project().scenes.size() << " scenes in " << gameDir.string() << "\n";
        return 0;
    }
    std::cout << errors.size() << (errors.size() == 1 ? " error\n" : " errors\n");
    return 1;
}

int runDumpStore(const std::filesystem::path& dataDir) {
    Trace trace;
    EngineLog log(trace);
    FileStore store(dataDir.empty() ? FileStore::defaultDataDir() : dataDir, log);
    store.load(FileStore::Access::ReadOnly);  // looking must not move or make files
    std::cout << dumpStore(store);
    return 0;
}

}  // namespace

int runMain(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    registerPresentationParts();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = parseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "traptrail: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (cl->help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    std::filesystem::path gameDir = cl->gameDir.empty() ? shippedGameDir() : cl->gameDir;
    if (cl->check) return runCheck(gameDir);
    if (cl->dumpStore) return runDumpStore(cl->dataDir);

    InputScript script;
    if (!cl->inputs.empty()) {
        if (!script.load(cl->inputs, error)) {
            std::fprintf(stderr, "traptrail: %s\n", error.c_str());
            return 2;
        }
    }

    EngineOptions opts;
    opts.gameDir = gameDir;
    opts.dataDir = cl->dataDir;
    opts.seed = cl->seed;
    opts.trace = cl->trace;
    opts.watch = cl->watch;
    opts.clockStart = cl->clock;
    opts.headless = cl->headless;
    opts.ads = cl->ads;
    // Headless runs repeat exactly: the player's own settings stay out
    // unless a file is named.
    opts.settingsFile = !cl->settings.empty() ? cl->settings
                        : cl->headless        ? std::filesystem::path()
                                              : defaultSettingsFile();
    int status = 0;
    {
        Engine engine(opts, &std::cout);
        if (!engine.open()) return 1;
        Frontend frontend(engine);
        InputRecorder recorder;
        if (!cl->record.empty()) frontend.setRecorder(&recorder);
        std::string first = cl->scene.empty() ? engine.gameData().project().startScene : cl->scene;
        if (!engine.loadSceneNow(first)) return 1;
        const int64_t shotFrame = cl->screenshotFrame.value_or(1);

        if (cl->headless) {
            // Game time advances by the fixed step, whatever the real time.
            const float dt = Time::kFixedStep;
            bool shotTaken = cl->screenshot.empty();
            for (int64_t frame = 1; !engine.quitRequested(); ++frame) {
                if (cl->frames && frame > *cl->frames) break;
                frontend.beginFrame(&script, nullptr);
                engine.frame(dt);
                if (!shotTaken && frame == shotFrame) {
                    shotTaken = true;
                    if (!frontend.screenshot(cl->screenshot, error)) {
                        engine.engineLog().error("screenshot: " + error);
                        status = 1;
                    }
                    if (!cl->frames) break;
                }
            }
            if (!shotTaken) {
                engine.engineLog().error("screenshot: the run ended before frame " + std::to_string(shotFrame));
                status = 1;
            }
        } else {
#ifdef __GLIBC__
            // One malloc arena for every thread: images decoded on the
            // workers are freed on this one, and per-thread arenas would
            // keep their pages (over 10 MiB of a level's resident size).
            mallopt(M_ARENA_MAX, 1);
#endif
            // Decoding the first screen's images overlaps opening the window.
            frontend.enablePrefetch();
            WindowRun run;
            run.script = &script;
            run.frames = cl->frames;
            run.screenshot = cl->screenshot;
            run.screenshotFrame = shotFrame;
            run.started = started;
            run.options.renderer = cl->renderer;
            // Sound and the rest of the images come after the first frame.
            run.firstFramePresented = [&engine, verbose = cl->verbose] { engine.audioSystem().openDevice(verbose); };
            run.suspendSound = [&engine](bool on) { engine.audioSystem().suspend(on); };
            status = runWindow(engine, frontend, run);
        }
        engine.shutdown();
        engine.audioSystem().close();
        if (!cl->record.empty()) {
            std::ofstream out(cl->record, std::ios::binary);
            out << recorder.text();
            if (!out.flush()) {
                std::fprintf(stderr, "traptrail: cannot write the recorded input to %s\n", cl->record.c_str());
                status = 1;
            }
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace tt
