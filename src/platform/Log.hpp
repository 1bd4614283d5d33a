// The game's log: information and error lines, one per call.
#pragma once

#include <string_view>

namespace tt {

enum class LogLevel { Info, Error };

class Log {
public:
    virtual ~Log() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;

    void info(std::string_view line) { write(LogLevel::Info, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }
};

}  // namespace tt
