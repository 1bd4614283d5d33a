// The bomb's animation plays its sound, makes its box a trigger area, then
// removes it.
#include "traps/TrapFixture.hpp"

namespace tt::test {
namespace {

class BombTest : public TrapFixture {};

int soundsOf(Engine& e, const std::string& what) {
    int n = 0;
    for (auto& l : e.tracer().lines())
        if (l.find(" sound " + what) != std::string::npos) ++n;
    return n;
}

TEST_F(BombTest, GoesOffInTheOrderOfItsAnimation) {
    load("bomb");
    Object& bomb = obj("trapBoom");
    frames();
    EXPECT_EQ(soundsOf(engine(), "boom on trapBoom"), 1);
    EXPECT_FALSE(bomb.colliders()[1]->isTrigger());
    ASSERT_TRUE(runUntil([&] { return bomb.colliders()[1]->isTrigger(); }, 12));
    EXPECT_FALSE(bomb.colliders()[0]->isTrigger()) << "only the box collider";
    ASSERT_TRUE(runUntil([&] { return find("trapBoom") == nullptr; }, 12));
    EXPECT_EQ(soundsOf(engine(), "boom"), 1);
}

}  // namespace
}  // namespace tt::test
