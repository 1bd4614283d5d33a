// Writes the input of a played session in the input-script format, so that a
// person's run can be replayed with --inputs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Input.hpp"

namespace tt {

class InputState;

class InputRecorder {
public:
    // What is held during `frame`; called once per frame, frames rising.
    void sample(int64_t frame, const InputState& input);
    // A user-interface button pressed and released by a pointer before `frame`.
    void tap(int64_t frame, const std::string& button);
    // The script so far; holds still going end at the last sampled frame.
    std::string text() const;

private:
    struct Line {
        int64_t from, to;
        std::string verb, name;  // "key"/"button"/"tap"
    };
    void hold(int64_t frame, const std::string& verb, const std::string& name, bool down);

    std::vector<Line> done_;
    std::map<std::string, int64_t> open_;  // "verb name" -> first frame held
    int64_t last_ = 0;
};

}  // namespace tt
