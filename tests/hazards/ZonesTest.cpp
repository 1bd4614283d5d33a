// The kill zone for objects, the help zone of level 3 and the zone a hint is
// read in.
#include "platform/Presentation.hpp"
#include "traps/TrapFixture.hpp"

namespace tt::test {
namespace {

class ZonesTest : public TrapFixture {};

// The zone schedules a removal instead of removing at once, so an affected object can still be
// found for 0.2 s with removalPending() set.
TEST_F(ZonesTest, LimitDieRemovesEnemiesBoxesStonesAndCarsOnly) {
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {{"e1", true}, {"b1", true}, {"s1", true}, {"c1", true},
                          {"w1", false}, {"MC", false}, {"u1", false}};
    load("limitdie");
    // Taking e1 as the signal means b1, s1 and c1 must be marked in the same frame: one marked a
    // frame apart would miss the 1e-4 s tolerance below.
    ASSERT_TRUE(runUntil([&] { return obj("e1").removalPending(); }, 60));
    const double now = engine().time().time();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(obj(c.name).removalPending(), c.removed);
        if (c.removed) {
            EXPECT_NEAR(obj(c.name).removeAt() - now, 0.2, 1e-4);
        }
    }
    // At 60 frames a second 11 frames are 0.183 s and 13 are 0.217 s, either side of the 0.2 s
    // delay.
    frames(11);
    for (auto& c : cases) EXPECT_NE(find(c.name), nullptr) << c.name << " removed before 0.2 s";
    frames(2);
    for (auto& c : cases) EXPECT_EQ(find(c.name) == nullptr, c.removed) << c.name;
}

TEST_F(ZonesTest, HelpZoneWaitsForTrap1) {
    load("help");
    ASSERT_TRUE(runUntil([&] { return obj("MC").position().y < 0; }, 60));
    EXPECT_FALSE(obj("hint").activeSelf()) << "the character changes nothing";
    ASSERT_NE(find("helpZone"), nullptr);
    // Trap1 makes the zone remove itself and switch the hint on.
    ASSERT_TRUE(runUntil([&] { return find("helpZone") == nullptr; }, 120));
    EXPECT_LT(obj("Trap1").position().y, 1);
    EXPECT_TRUE(obj("hint").activeSelf());
}

TEST_F(ZonesTest, HintLeavesUpwardsOnceTheCharacterLeavesItsZone) {
    load("hintzone");
    Object& hint = obj("hint");
    UiLayout& ui = *hint.part<UiLayout>();
    // Trap1 drops past the zone first, and the offset must still be at its starting 96 afterwards.
    ASSERT_TRUE(runUntil([&] { return obj("Trap1").position().y < -1; }, 60));
    EXPECT_FLOAT_EQ(ui.offset().y, 96) << "only the character sends it away";
    ASSERT_TRUE(runUntil([&] { return ui.offset().y < 96; }, 120)) << "it stayed after the character left";
    EXPECT_LT(obj("MC").position().y, 0);

    float last = ui.offset().y;
    int moving = 0;
    // The cap of 60 frames ends the loop if the hint is never switched off.
    while (hint.activeSelf() && moving < 60) {
        frames();
        ++moving;
        EXPECT_LE(ui.offset().y, last);
        last = ui.offset().y;
    }
    EXPECT_FALSE(hint.activeSelf());
    // 0.5 s is 30 frames, so 28 to 32 pass.
    EXPECT_NEAR(moving / 60.0, 0.5, 2 / 60.0) << "the slide time";
    EXPECT_LE(ui.offset().y, -50) << "switched off before its bottom edge left the screen";
    EXPECT_FALSE(obj("hintZone").activeSelf());
    EXPECT_EQ(errors(), "");
}

TEST_F(ZonesTest, PausedHintHoldsWhereItIs) {
    load("hintzone");
    UiLayout& ui = *obj("hint").part<UiLayout>();
    // Below 90 the slide from 96 is under way, so the pause catches it in motion.
    ASSERT_TRUE(runUntil([&] { return ui.offset().y < 90; }, 180));
    engine().time().setTimeScale(0);
    const float held = ui.offset().y;
    frames(60);
    EXPECT_FLOAT_EQ(ui.offset().y, held);
    EXPECT_TRUE(obj("hint").activeSelf());
    engine().time().setTimeScale(1);
    ASSERT_TRUE(runUntil([&] { return !obj("hint").activeSelf(); }, 60));
}

}  // namespace
}  // namespace tt::test
