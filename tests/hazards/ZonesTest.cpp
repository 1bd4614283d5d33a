// The kill zone for objects and the help zone of level 3.
#include "traps/TrapFixture.hpp"

namespace tt::test {
namespace {

class ZonesTest : public TrapFixture {};

TEST_F(ZonesTest, LimitDieRemovesEnemiesBoxesStonesAndCarsOnly) {
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {{"e1", true}, {"b1", true}, {"s1", true}, {"c1", true},
                          {"w1", false}, {"MC", false}, {"u1", false}};
    load("limitdie");
    ASSERT_TRUE(runUntil([&] { return obj("e1").removalPending(); }, 60));
    const double now = engine().time().time();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(obj(c.name).removalPending(), c.removed);
        if (c.removed) {
            EXPECT_NEAR(obj(c.name).removeAt() - now, 0.2, 1e-4);
        }
    }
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
    ASSERT_TRUE(runUntil([&] { return find("helpZone") == nullptr; }, 120));
    EXPECT_LT(obj("Trap1").position().y, 1);
    EXPECT_TRUE(obj("hint").activeSelf());
}

}  // namespace
}  // namespace tt::test
