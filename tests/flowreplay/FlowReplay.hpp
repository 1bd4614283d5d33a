// Runs the shipped game headless from chosen stored settings and a script of
// taps and keys, and reads back its trace and its stored settings.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/RunBinary.hpp"
#include "engine/EngineLog.hpp"
#include "engine/Trace.hpp"
#include "engine/store/FileStore.hpp"

namespace tt::test {

// 00:00 on 1 January 2024 in wall-clock ticks, the headless clock's start.
inline constexpr int64_t kNow = 638'396'640'000'000'000LL;
inline constexpr int64_t kTicksPerHour = 3600LL * 10'000'000LL;

using StoredValue = std::variant<int, float, std::string>;
using Stored = std::vector<std::pair<std::string, StoredValue>>;

// A data directory holding exactly `values`.
inline std::filesystem::path dataDirWith(const std::string& name, const Stored& values) {
    auto dir = tempDir("flowreplay-" + name);
    Trace trace;
    EngineLog log(trace);
    log.setEcho(false);
    FileStore store(dir, log);
    store.load();
    for (const auto& [key, value] : values) {
        if (auto* i = std::get_if<int>(&value)) store.setInt(key, *i);
        else if (auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
        else store.setString(key, std::get<std::string>(value));
    }
    store.flush();
    return dir;
}

// The lines of a recorded replay under tests/replays with every frame moved
// on by `shift`, so that the replay starts after some menu taps.
inline std::vector<std::string> shiftedReplay(const std::string& file, int64_t shift, int64_t* lastFrame = nullptr) {
    std::ifstream in(std::string(TT_TEST_DIR) + "/replays/" + file);
    EXPECT_TRUE(in) << file;
    const std::regex frames(R"(^\s*(\d+)(?:-(\d+))?(\s+.*)$)");
    std::vector<std::string> out;
    std::string line;
    int64_t last = 0;
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, frames)) continue;  // comments and blank lines
        const int64_t from = std::stoll(m[1]) + shift;
        const int64_t to = m[2].matched ? std::stoll(m[2]) + shift : from;
        out.push_back(m[2].matched ? std::to_string(from) + "-" + std::to_string(to) + m[3].str()
                                   : std::to_string(from) + m[3].str());
        last = std::max(last, to);
    }
    if (lastFrame) *lastFrame = last;
    return out;
}

struct Played {
    int exitCode = -1;
    std::string trace;  // the trace alone: the log's echo on standard error is dropped

    std::vector<std::string> lines(const std::string& kind) const {
        std::vector<std::string> out;
        std::istringstream in(trace);
        std::string line;
        const std::string marker = " " + kind + " ";
        while (std::getline(in, line))
            if (line.find(marker) != std::string::npos) out.push_back(line.substr(line.find(marker) + marker.size()));
        return out;
    }
    std::vector<std::string> scenes() const { return lines("scene"); }
    std::vector<std::string> errors() const { return lines("log-error"); }
    // The trace without the countdown's two writes of every frame.
    std::string readable() const {
        std::istringstream in(trace);
        std::string line, out;
        while (std::getline(in, line))
            if (line.find("store countdownTime") == std::string::npos &&
                line.find("store lastClosedTime") == std::string::npos)
                out += line + "\n";
        return out;
    }
    // Whether `texts` appear in the trace in this order.
    bool inOrder(const std::vector<std::string>& texts, std::string* missing = nullptr) const {
        size_t at = 0;
        for (const std::string& t : texts) {
            at = trace.find(t, at);
            if (at == std::string::npos) {
                if (missing) *missing = t;
                return false;
            }
            at += t.size();
        }
        return true;
    }
};

// One headless run of the shipped game on `dataDir`; `script` is written to
// an input file beside it.
inline Played play(const std::filesystem::path& dataDir, const std::string& scene, const std::vector<std::string>& script,
                int64_t frames, const std::vector<std::string>& extra = {}) {
    const auto inputs = dataDir.parent_path() / (dataDir.filename().string() + "-inputs.txt");
    {
        std::ofstream f(inputs);
        for (const auto& l : script) f << l << "\n";
    }
    std::vector<std::string> args = {"--headless", "--data-dir", dataDir.string(), "--inputs", inputs.string(),
                                     "--frames", std::to_string(frames), "--trace", "--seed", "1",
                                     "--clock", std::to_string(kNow), "--ads", "fill"};
    if (!scene.empty()) {
        args.push_back("--scene");
        args.push_back(scene);
    }
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult run = runBinary(args, "2>/dev/null");
    return Played{run.exitCode, std::move(run.out)};
}

// Removes a data directory and the input file that play() wrote beside it.
inline void cleanUp(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::remove(dir.parent_path() / (dir.filename().string() + "-inputs.txt"));
}

}  // namespace tt::test
