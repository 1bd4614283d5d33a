// The log: lines to standard error, to the trace, and kept for tests.
#pragma once

#include <string>
#include <vector>

#include "engine/Trace.hpp"
#include "platform/Log.hpp"

namespace tt {

class EngineLog final : public Log {
public:
    explicit EngineLog(Trace& trace) : trace_(trace) {}
    void write(LogLevel level, std::string_view line) override;

    void setEcho(bool on) { echo_ = on; }
    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    Trace& trace_;
    bool echo_ = true;
    std::vector<Line> lines_;
};

}  // namespace tt
