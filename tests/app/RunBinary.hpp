// Runs the game binary as a child process and collects what it prints.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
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

// `env` entries are "NAME=value" set for the child only.
inline RunResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    std::string cmd = "env";
    for (auto& e : env) cmd += " " + shellQuote(e);
    cmd += " " + shellQuote(TT_BINARY);
    for (auto& a : args) cmd += " " + shellQuote(a);
    cmd += " 2>&1";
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

inline std::filesystem::path tempDir(const std::string& name) {
    auto d = std::filesystem::temp_directory_path() / ("tt-app-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

}  // namespace tt::test
