// Costs that must not grow with the size of the data.
//   check-refs/N    check a scene of N objects, each referring to another
//   script-frame/N  one frame of input from a script of N lines
//   check-scene/K   open the game folder and read and check a scene of the
//                   real game (0 the menu, 1 level4, 2 the boss): what a
//                   headless run pays before it builds the scene
//   library-parse/K only the JSON library's parse of that scene's file
// Prints the per-reference cost at 40000 against 5000 objects (about 1 when
// resolving is linear), a frame's cost with 500000 lines against 10, and
// each real scene's whole check against the library parsing its file alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/InputScript.hpp"
#include "engine/InputState.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/scene/GameData.hpp"
#include "engine/ui/PresentationParts.hpp"
#include "platform/Fields.hpp"

namespace {

using namespace tt;

class Pointer final : public Component {
public:
    static constexpr const char* kTypeName = "BenchPointer";
    static void describe(Fields<Pointer>& f) { f.field("target", &Pointer::target); }
    Ref<Object> target;
};
TT_REGISTER_COMPONENT(Pointer);

std::string sceneWithReferences(int n) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < n; ++i) {
        text += i ? "," : "";
        text += R"({"name": "o)" + std::to_string(i) + R"(", "components": {"BenchPointer": {"target": "o)" +
                std::to_string((static_cast<long>(i) * 7919) % n) + R"("}}})";
    }
    return text + "]}";
}

void checkRefs(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string text = sceneWithReferences(n);
    std::vector<LoadError> errors;
    auto data = GameData::openText("/nonexistent-bench-game", R"({"scenes": ["s"]})", errors);
    for (auto _ : state) {
        auto e = data->checkSceneText("s", text);
        if (!e.empty()) state.SkipWithError(e[0].text().c_str());
    }
    state.counters["per_ref_ns"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(checkRefs)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond);

const char* const kRealScenes[] = {"Menu", "level4", "Boss"};

std::filesystem::path gameDir() { return std::filesystem::path(TT_SOURCE_DIR) / "game"; }

void checkScene(benchmark::State& state) {
    registerAnimatorPart();
    registerAudioParts();
    registerPresentationParts();
    const char* name = kRealScenes[state.range(0)];
    for (auto _ : state) {
        std::vector<LoadError> errors;
        auto data = GameData::open(gameDir(), errors);
        if (!data) {
            state.SkipWithError(errors.empty() ? "no game data" : errors[0].text().c_str());
            return;
        }
        auto def = data->scene(name, errors);
        if (!def) {
            state.SkipWithError(errors.empty() ? "scene refused" : errors[0].text().c_str());
            return;
        }
        benchmark::DoNotOptimize(def.get());
    }
}
BENCHMARK(checkScene)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void libraryParse(benchmark::State& state) {
    std::ifstream in(gameDir() / "scenes" / (std::string(kRealScenes[state.range(0)]) + ".json"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    for (auto _ : state) {
        auto j = nlohmann::ordered_json::parse(text, nullptr, true, /*ignore_comments=*/true);
        benchmark::DoNotOptimize(j.size());
    }
}
BENCHMARK(libraryParse)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void scriptFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < n; ++i)
        text += std::to_string(1 + i * 3) + "-" + std::to_string(3 + i * 3) + (i % 2 ? " key Right\n" : " button Jump\n");
    InputScript script;
    std::string error;
    if (!script.parse(text, error)) state.SkipWithError(error.c_str());
    InputState in;
    int64_t frame = 1;
    for (auto _ : state) {
        script.apply(frame, in);
        benchmark::DoNotOptimize(script.tapsAt(frame));
        frame = frame % (3 * n) + 1;
    }
}
BENCHMARK(scriptFrame)->Arg(10)->Arg(500000)->Unit(benchmark::kNanosecond);

class Collect : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;  // per iteration
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            seconds[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto get = [&](const std::string& name) {
        auto it = reporter.seconds.find(name);
        return it == reporter.seconds.end() ? 0.0 : it->second;
    };
    const double small = get("checkRefs/5000"), large = get("checkRefs/40000");
    if (small > 0 && large > 0)
        std::printf("per-reference check cost, 40000 vs 5000 objects: %.2f\n", (large / 40000) / (small / 5000));
    const double few = get("scriptFrame/10"), many = get("scriptFrame/500000");
    if (few > 0 && many > 0) std::printf("script frame cost, 500000 vs 10 lines: %.2f\n", many / few);
    for (int k = 0; k < 3; ++k) {
        const std::string arg = "/" + std::to_string(k);
        const double whole = get("checkScene" + arg), parse = get("libraryParse" + arg);
        if (whole > 0 && parse > 0)
            std::printf("%s: open and check vs the library's parse of its file alone: %.2f\n", kRealScenes[k],
                        whole / parse);
    }
    benchmark::Shutdown();
    return 0;
}
