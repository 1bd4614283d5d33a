/*
 * Joins frame number, kind and text with spaces and sends the line to the stream, memory or both.
 */
#include "engine/Trace.hpp"

namespace tt {

void Trace::line(std::string_view kind, std::string_view text) {
    if (!enabled()) return;
    std::string s = std::to_string(frame_);
    s += ' ';
    s += kind;
    s += ' ';
    s += text;
    if (out_) *out_ << s << '\n';
    if (keep_) lines_.push_back(std::move(s));
}

}  // namespace tt
