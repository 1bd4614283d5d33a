// Costs that must not grow with the size of the data.
//   check-refs/N    check a scene of N objects, each referring to another
//   script-frame/N  one frame of input from a script of N lines
// Prints the per-reference cost at 40000 against 5000 objects (about 1 when
// resolving is linear) and a frame's cost with 500000 lines against 10.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/InputScript.hpp"
#include "engine/InputState.hpp"
#include "engine/scene/GameData.hpp"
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
    benchmark::Shutdown();
    return 0;
}
