// The falling stone publishes its speed and the height of its fall.
#include "levels/hazards/stone.hpp"
#include "traps/TrapFixture.hpp"

namespace tt::test {
namespace {

class StoneTest : public TrapFixture {};

// What the stone's step sees is the pose and velocity left by the step before.
TEST_F(StoneTest, RemembersTheHeightOfItsLastFallingStep) {
    load("stone");
    Object& rock = obj("rock");
    auto* s = rock.get<stone>();
    float lastFall = 0;
    int falling = 0, still = 0;
    auto step = [&] {
        const Vec2 v = rock.body()->velocity();
        const float y = rock.position().y;
        if (v.y < 0) lastFall = y;
        frames();
        EXPECT_FLOAT_EQ(s->velocityStone, v.length());
        EXPECT_FLOAT_EQ(s->ystone, lastFall);
        (v.y < 0 ? falling : still) += 1;
    };
    for (int i = 0; i < 120; ++i) step();  // drops and comes to rest
    EXPECT_GT(falling, 10);
    EXPECT_LT(lastFall, 1.5f) << "it came down to the street";
    rock.body()->setVelocity({0, 6});
    for (int i = 0; i < 20; ++i) step();  // thrown up: rising keeps the old height
    EXPECT_GT(still, 20);
}

}  // namespace
}  // namespace tt::test
