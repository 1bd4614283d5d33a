// One frame of the level select screen's store traffic (100 integer reads,
// 10 integer writes) on FileStore against a bare hash map. Prints the time
// ratio at the end; the goal is at most 2.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/store/FileStore.hpp"

namespace {

struct QuietLog final : tt::Log {
    void write(tt::LogLevel, std::string_view) override {}
};

// The keys the level select screen looks at, in reading order.
std::vector<std::string> readKeys() {
    std::vector<std::string> keys;
    for (int i = 1; i <= 10; ++i) keys.push_back("lv" + std::to_string(i));
    for (int i = 2; i <= 10; ++i) keys.push_back("level" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) keys.push_back("s" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) keys.push_back("2-s" + std::to_string(i));
    for (const char* k : {"2-lv1", "2-lv2", "2-level2", "2-level3", "yourlife", "pause", "language",
                          "audiomute", "lvselect", "DieMC", "never-set"})
        keys.push_back(k);
    std::vector<std::string> reads;
    while (reads.size() < 100) reads.push_back(keys[reads.size() % keys.size()]);
    return reads;
}

std::vector<std::string> writeKeys() {
    std::vector<std::string> keys;
    for (int i = 1; i <= 10; ++i) keys.push_back("s" + std::to_string(i));
    return keys;
}

std::filesystem::path benchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tt-bench-store-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

template <class Read, class Write>
void frames(benchmark::State& state, Read read, Write write, const std::vector<std::string>& reads,
            const std::vector<std::string>& writes) {
    int32_t frame = 0;
    for (auto _ : state) {
        int32_t sum = 0;
        for (const std::string& k : reads) sum += read(k);
        for (const std::string& k : writes) write(k, (frame + sum) & 3);  // values do change
        benchmark::DoNotOptimize(sum);
        ++frame;
    }
}

void BM_BareMap(benchmark::State& state) {
    const auto reads = readKeys(), writes = writeKeys();
    std::unordered_map<std::string, int> map;
    for (const auto& k : reads)
        if (k != "never-set") map[k] = 1;
    frames(
        state,
        [&](const std::string& k) {
            auto it = map.find(k);
            return it == map.end() ? 0 : it->second;
        },
        [&](const std::string& k, int v) { map[k] = v; }, reads, writes);
}

void runFileStore(benchmark::State& state, bool withTick) {
    const auto reads = readKeys(), writes = writeKeys();
    const std::filesystem::path dir = benchDir();
    QuietLog log;
    {
        // A clock that moves one frame per tick, as if the frames ran in real time.
        double now = 0.0;
        tt::FileStore file(dir, log, tt::FileOps::system(), [&now] { return now; });
        file.load();
        for (const auto& k : reads)
            if (k != "never-set") file.setInt(k, 1);
        tt::Store& store = file;  // the game reaches it through the interface
        frames(
            state, [&](const std::string& k) { return store.getInt(k); },
            [&](const std::string& k, int v) {
                store.setInt(k, v);
                if (withTick && k == writes.back()) {
                    now += 1.0 / 60.0;
                    file.tick();
                }
            },
            reads, writes);
    }
    std::filesystem::remove_all(dir);
}

void BM_FileStore(benchmark::State& state) { runFileStore(state, false); }
// Adds the engine's once-per-frame tick, which hands a snapshot to the
// writer every 60 frames.
void BM_FileStoreWithTick(benchmark::State& state) { runFileStore(state, true); }

BENCHMARK(BM_BareMap);
BENCHMARK(BM_FileStore);
BENCHMARK(BM_FileStoreWithTick);

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) samples[run.benchmark_name()].push_back(run.GetAdjustedCPUTime());
        ConsoleReporter::ReportRuns(runs);
    }
    // Median over repetitions, which shrugs off a run disturbed by other load.
    std::map<std::string, double> medians() const {
        std::map<std::string, double> out;
        for (auto [name, v] : samples) {
            std::sort(v.begin(), v.end());
            out[name] = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
        }
        return out;
    }
    std::map<std::string, std::vector<double>> samples;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto t = reporter.medians();
    if (t.count("BM_BareMap") && t.count("BM_FileStore")) {
        std::printf("store/bare-map time ratio: %.2f\n", t["BM_FileStore"] / t["BM_BareMap"]);
        if (t.count("BM_FileStoreWithTick"))
            std::printf("store with tick/bare-map time ratio: %.2f\n", t["BM_FileStoreWithTick"] / t["BM_BareMap"]);
    }
    return 0;
}
