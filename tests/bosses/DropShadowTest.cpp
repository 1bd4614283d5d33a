// The ground shadow under a falling danger: where it sits, how it grows, and
// that it goes when the faller lands or is removed.
#include <gtest/gtest.h>

#include "BossFixture.hpp"
#include "enemies/DropShadow.hpp"

namespace tt::test {
namespace {

class DropShadowTest : public BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        load("shadows");
    }
    Object& drop(Vec3 at) {
        Object& o = copy("shadowed", at);
        frames();
        return o;
    }
    static DropShadow& caster(Object& faller) { return *faller.get<DropShadow>(); }
    static Object* shadowOf(Object& faller) { return caster(faller).shown(); }
    static int alpha(Object& faller) { return shadowOf(faller)->sprite()->color().a; }
};

TEST_F(DropShadowTest, SitsOnTheGroundUnderTheFallerAndGrowsDarkerAsItComesDown) {
    Object& ball = drop({1, 6, 0});
    float lastScale = 0;
    int lastAlpha = 0, seen = 0;
    while (Object* shadow = shadowOf(ball)) {
        EXPECT_NEAR(shadow->position().x, ball.position().x, 1e-4);
        EXPECT_NEAR(shadow->position().y, 0, 1e-4);
        EXPECT_GE(shadow->scale().x, lastScale);
        EXPECT_GE(alpha(ball), lastAlpha);
        lastScale = shadow->scale().x;
        lastAlpha = alpha(ball);
        ++seen;
        frames();
        ASSERT_LT(seen, 300) << "the ball never landed";
    }
    // Seen all the way down, near its full width and darkness at the end.
    EXPECT_GT(seen, 20);
    EXPECT_LT(lastScale, 1.001f);
    EXPECT_GT(lastScale, 0.9f);
    EXPECT_GT(lastAlpha, 180);
    EXPECT_LE(lastAlpha, 200);
}

TEST_F(DropShadowTest, FindsTheHighestSolidGroundUnderTheFaller) {
    struct Case {
        const char* what;
        Vec3 from;
        float driftToX;  // moved there after the first frame, still high up
        bool ground;
        float groundY;
    };
    const Case cases[] = {
        {"open floor", {0, 6, 0}, 0, true, 0},
        {"the ledge over the floor", {4, 6, 0}, 4, true, 2},
        {"under the ledge, beside it", {2.5f, 1.5f, 0}, 2.5f, true, 0},
        {"a trigger area is not ground", {-4, 6, 0}, -4, true, 0},
        {"drifting over the ledge", {0, 8, 0}, 4.5f, true, 2},
        {"nothing below", {20, 6, 0}, 20, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object& ball = drop(c.from);
        if (c.driftToX != c.from.x) {
            ball.setPosition({c.driftToX, ball.position().y, 0});
            frames();
        }
        EXPECT_EQ(caster(ball).hasGround(), c.ground);
        ASSERT_NE(shadowOf(ball), nullptr);
        if (c.ground) {
            EXPECT_NEAR(caster(ball).groundY(), c.groundY, 1e-4);
            EXPECT_NEAR(shadowOf(ball)->position().x, c.driftToX, 1e-4);
            EXPECT_GT(alpha(ball), 0);
        } else {
            EXPECT_EQ(alpha(ball), 0) << "a shadow with no ground to lie on shows nowhere";
        }
        engine().world().destroy(ball);
        frames();
    }
}

TEST_F(DropShadowTest, GoesForGoodWhenTheFallerLands) {
    Object& ball = drop({1, 3, 0});
    Object* shadow = shadowOf(ball);
    ASSERT_TRUE(runUntil([&] { return !shadowOf(ball); }, 300));
    EXPECT_FALSE(shadow->activeSelf());
    // Gone within a frame's fall of the floor (the ball's underside is 0.3
    // under its origin), not while it is still well up.
    EXPECT_LT(ball.position().y - 0.3f, 0.2f);
    // Thrown up again (a minion's hop), it casts no second shadow.
    ball.setPosition({1, 4, 0});
    frames(5);
    EXPECT_EQ(shadowOf(ball), nullptr);
    EXPECT_FALSE(shadow->activeSelf());
}

TEST_F(DropShadowTest, GoesWithTheFallerRemovedInTheAir) {
    Object& ball = drop({1, 8, 0});
    Object* shadow = shadowOf(ball);
    ASSERT_TRUE(shadow->activeSelf());
    engine().world().destroy(ball);
    frames();
    EXPECT_TRUE(all("shadowed").empty());
    EXPECT_FALSE(shadow->activeSelf());
    EXPECT_EQ(errors(), "");
}

TEST_F(DropShadowTest, FallersInTheAirTogetherEachHaveOneAndLaterOnesReuseThem) {
    Object& a = drop({-2, 6, 0});
    Object& b = drop({2, 6, 0});
    ASSERT_NE(shadowOf(a), shadowOf(b));
    ASSERT_TRUE(runUntil([&] { return !shadowOf(a) && !shadowOf(b); }, 300));
    const size_t made = all("shadow").size();
    Object& c = drop({0, 6, 0});
    Object& d = drop({1, 6, 0});
    EXPECT_NE(shadowOf(c), shadowOf(d));
    EXPECT_EQ(all("shadow").size(), made) << "a landed faller's shadow is taken again, not a new one made";
    EXPECT_NEAR(shadowOf(c)->position().x, 0, 1e-4);
}

}  // namespace
}  // namespace tt::test
