// A whole level simulated headless: how much faster than real time it runs,
// and what one frame costs against the bare physics step of the same world.
//   level-60s       load level1 and run 3600 frames (60 s of game time)
//   level-frame     one engine frame of the running level
//   physics-step    one physics step of the same world, nothing else
// Prints "game-time/wall-time ratio" and "frame/physics-step ratio".
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/Engine.hpp"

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

BENCHMARK(levelSixtySeconds)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(levelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(physicsStep)->Unit(benchmark::kMicrosecond);

class Collect : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;  // per iteration
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) seconds[r.benchmark_name()] = r.GetAdjustedRealTime() /
                                                                  benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::filesystem::remove_all(dataDir());
    auto find = [&](const std::string& prefix) {
        for (auto& [name, s] : reporter.seconds)
            if (name.rfind(prefix, 0) == 0) return s;
        return 0.0;
    };
    double whole = find("levelSixtySeconds"), frame = find("levelFrame"), step = find("physicsStep");
    if (whole > 0) std::printf("game-time/wall-time ratio: %.1f\n", 60.0 / whole);
    if (step > 0) std::printf("frame/physics-step ratio: %.2f\n", frame / step);
    benchmark::Shutdown();
    return 0;
}
