// Clouds, spinners, wind mills and wheels: their steps, and which of them
// stand still while the game is paused.
#include "traps/TrapFixture.hpp"

namespace tt::test {
namespace {

class AmbientMotionTest : public TrapFixture {};

TEST_F(AmbientMotionTest, OnlyCloudsAndWheelsHonourThePauseFlag) {
    constexpr int kFrames = 6;
    for (int pause : {0, 1}) {
        SCOPED_TRACE("pause " + std::to_string(pause));
        store().setInt("pause", pause);
        load("ambient");
        frames(kFrames);
        const float still = pause ? 0.0f : 1.0f;
        EXPECT_NEAR(obj("cloud").position().x, still * 0.5f * kFrames, 1e-4);
        EXPECT_NEAR(obj("wheel").rotation().z, 30 - still * 3 * kFrames, 1e-4);
        EXPECT_NEAR(obj("spinner").rotation().y, 0.8f * kFrames, 1e-4);
        EXPECT_NEAR(obj("mill").rotation().z, 100.0f * kFrames / 60, 1e-3);
    }
}

TEST_F(AmbientMotionTest, CloudMovesAlongItsOwnAxis) {
    load("ambient");
    frames(4);
    const Vec3 p = obj("cloudTurned").position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 8 + 0.5f * 4, 1e-4);
}

// The removal is asked for every moving frame, but only the first request
// counts: 15 seconds after the first frame in which the cloud moved.
TEST_F(AmbientMotionTest, CloudGoesFifteenSecondsAfterItFirstMoved) {
    store().setInt("pause", 1);
    load("ambient");
    frames(30);
    EXPECT_FALSE(obj("cloud").removalPending()) << "not scheduled while paused";
    store().setInt("pause", 0);
    frames();
    const double firstMove = engine().time().time();
    ASSERT_TRUE(obj("cloud").removalPending());
    EXPECT_NEAR(obj("cloud").removeAt(), firstMove + 15, 1e-4);
    ASSERT_TRUE(runUntil([&] { return find("cloud") == nullptr; }, 16 * 60));
    EXPECT_NEAR(engine().time().time() - firstMove, 15, 1.5 / 60);
}

}  // namespace
}  // namespace tt::test
