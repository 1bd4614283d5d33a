#include "engine/EngineLog.hpp"

#include <cstdio>

namespace tt {

void EngineLog::write(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error ? "error" : "info";
    if (echo_) std::fprintf(stderr, "%s: %.*s\n", prefix, static_cast<int>(line.size()), line.data());
    trace_.line(level == LogLevel::Error ? "log-error" : "log", line);
    // Bounded: a component that logs every frame must not grow memory forever.
    if (lines_.size() >= 10000) lines_.erase(lines_.begin(), lines_.begin() + 5000);
    lines_.push_back({level, std::string(line)});
}

}  // namespace tt
