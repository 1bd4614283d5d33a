// Contact events reach the components of both objects after the step.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/EngineFixture.hpp"
#include "platform/World.hpp"

namespace tt::test {
namespace {

bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(EngineTest, TriggerAndCollisionEventsReachBothObjects) {
    load("contacts");
    frames(120);
    const auto& j = journal();
    EXPECT_TRUE(has(j, "ball:enter:zone"));
    EXPECT_TRUE(has(j, "zone:enter:ball"));
    EXPECT_TRUE(has(j, "ball:exit:zone"));
    EXPECT_TRUE(has(j, "zone:exit:ball"));
    EXPECT_TRUE(has(j, "ball:collision:floor"));
    EXPECT_TRUE(has(j, "floor:collision:ball"));
    // Order: the ball enters the zone, leaves it, then lands.
    auto at = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    // A missing entry gets the index one past the end, so these comparisons could pass without it;
    // the checks above rule that out.
    EXPECT_LT(at("ball:enter:zone"), at("ball:exit:zone"));
    EXPECT_LT(at("ball:exit:zone"), at("ball:collision:floor"));
}

TEST_F(EngineTest, LayerMatrixLetsTheGhostFallThroughTheFloor) {
    load("contacts");
    frames(90);
    // The ball is the control: in the same run it must still be above 0 when the ghost has dropped
    // below -1.
    EXPECT_LT(obj("ghost").position().y, -1.0f);
    EXPECT_GT(obj("ball").position().y, 0.0f);
}

TEST_F(EngineTest, RemovedOrSwitchedOffBodyEndsItsTriggerContact) {
    for (bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "removed" : "switched off");
        load("contacts");
        // Hold the ball inside the zone.
        obj("ball").body()->setGravityScale(0);
        // Without gravity the ball stays put, so the exit seen later comes from the removal or the
        // switch and not from falling out of the zone.
        obj("ball").setPosition({0, 1.5f});
        frames(2);
        ASSERT_TRUE(has(journal(), "zone:enter:ball"));
        journal().clear();
        if (remove) engine().scene().destroy(obj("ball"));
        else obj("ball").setActive(false);
        // A removal waits for the end of the frame, yet the zone must hear of the exit within this
        // same frame.
        frames(1);
        EXPECT_TRUE(has(journal(), "zone:exit:ball"));
        EXPECT_FALSE(has(journal(), "ball:exit:zone")) << "an inactive object hears nothing";
    }
}

}  // namespace
}  // namespace tt::test
