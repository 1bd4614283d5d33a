// The sound switch: its button, the stored state mirroring the global audio
// pause, and the state coming back after a restart.
#include "flow/FlowFixture.hpp"
#include "platform/Presentation.hpp"
#include "platform/Store.hpp"

namespace tt::test {
namespace {

using MuteAudioTest = FlowTest;

TEST_F(MuteAudioTest, MutedInTheMenuStaysMutedAfterARestart) {
    load("Menu");
    frames(1);
    EXPECT_EQ(sprite("SoundButton"), "mute1");
    EXPECT_EQ(store().getInt("audiomute"), 0);

    press("SoundButton", "MuteAudio1");
    frames(1);
    EXPECT_TRUE(engine_->audio().paused());
    EXPECT_EQ(sprite("SoundButton"), "mute2");
    EXPECT_EQ(store().getInt("audiomute"), 1);

    restart(kNewYear2024);
    ASSERT_FALSE(engine_->audio().paused()) << "a new run starts with sound on";
    load("Menu");
    EXPECT_TRUE(engine_->audio().paused());
    frames(1);
    EXPECT_EQ(sprite("SoundButton"), "mute2");
}

// The menu action toggles the same switch; the button and the stored value
// follow on the next frame, whichever operation toggled it.
TEST_F(MuteAudioTest, MenuActionTogglesTheSameSwitch) {
    load("Menu");
    frames(1);
    press("Canvas", "MuteAudio");
    frames(1);
    EXPECT_EQ(sprite("SoundButton"), "mute2");
    EXPECT_EQ(store().getInt("audiomute"), 1);

    press("Canvas", "MuteAudio");
    frames(1);
    EXPECT_FALSE(engine_->audio().paused());
    EXPECT_EQ(sprite("SoundButton"), "mute1");
    EXPECT_EQ(store().getInt("audiomute"), 0);
}

TEST_F(MuteAudioTest, StoredValueRestoresOnlyZeroAndOne) {
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, true}, {2, false}};
    for (auto [stored, pausedBefore] : cases) {
        SCOPED_TRACE(std::to_string(stored) + (pausedBefore ? ", paused before" : ", sound on before"));
        engine_->audio().setPaused(pausedBefore);
        store().setInt("audiomute", stored);
        load("Menu");
        const bool expected = stored == 1 ? true : stored == 0 ? false : pausedBefore;
        EXPECT_EQ(engine_->audio().paused(), expected);
    }
}

// Without a switch in the scene a toggle is heard but not stored.
TEST_F(MuteAudioTest, SceneWithoutTheSwitchDoesNotStore) {
    load("AboutUs");
    press("Canvas", "MuteAudio");
    frames(1);
    EXPECT_TRUE(engine_->audio().paused());
    EXPECT_FALSE(store().hasKey("audiomute"));
}

}  // namespace
}  // namespace tt::test
