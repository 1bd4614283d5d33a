// Input scripts: what they refuse, and that the per-frame index holds exactly
// what the lines say.
#include <gtest/gtest.h>

#include <random>

#include "engine/InputScript.hpp"
#include "engine/InputState.hpp"

namespace tt::test {
namespace {

TEST(InputScript, RefusesBadLinesWithAShortReadableReason) {
    // Far longer than a message may quote. The expected errors keep the first 40 bytes and then
    // give the full length: "extra" and 35 x make 40, out of 5 + 100000 = 100005 bytes.
    const std::string longName(100000, 'x');
    struct Case {
        std::string script;
        std::string error;
    };
    const Case cases[] = {
        {"1 button Jimp\n", "line 1: unknown on-screen button 'Jimp' (Left, Right or Jump)"},
        {"1 button btnPause\n", "line 1: unknown on-screen button 'btnPause' (Left, Right or Jump)"},
        {"1 key " + longName + "\n",
         "line 1: unknown key '" + std::string(40, 'x') + "... (100000 bytes)'"},
        {"# ok\n\n1-2 key Right extra" + longName,
         "line 3: unexpected 'extra" + std::string(35, 'x') + "... (100005 bytes)' after the name"},
        {"5-3 key Left\n", "line 1: the range 5-3 ends before it starts"},
        {"0 key Left\n", "line 1: '0' is not a frame number (1 or more)"},
        {"1-9223372036854775807 key Left\n", "line 1: the range 1-9223372036854775807 does not end"},
        {"1-2 tap btnPause\n", "line 1: a tap takes one frame, not a range"},
        {"1 pad Triangle\n", "line 1: unknown controller button 'Triangle'"},
        {"1-9 drag MusicStrip0\n", "line 1: a drag names where it starts and where it ends: 'FROM-TO drag A B'"},
        {"1-9 drag A B C\n", "line 1: unexpected 'C' after the name"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "1 key Left\n", "line 1: '\xEF\xBB\xBF" "1' is not a frame number (1 or more)"},
    };
    for (const Case& c : cases) {
        // Cut to 60 bytes, or a failure would print the 100000-byte names in full.
        SCOPED_TRACE(c.script.substr(0, 60));
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.script, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScript, AByteOrderMarkAndWindowsLineEndsAreAccepted) {
    InputScript script;
    std::string error;
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows: joined, the 1 would become part of the last escape. The carriage returns must not
    // end up in the names, or "Right" would be an unknown key and the tap would not equal
    // "btnPause".
    ASSERT_TRUE(script.parse("\xEF\xBB\xBF" "1-3 key Right\r\n2 button Jump\r\n3 tap btnPause\r\n", error)) << error;
    InputState in;
    script.apply(2, in);
    EXPECT_TRUE(in.held(Key::Right));
    EXPECT_TRUE(in.held(std::string_view("Jump")));
    EXPECT_EQ(script.tapsAt(3), std::vector<std::string>{"btnPause"});
}

// One input state serves every frame: a frame holds what the script holds
// then and nothing else, keys, on-screen buttons and pad alike, whatever was
// down before (a released hold, or input that did not come from the script).
TEST(InputScript, AFrameReplacesWhatWasHeldBefore) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("2-3 key Right\n2-3 button Jump\n2-3 pad A\n3 button Left\n", error)) << error;
    InputState in;
    // None of these four is named by the script, so the first apply has to release them. The
    // on-screen button "Right" is down here while the script holds the key Right in frames 2 and
    // 3: the two share a name but not a state.
    in.setKey(Key::Space, true);
    in.setButton("Right", true);
    in.setButton("Fire", true);
    in.setPad(PadButton::B, true);
    struct Case {
        int64_t frame;
        bool held;  // Right, Jump and A
        bool left;
    } cases[] = {{1, false, false}, {2, true, false}, {3, true, true}, {4, false, false}, {2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        script.apply(c.frame, in);
        EXPECT_EQ(in.held(Key::Right), c.held);
        EXPECT_EQ(in.held(std::string_view("Jump")), c.held);
        EXPECT_EQ(in.held(PadButton::A), c.held);
        EXPECT_EQ(in.held(std::string_view("Left")), c.left);
        EXPECT_FALSE(in.held(Key::Space));
        EXPECT_FALSE(in.held(std::string_view("Right")));
        EXPECT_FALSE(in.held(std::string_view("Fire")));
        EXPECT_FALSE(in.held(PadButton::B));
    }
}

// The frame index against a plain scan of every hold, over random scripts
// with overlapping, nested and touching ranges.
TEST(InputScript, IndexedHoldsMatchEveryLineFrameByFrame) {
    const char* keys[] = {"Left", "Right", "Up", "Space", "F3"};
    const char* buttons[] = {"Left", "Right", "Jump"};
    const char* pads[] = {"A", "Start", "DpadLeft", "StickDown"};
    // A fixed seed gives the same 50 scripts on every run, so a failure can be repeated.
    std::mt19937 rng(11);
    for (int round = 0; round < 50; ++round) {
        std::string text;
        for (int line = 0; line < 30; ++line) {
            // Starts lie in 1 to 80 and a range adds at most 19 frames, so no hold goes past frame
            // 99. The loop over frames 0 to 102 therefore also looks before the first hold and
            // after the last one.
            int from = 1 + static_cast<int>(rng() % 80), to = from + static_cast<int>(rng() % 20);
            // Controller buttons come last in the held set, past the first 64 bits.
            const int kind = static_cast<int>(rng() % 3);
            text += std::to_string(from) + "-" + std::to_string(to) +
                    (kind == 0   ? std::string(" key ") + keys[rng() % 5]
                     : kind == 1 ? std::string(" button ") + buttons[rng() % 3]
                                 : std::string(" pad ") + pads[rng() % 4]) +
                    "\n";
            // The line number makes each tap name unique within a script. Two taps that fall on
            // one frame can then be told apart, and the vector comparison below checks their order
            // as well.
            if (rng() % 4 == 0) text += std::to_string(from) + " tap t" + std::to_string(line) + "\n";
        }
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.parse(text, error)) << error;
        for (int64_t frame = 0; frame <= 102; ++frame) {
            // Both states are new for each frame, so nothing carries over and a difference comes
            // from this frame's lookup alone; replacing older input has its own test above.
            InputState want, got;
            std::vector<std::string> taps;
            // The expected state is built from the parsed holds and not from the text, with both
            // ends of a range included. What is compared is the index against the list it stands
            // for.
            for (const InputScript::Hold& h : script.holds()) {
                if (frame < h.from || frame > h.to) continue;
                switch (h.kind) {
                    case InputScript::Hold::Kind::Key: want.setKey(h.key, true); break;
                    case InputScript::Hold::Kind::Button: want.setButton(h.button, true); break;
                    case InputScript::Hold::Kind::Pad: want.setPad(h.pad, true); break;
                }
            }
            for (const InputScript::Tap& t : script.taps())
                if (t.frame == frame) taps.push_back(t.object);
            script.apply(frame, got);
            // Goes through every key and not just the five in use, so a key that no line names
            // would be noticed if the index turned it on.
            for (int k = 0; k < static_cast<int>(Key::Count); ++k)
                ASSERT_EQ(got.held(static_cast<Key>(k)), want.held(static_cast<Key>(k))) << "frame " << frame << "\n" << text;
            for (const char* b : buttons) ASSERT_EQ(got.held(std::string_view(b)), want.held(std::string_view(b))) << "frame " << frame << "\n" << text;
            for (size_t b = 0; b < kPadButtons; ++b)
                ASSERT_EQ(got.held(static_cast<PadButton>(b)), want.held(static_cast<PadButton>(b))) << "frame " << frame;
            ASSERT_EQ(script.tapsAt(frame), taps) << "frame " << frame;
        }
    }
}

// The game's own buttons live by position and any other name by name: both
// must hold, release, clear and merge alike, and one must never answer for
// the other.
TEST(InputState, ButtonsHoldReleaseAndMergeWhateverTheirName) {
    for (const char* name : {"Jump", "Left", "Fire"}) {
        SCOPED_TRACE(name);
        InputState in;
        in.setButton(name, true);
        // Pressed twice but released once further down: a hold is a state and not a count, so the
        // single release must let it go.
        in.setButton(name, true);
        EXPECT_TRUE(in.held(std::string_view(name)));
        // Near misses must not match either: a prefix, another case and the empty name.
        for (const char* other : {"Jump", "Left", "Right", "Fire", "Jum", "jump", ""}) {
            if (std::string_view(other) == name) continue;
            EXPECT_FALSE(in.held(std::string_view(other))) << other;
        }

        InputState merged;
        merged.setButton("Right", true);
        // Copying adds to what the target already holds; it must not drop Right.
        in.copyButtonsTo(merged);
        EXPECT_TRUE(merged.held(std::string_view(name)));
        EXPECT_TRUE(merged.held(std::string_view("Right")));

        in.setButton(name, false);
        EXPECT_FALSE(in.held(std::string_view(name)));
        merged.clear();
        EXPECT_FALSE(merged.held(std::string_view(name)));
        EXPECT_FALSE(merged.held(std::string_view("Right")));
    }
}

}  // namespace
}  // namespace tt::test
