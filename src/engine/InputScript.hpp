// Scripted input for headless runs and replays.
//
// One instruction per line; '#' starts a comment:
//   FROM-TO key NAME      hold a keyboard key (Left, Right, Up, ...) over a frame range
//   FROM-TO button NAME   hold an on-screen control (Left, Right or Jump)
//   FROM-TO pad NAME      hold a game controller button (A, B, Start, DpadLeft,
//                         StickUp, ...)
//   FRAME key NAME        the same for a single frame (also for button and pad)
//   FRAME tap OBJECT      press and release the user-interface button of that object
//   FROM-TO drag A B      press the button of object A at its centre on FROM, slide
//                         evenly to the centre of object B and lift there on TO
// Frames count from 1, the first frame of the run; ranges include both ends.
// A UTF-8 byte-order mark at the start is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.hpp"

namespace tt {

class InputState;

class InputScript {
public:
    struct Hold {
        enum class Kind { Key, Button, Pad };
        int64_t from, to;
        Kind kind;
        Key key = Key::Count;
        std::string button;
        PadButton pad = PadButton::Count;
    };
    struct Tap {
        int64_t frame;
        std::string object;
    };
    struct Drag {
        int64_t from, to;
        std::string start, end;
    };

    // Parses a script; on failure returns false and sets `error` to one line
    // naming the line number and what is wrong (echoed text is cut short).
    bool parse(std::string_view text, std::string& error);
    // Reads and parses a script file; a directory, an unreadable file and a
    // parse error each give one line naming the file.
    bool load(const std::filesystem::path& path, std::string& error);

    // Sets what is held during `frame`, in place of whatever `input` held.
    // Holds are folded into spans of frames with the same held set, so a
    // long script costs a binary search a frame.
    void apply(int64_t frame, InputState& input) const;
    // Buttons to tap during `frame`.
    std::vector<std::string> tapsAt(int64_t frame) const;
    // Drags under way during `frame`.
    std::vector<const Drag*> dragsAt(int64_t frame) const;
    int64_t lastFrame() const;

    const std::vector<Hold>& holds() const { return holds_; }
    const std::vector<Tap>& taps() const { return taps_; }  // by frame, then file order
    const std::vector<Drag>& drags() const { return drags_; }

private:
    // What index() counts holds of: each key, then each on-screen button, then each pad button.
    static constexpr size_t kBits = static_cast<size_t>(Key::Count) + kOnScreenButtons.size() + kPadButtons;
    struct Span {
        int64_t from;  // the span lasts until the next one starts
        // Held as InputState holds them, so a frame copies three words.
        uint64_t keys = 0;
        uint32_t pad = 0;
        std::array<bool, kOnScreenButtons.size()> buttons{};
    };
    void index();

    std::vector<Hold> holds_;
    std::vector<Tap> taps_;
    std::vector<Drag> drags_;
    std::vector<Span> spans_;
};

}  // namespace tt
