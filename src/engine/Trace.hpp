// The run trace: one line per notable event, prefixed with the frame number,
// so that two runs with the same inputs can be compared byte for byte.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tt {

class Trace {
public:
    void setOutput(std::ostream* out) { out_ = out; }
    void setFrame(int64_t frame) { frame_ = frame; }
    bool enabled() const { return out_ != nullptr || keep_; }
    // Tests keep the lines in memory as well.
    void keepLines(bool on) { keep_ = on; }
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

    void line(std::string_view kind, std::string_view text);

private:
    std::ostream* out_ = nullptr;
    bool keep_ = false;
    int64_t frame_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace tt
