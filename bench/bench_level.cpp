// A whole level simulated headless: how much faster than real time it runs,
// and what one frame costs against the bare physics step of the same world.
//   level-60s       load level1 and run 3600 frames (60 s of game time)
//   level-frame     one engine frame of the running level
//   physics-step    one physics step of the same world, nothing else
//   replay/NAME     every goal replay under tests/replays, played as the
//                   headless game plays it (input script, taps, frame loop)
// Prints "game-time/wall-time ratio", "frame/physics-step ratio" and each
// replay's speed as a multiple of real time, from the medians when run with
// --benchmark_repetitions. Every replay also counts the heap allocations its
// frames make (allocs_per_frame; loading the level is not counted) and how
// long quitting takes (quit_ms: the store's synced save, timed apart).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <new>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <map>
#include <memory>
#include <string>

#include "MedianReporter.hpp"
#include "engine/Engine.hpp"
#include "engine/InputScript.hpp"
#include "engine/window/Frontend.hpp"

// Every allocation of the process, counted.
std::atomic<unsigned long long> gAllocations{0};

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace tt;

std::filesystem::path dataDir() {
    return std::filesystem::temp_directory_path() / ("tt-bench-level-" + std::to_string(::getpid()));
}

std::unique_ptr<Engine> openLevel(const char* scene) {
    EngineOptions o;
    o.gameDir = std::filesystem::path(TT_SOURCE_DIR) / "game";
    o.dataDir = dataDir();
    o.clockStart = 0;
    auto e = std::make_unique<Engine>(o);
    e->engineLog().setEcho(false);
    if (!e->open() || !e->loadSceneNow(scene)) return nullptr;
    e->store().setInt("yourlife", 5);
    return e;
}

void levelSixtySeconds(benchmark::State& state) {
    for (auto _ : state) {
        auto e = openLevel("level1");
        if (!e) {
            state.SkipWithError("level1 did not load");
            return;
        }
        for (int i = 0; i < 3600; ++i) e->frame(Time::kFixedStep);
    }
    state.counters["game_seconds"] = 60;
}

void levelFrame(benchmark::State& state) {
    auto e = openLevel("level1");
    if (!e) return state.SkipWithError("level1 did not load");
    for (int i = 0; i < 120; ++i) e->frame(Time::kFixedStep);  // let things settle
    for (auto _ : state) e->frame(Time::kFixedStep);
}

void physicsStep(benchmark::State& state) {
    auto e = openLevel("level1");
    if (!e) return state.SkipWithError("level1 did not load");
    for (int i = 0; i < 120; ++i) e->frame(Time::kFixedStep);
    for (auto _ : state) e->scene().physics().step(Time::kFixedStep);
}

// A goal replay from a fresh store with five lives, until a second after
// its script ends.
struct Replay {
    std::string scene;
    InputScript script;
    int64_t frames = 0;
};

// Replay files are named in lower case ("2level1-goal.txt"); the scene is
// the one whose file name matches regardless of case ("2Level1").
std::string sceneNamed(const std::string& lower) {
    auto fold = [](std::string s) {
        for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TT_SOURCE_DIR) / "game/scenes", ec))
        if (entry.path().extension() == ".json" && fold(entry.path().stem().string()) == fold(lower))
            return entry.path().stem().string();
    return lower;
}

std::vector<Replay> goalReplays() {
    std::vector<Replay> out;
    const auto dir = std::filesystem::path(TT_SOURCE_DIR) / "tests/replays";
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        const auto at = name.find("-goal.txt");
        if (at == std::string::npos) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        Replay r;
        r.scene = sceneNamed(name.substr(0, at));
        std::string error;
        if (!r.script.parse(text.str(), error)) continue;
        r.frames = r.script.lastFrame() + 60;
        out.push_back(std::move(r));
    }
    std::sort(out.begin(), out.end(), [](const Replay& a, const Replay& b) {
        return a.scene.size() != b.scene.size() ? a.scene.size() < b.scene.size() : a.scene < b.scene;
    });
    return out;
}

// The timed part is the load and the play. Quitting is timed on its own: it
// waits for the store's synced save, a disk's cost that does not grow with play.
void playReplay(benchmark::State& state, const Replay* r) {
    double allocations = 0;
    std::vector<double> quits;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dataDir());
        EngineOptions o;
        o.gameDir = std::filesystem::path(TT_SOURCE_DIR) / "game";
        o.dataDir = dataDir();
        o.clockStart = 0;
        auto e = std::make_unique<Engine>(o);
        e->engineLog().setEcho(false);
        if (!e->open()) return state.SkipWithError("the game did not open");
        e->store().setInt("yourlife", 5);
        state.ResumeTiming();
        if (!e->loadSceneNow(r->scene)) return state.SkipWithError("the level did not load");
        auto frontend = std::make_unique<Frontend>(*e);
        const unsigned long long before = gAllocations.load(std::memory_order_relaxed);
        int64_t f = 1;
        for (; f <= r->frames && !e->quitRequested(); ++f) {
            frontend->beginFrame(&r->script, nullptr);
            e->frame(Time::kFixedStep);
        }
        allocations = static_cast<double>(gAllocations.load(std::memory_order_relaxed) - before) / static_cast<double>(f - 1);
        state.PauseTiming();
        const auto quitStart = std::chrono::steady_clock::now();
        frontend.reset();
        e.reset();
        quits.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - quitStart).count());
        state.ResumeTiming();
    }
    std::sort(quits.begin(), quits.end());
    state.counters["game_seconds"] = static_cast<double>(r->frames) / 60.0;
    state.counters["allocs_per_frame"] = allocations;
    if (!quits.empty()) state.counters["quit_ms"] = quits[quits.size() / 2];
}

BENCHMARK(levelSixtySeconds)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(levelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(physicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    static const std::vector<Replay> replays = goalReplays();
    for (const Replay& r : replays)
        benchmark::RegisterBenchmark(("replay/" + r.scene).c_str(), playReplay, &r)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    tt::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::filesystem::remove_all(dataDir());
    double whole = reporter.seconds("levelSixtySeconds"), frame = reporter.seconds("levelFrame"),
           step = reporter.seconds("physicsStep");
    if (whole > 0) std::printf("game-time/wall-time ratio: %.1f\n", 60.0 / whole);
    if (step > 0 && frame > 0) std::printf("frame/physics-step ratio: %.2f\n", frame / step);
    // Against CPU time as well: on a busy machine the wall clock says more
    // about the neighbours than about the game.
    for (const Replay& r : replays) {
        const auto* run = reporter.find("replay/" + r.scene);
        const double game = static_cast<double>(r.frames) / 60.0;
        if (!run || run->seconds <= 0 || run->cpuSeconds <= 0) continue;
        auto counter = [&](const char* name) {
            const auto it = run->counters.find(name);
            return it == run->counters.end() ? 0.0 : it->second;
        };
        std::printf("%s goal replay: %.0fx real time (%.0fx per CPU second), %.2f allocations per frame, "
                    "quit %.1f ms\n",
                    r.scene.c_str(), game / run->seconds, game / run->cpuSeconds, counter("allocs_per_frame"),
                    counter("quit_ms"));
    }
    benchmark::Shutdown();
    return 0;
}
