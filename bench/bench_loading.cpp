// Costs that must not grow with the size of the data, and what loading the
// real game's scenes costs.
//   check-refs/N    check a scene of N objects, each referring to another
//   script-frame/N  one frame of input from a script of N lines
//   check-scene/K   open the game folder and read and check a scene of the
//                   real game (0 the menu, 1 level4, 2 the boss): what a
//                   headless run pays before it builds the scene
//   library-parse/K only the JSON library's parse of that scene's file
//   load-scene/K    a fresh headless game's first load of a real scene
//                   (checked and built), as a replay starts
//   reload-scene/K  the same scene loaded again in that game, as a restart
//                   after a death or a second level with the same templates
//   spawn-bomb      one falling bomb of the boss's approach copied into the
//                   running scene and removed again
// Prints the per-reference cost at 40000 against 5000 objects (about 1 when
// resolving is linear), a frame's cost with 500000 lines against 10, each
// real scene's whole check against the library parsing its file alone, and
// each scene's reload against its first load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "MedianReporter.hpp"
#include "engine/Engine.hpp"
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

const char* const kLoadedScenes[] = {"level1", "level4", "ComeBoss", "Boss", "LevelSelect"};

// The store of the games the bench opens, removed when it ends.
std::filesystem::path dataDir() {
    return std::filesystem::temp_directory_path() / ("tt-bench-loading-" + std::to_string(::getpid()));
}

std::unique_ptr<Engine> openGame() {
    EngineOptions o;
    o.gameDir = gameDir();
    o.dataDir = dataDir();
    o.clockStart = 0;
    auto e = std::make_unique<Engine>(o);
    e->engineLog().setEcho(false);
    if (!e->open()) return nullptr;
    return e;
}

void loadScene(benchmark::State& state) {
    const char* name = kLoadedScenes[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        auto e = openGame();
        if (!e) return state.SkipWithError("the game did not open");
        state.ResumeTiming();
        if (!e->loadSceneNow(name)) return state.SkipWithError("the scene did not load");
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(loadScene)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void reloadScene(benchmark::State& state) {
    const char* name = kLoadedScenes[state.range(0)];
    auto e = openGame();
    if (!e || !e->loadSceneNow(name)) return state.SkipWithError("the scene did not load");
    for (auto _ : state)
        if (!e->loadSceneNow(name)) return state.SkipWithError("the scene did not load again");
}
BENCHMARK(reloadScene)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void spawnBomb(benchmark::State& state) {
    auto e = openGame();
    if (!e || !e->loadSceneNow("ComeBoss")) return state.SkipWithError("the scene did not load");
    Scene& scene = e->scene();
    const Template bomb{"BossBomb"};
    for (auto _ : state) {
        Object& o = scene.instantiate(bomb, {0, 6, 0});
        scene.destroy(o);
        scene.flushRemovals(0);
    }
}
BENCHMARK(spawnBomb)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    tt::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto get = [&](const std::string& name) { return reporter.seconds(name); };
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
    for (int k = 0; k < static_cast<int>(std::size(kLoadedScenes)); ++k) {
        const std::string arg = "/" + std::to_string(k);
        const double first = get("loadScene" + arg), again = get("reloadScene" + arg);
        if (first > 0 && again > 0)
            std::printf("%s: first load %.2f ms, loaded again %.2f ms (%.2f of the first)\n", kLoadedScenes[k],
                        first * 1e3, again * 1e3, again / first);
    }
    if (double spawn = get("spawnBomb"); spawn > 0) std::printf("one bomb copied and removed: %.1f us\n", spawn * 1e6);
    std::filesystem::remove_all(dataDir());
    benchmark::Shutdown();
    return 0;
}
