// Runs the game binary as a child process and collects what it prints.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tt::test {

struct RunResult {
    int exitCode = -1;
    std::string out;  // standard output and standard error, interleaved
};

inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs `cmd` through the shell and reads all it writes to standard output.
inline RunResult runCommand(const std::string& cmd) {
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The game run with `args`; `redirect` says where its standard error goes.
inline RunResult runBinary(const std::vector<std::string>& args, const std::string& redirect) {
    std::string cmd = shellQuote(TT_BINARY);
    for (auto& a : args) cmd += " " + shellQuote(a);
    return runCommand(cmd + " " + redirect);
}

// `env` entries are "NAME=value" set for the child only.
inline RunResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    std::string cmd = "env";
    for (auto& e : env) cmd += " " + shellQuote(e);
    cmd += " " + shellQuote(TT_BINARY);
    for (auto& a : args) cmd += " " + shellQuote(a);
    return runCommand(cmd + " 2>&1");
}

inline std::filesystem::path tempDir(const std::string& name) {
    auto d = std::filesystem::temp_directory_path() / ("tt-app-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

// The stored settings of a data directory, key to value, as --dump-store lists them.
inline std::map<std::string, std::string> dumpStore(const std::filesystem::path& dir) {
    RunResult r = runGame({"--dump-store", "--data-dir", dir.string()});
    std::map<std::string, std::string> keys;
    std::istringstream lines(r.out);
    std::string key, type, value;
    while (lines >> key >> type >> value) keys[key] = value;
    return keys;
}

// The trace alone: the log's copy on standard error would interleave with it.
inline std::string traceOf(const std::vector<std::string>& args) { return runBinary(args, "2>/dev/null").out; }

}  // namespace tt::test
