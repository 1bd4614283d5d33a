/*
 * Reads the command line and carries out what it asks for. kOptions drives both parsing and the
 * help text; parseCommandLine fills a CommandLine that runMain then acts on. Help, check,
 * component listing and store dump answer and return before any engine exists. Otherwise runMain
 * loads the input script, builds the engine and frontend, loads the first scene and hands over to
 * runHeadless or runWindow, then shuts down and writes the recording. The exit status is 2 for a
 * bad command line or input script and 1 when opening, checking or writing fails.
 */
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

#include "engine/ComponentCatalogue.hpp"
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
#include "platform/Fields.hpp"

namespace tt {
namespace {

// The whole text must be the number: "12x" stops at the 'x' with p short of the end, and empty,
// overflowing or blank-led text sets ec. out keeps its old value on an ec failure, but "12x" has
// already stored 12.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// One row per option: --help is printed from it and parsing reads it, so the
// two cannot disagree.
struct Option {
    const char* flag;
    const char* arg;    // shown in --help; nullptr for a switch
    const char* needs;  // what the value must be, for the error line
    const char* help;   // lines after the first are indented under it
    // Applies the value (empty for a switch); false with `error` set.
    bool (*apply)(const Option&, const std::string& value, CommandLine&, std::string& error);
};

// The message is put together from the row, as in "--seed needs a number, not 'x'".
template <class T>
bool numberOf(const Option& o, const std::string& v, T& out, std::string& error) {
    if (parseNumber(v, out)) return true;
    error = std::string(o.flag) + " needs " + o.needs + ", not '" + v + "'";
    return false;
}

// A frame count or number: a whole number of `least` or more.
bool framesOf(const Option& o, const std::string& v, int64_t least, std::optional<int64_t>& out, std::string& error) {
    int64_t n = 0;
    if (!numberOf(o, v, n, error)) return false;
    // A number that is too small gets its own message: "--at-frame 0" gives "--at-frame needs a
    // frame number of 1 or more".
    if (n < least) {
        error = std::string(o.flag) + " needs " + o.needs + " of " + std::to_string(least) + " or more";
        return false;
    }
    out = n;
    return true;
}

// Each row's function writes its own part of CommandLine. The comma operator in the one-line
// functions assigns the value and then returns true; a switch returns the true it has just stored.
// Repeating --scene replaces the earlier name, whereas --watch collects them.
const Option kOptions[] = {
    {"--scene", "NAME", "a scene name", "start in scene NAME instead of the start scene",
     [](const Option&, const std::string& v, CommandLine& cl, std::string&) { return cl.scene = v, true; }},
    {"--headless", nullptr, nullptr, "run without a window at 60 frames per second of game time",
     [](const Option&, const std::string&, CommandLine& cl, std::string&) { return cl.headless = true; }},
    {"--frames", "N", "a frame count", "stop after N frames",
     [](const Option& o, const std::string& v, CommandLine& cl, std::string& error) {
         return framesOf(o, v, 0, cl.frames, error);
     }},
    {"--inputs", "FILE", "a file", "play a script of held keys, buttons and taps",
     [](const Option&, const std::string& v, CommandLine& cl, std::string&) { return cl.inputs = v, true; }},
    {"--record", "FILE", "a file", "write the session's input to FILE in the same script format",
     [](const Option&, const std::string& v, CommandLine& cl, std::string&) { return cl.record = v, true; }},
    {"--seed", "N", "a number", "seed every random draw (default 1)",
     [](const Option& o, const std::string& v, CommandLine& cl, std::string& error) {
         return numberOf(o, v, cl.seed, error);
     }},
    {"--trace", nullptr, nullptr, "print scene loads, stored-key writes, log lines, sounds, removals",
     [](const Option&, const std::string&, CommandLine& cl, std::string&) { return cl.trace = true; }},
    {"--watch", "NAME", "an object name", "add that object's position and velocity to the trace every 10 frames",
     [](const Option&, const std::string& v, CommandLine& cl, std::string&) {
         cl.watch.push_back(v);
         return true;
     }},
    {"--data-dir", "DIR", "a directory", "keep the stored settings in DIR",
     [](const Option&, const std::string& v, CommandLine& cl, std::string&) { return cl.dataDir = v, true; }},
    {"--game", "DIR", "a directory",
     "use the game data folder DIR (also TRAPTRAIL_GAME_DIR); by default\n"
     "the folder beside the binary or ../share/traptrail",
     [](const Option&, const std::string& v, CommandLine& cl, std::string&) { return cl.gameDir = v, true; }},
    {"--settings", "FILE", "a file",
     "the player's settings (volumes, keys, window); windows use\n"
     "$XDG_CONFIG_HOME/TrapTrail/settings.json without it, headless runs\n"
     "the defaults",
     [](const Option&, const std::string& v, CommandLine& cl, std::string&) { return cl.settings = v, true; }},
    {"--clock", "TICKS", "a tick count",
     "headless wall clock start (100-ns ticks since year 1); without it\n"
     "the clock goes on from the last saved countdown time",
     [](const Option& o, const std::string& v, CommandLine& cl, std::string& error) {
         int64_t t = 0;
         if (!numberOf(o, v, t, error)) return false;
         cl.clock = t;
         return true;
     }},
    {"--screenshot", "FILE", "a file",
     "save the frame given by --at-frame as a PNG (1280 x 720); headless runs\n"
     "need no display and stop after it unless --frames is given",
     [](const Option&, const std::string& v, CommandLine& cl, std::string&) { return cl.screenshot = v, true; }},
    {"--at-frame", "N", "a frame number", "the frame for --screenshot (default 1)",
     [](const Option& o, const std::string& v, CommandLine& cl, std::string& error) {
         return framesOf(o, v, 1, cl.screenshotFrame, error);
     }},
    {"--ads", "MODE", "fill, fail or random:SEED", "simulated adverts: fill, fail or random:SEED (default fill)",
     [](const Option&, const std::string& v, CommandLine& cl, std::string& error) {
         return parseAdsMode(v, cl.ads, error);
     }},
    {"--ad-latency", "S", "a number of seconds", "seconds from an advert request to its result (default 0.5)",
     [](const Option&, const std::string& v, CommandLine& cl, std::string& error) {
         return parseAdLatency(v, cl.ads, error);
     }},
    {"--renderer", "MODE", "software, gl or auto",
     "draw the window with software, gl or auto (default: software where\n"
     "GL itself would run on the CPU, else gl)",
     [](const Option& o, const std::string& v, CommandLine& cl, std::string& error) {
         auto mode = parseRendererMode(v);
         if (!mode) {
             error = std::string(o.flag) + " needs " + o.needs + ", not '" + v + "'";
             return false;
         }
         cl.renderer = *mode;
         return true;
     }},
    {"--verbose", nullptr, nullptr, "also show the sound library's messages about missing devices",
     [](const Option&, const std::string&, CommandLine& cl, std::string&) { return cl.verbose = true; }},
    {"--dump-store", nullptr, nullptr, "print every stored key with its type and value, and exit",
     [](const Option&, const std::string&, CommandLine& cl, std::string&) { return cl.dumpStore = true; }},
    {"--check", nullptr, nullptr, "check every scene and template, print every error, and exit",
     [](const Option&, const std::string&, CommandLine& cl, std::string&) { return cl.check = true; }},
    {"--list-components", nullptr, nullptr,
     "print every component with its designer values (kind and default) and\n"
     "its public operations, and exit",
     [](const Option&, const std::string&, CommandLine& cl, std::string&) { return cl.listComponents = true; }},
    {"--help", nullptr, nullptr, "show this text",
     [](const Option&, const std::string&, CommandLine& cl, std::string&) { return cl.help = true; }},
};

const Option* findOption(const std::string& flag) {
    // -h has no row of its own, so it works but is not in the help text.
    if (flag == "-h") return findOption("--help");
    for (const Option& o : kOptions)
        if (flag == o.flag) return &o;
    return nullptr;
}

}  // namespace

// Built on the first call and kept in a static, so the returned pointer stays valid for later
// callers.
const char* usageText() {
    static const std::string text = [] {
        constexpr size_t kColumn = 21;  // where the descriptions start
        std::string t = "usage: traptrail [options]\n";
        for (const Option& o : kOptions) {
            std::string head = std::string("  ") + o.flag + (o.arg ? std::string(" ") + o.arg : "");
            // Pads the head to the column, or by two spaces when it is too wide. "  --scene NAME"
            // is 14 characters and gets 7; "  --screenshot FILE" is 19 and gets exactly 2.
            head.append(head.size() + 2 <= kColumn ? kColumn - head.size() : 2, ' ');
            std::string help = o.help;
            // at stands on a newline; adding kColumn + 1 steps over it and the inserted spaces to
            // the text that follows, so each newline is handled once.
            for (size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += kColumn + 1)
                help.insert(at + 1, kColumn, ' ');
            t += head + help + "\n";
        }
        return t;
    }();
    return text.c_str();
}

// Works from left to right and stops at the first error, so later mistakes go unreported. Nothing
// is acted on here: even --help waits until the whole line has parsed, and "--help --bogus" is an
// error.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Option* o = findOption(a);
        if (!o) {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        std::string value;
        if (o->arg) {
            // A word starting with two dashes is taken as the next option, so "--scene --headless"
            // reports a missing name. A single dash passes: "--frames -5" gets its value and
            // framesOf refuses it.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs " + o->needs;
                return std::nullopt;
            }
            value = args[++i];
        }
        if (!o->apply(*o, value, cl, error)) return std::nullopt;
    }
    // Tested after the loop because the two options may come in either order. --screenshot alone
    // is fine; the frame then defaults to 1 where it is used.
    if (cl.screenshotFrame && cl.screenshot.empty()) {
        error = "--at-frame needs --screenshot FILE";
        return std::nullopt;
    }
    return cl;
}

std::filesystem::path shippedGameDir() {
    namespace fs = std::filesystem;
    // A set, non-empty variable wins as it stands, with no look for a project.json; a set but
    // empty one counts as unset.
    if (const char* env = std::getenv("TRAPTRAIL_GAME_DIR"); env && *env) return env;
    std::error_code ec;
    // For a binary at /opt/t/bin/traptrail the folders tried are /opt/t/bin/game and then
    // /opt/t/share/traptrail, each needing a project.json. If the link cannot be read, both are
    // skipped.
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // A build tree keeps the data beside the binary; an installed game
        // keeps it in PREFIX/share/traptrail, wherever PREFIX was moved to.
        for (auto dir : {exe.parent_path() / "game", exe.parent_path().parent_path() / "share" / "traptrail"})
            if (fs::exists(dir / "project.json")) return dir;
    }
    // Last resort: the source tree this binary was built from, fixed at compile time.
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
        const size_t dev = data->project().devScenes.size();
        std::cout << "check passed: " << data->project().scenes.size() << " scenes";
        if (dev) std::cout << " and " << dev << (dev == 1 ? " development scene" : " development scenes");
        std::cout << " in " << gameDir.string() << "\n";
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

// Game time advances by the fixed step, whatever the real time; frames are
// drawn only for the screenshot. Returns the exit status.
int runHeadless(Engine& engine, Frontend& frontend, InputScript& script, const CommandLine& cl) {
    const float dt = Time::kFixedStep;
    const int64_t shotFrame = cl.screenshotFrame.value_or(1);
    // Without a screenshot file the shot counts as taken, which switches off both the saving and
    // the error after the loop.
    bool shotTaken = cl.screenshot.empty();
    int status = 0;
    std::string error;
    // Frames count from 1, as input scripts and --at-frame do.
    for (int64_t frame = 1; !engine.quitRequested(); ++frame) {
        // Tested before the frame runs, so exactly N frames are played: N = 2 runs frames 1 and 2
        // and leaves at 3.
        if (cl.frames && frame > *cl.frames) break;
        frontend.beginFrame(&script, nullptr);
        engine.frame(dt);
        if (!shotTaken && frame == shotFrame) {
            // Marked before saving, so a failed save is reported once and not tried again.
            shotTaken = true;
            if (!frontend.screenshot(cl.screenshot, error)) {
                engine.engineLog().error("screenshot: " + error);
                status = 1;
            }
            // With --frames given the run goes on to its full length; otherwise the screenshot was
            // its only end besides a quit.
            if (!cl.frames) break;
        }
    }
    // Reached when --frames or a quit ends the run too early, as with --frames 10 --at-frame 50.
    if (!shotTaken) {
        engine.engineLog().error("screenshot: the run ended before frame " + std::to_string(shotFrame));
        status = 1;
    }
    return status;
}

}  // namespace

int runMain(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    // Comes ahead of every mode below, so that the component listing, the check and a full run all
    // start from the same registered parts.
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
    // The modes from here to the store dump are tried in a fixed order; with several given, the
    // first one wins and the rest are ignored.
    if (cl->check) return runCheck(gameDir);
    if (cl->listComponents) {
        std::fputs(componentCatalogue(ComponentRegistry::instance()).c_str(), stdout);
        return 0;
    }
    if (cl->dumpStore) return runDumpStore(cl->dataDir);

    // Stays empty without --inputs and is still passed on, so both loops can take it
    // unconditionally.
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
        // The block around these objects ends before SDL_Quit, so frontend and engine are
        // destroyed, in that order, while SDL is still up.
        Engine engine(opts, &std::cout);
        if (!engine.open()) return 1;
        Frontend frontend(engine);
        InputRecorder recorder;
        if (!cl->record.empty()) frontend.setRecorder(&recorder);
        std::string first = cl->scene.empty() ? engine.gameData().project().startScene : cl->scene;
        if (!engine.loadSceneNow(first)) return 1;
        const int64_t shotFrame = cl->screenshotFrame.value_or(1);

        if (cl->headless) {
            status = runHeadless(engine, frontend, script, *cl);
        } else {
#ifdef __GLIBC__
            // One malloc arena for every thread: images decoded on the
            // workers are freed on this one, and per-thread arenas would
            // keep their pages (over 10 MiB of a level's resident size).
            mallopt(M_ARENA_MAX, 1);
#endif
            // Decoding the first screen's images overlaps opening the window.
            frontend.enablePrefetch();
            // Points at locals of this function, and the callbacks hold the engine by reference;
            // all of them outlive the runWindow call.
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
            // The file is opened only after the run has ended, so it gets the input of the whole
            // session; binary mode writes its line ends unchanged.
            std::ofstream out(cl->record, std::ios::binary);
            out << recorder.text();
            // Flushing brings a full disk to light here; a file that could not be opened fails the
            // same test. Either turns the status into 1.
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
