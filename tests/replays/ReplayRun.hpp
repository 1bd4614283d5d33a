// What the replay suites share: a fresh store to play from, the replay's
// trace counted by line, and test names made from script file names.
#pragma once

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <regex>
#include <string>

#include "engine/EngineLog.hpp"
#include "engine/Trace.hpp"
#include "engine/store/FileStore.hpp"

namespace tt::test {

// A data directory holding nothing but `lives` lives, as a new player with a
// full stock has.
inline void storeLives(const std::filesystem::path& dir, int lives) {
    Trace trace;
    EngineLog log(trace);
    log.setEcho(false);
    FileStore store(dir, log);
    store.load();
    store.setInt("yourlife", lives);
    store.flush();
}

inline int linesMatching(const std::string& text, const std::string& pattern) {
    const std::regex line(pattern);
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), line), std::sregex_iterator()));
}

// "level1-goal.txt" -> "level1goal".
inline std::string replayName(std::string script) {
    script = script.substr(0, script.find('.'));
    script.erase(std::remove(script.begin(), script.end(), '-'), script.end());
    return script;
}

}  // namespace tt::test
