// A recorded session reads back as the script that replays it.
#include <gtest/gtest.h>

#include "engine/InputRecorder.hpp"
#include "engine/InputScript.hpp"
#include "engine/InputState.hpp"

namespace tt::test {
namespace {

TEST(InputRecorder, HoldsBecomeRangesAndReplayFrameForFrame) {
    InputRecorder rec;
    InputState in;
    for (int64_t f = 1; f <= 30; ++f) {
        // One state serves the whole loop, so it is emptied each frame; without this Right would
        // stay held after frame 12 and its range would run on to 30.
        in.clear();
        if (f >= 3 && f <= 12) in.setKey(Key::Right, true);
        if (f == 7) in.setKey(Key::Up, true);
        if (f >= 20) in.setButton("Jump", true);  // still held when the session ends
        rec.sample(f, in);
        if (f == 15) rec.tap(f, "btnPause");
    }
    // Lines go by first frame: Up at 7 follows the range that began at 3. A one-frame hold is a
    // single number, and Jump, never released, ends at 30, the last frame sampled.
    EXPECT_EQ(rec.text(),
              "# recorded with traptrail --record\n"
              "3-12 key Right\n"
              "7 key Up\n"
              "15 tap btnPause\n"
              "20-30 button Jump\n");

    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(rec.text(), error)) << error;
    InputState replay;
    // Tests both edges of Right, 2 against 3 and 12 against 13.
    for (int64_t f : {2, 3, 7, 12, 13, 25}) {
        script.apply(f, replay);
        EXPECT_EQ(replay.held(Key::Right), f >= 3 && f <= 12) << f;
        EXPECT_EQ(replay.held(Key::Up), f == 7) << f;
        EXPECT_EQ(replay.held(std::string_view("Jump")), f >= 20) << f;
    }
    EXPECT_EQ(script.tapsAt(15), std::vector<std::string>{"btnPause"});
}

}  // namespace
}  // namespace tt::test
