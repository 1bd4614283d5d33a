// Level 2: the zone table, and a missing reference stopping a rule midway.
#include "levels/traps/TrapLevel2.hpp"
#include "traps/DirectorFixture.hpp"

namespace tt::test {
namespace {

const std::vector<std::string> kTraps{"wood", "woodlock", "troll2", "troll3", "hiddenBox",
                                      "destroybox", "trap1", "trap2", "trap3", "trap4"};

TEST_F(DirectorTest, Level2ZonesSpringTheirTraps) {
    const ZoneRow rows[] = {
        {"box1", {{"wood", true}, {"woodlock", false}}, ZoneAfter::Removed},
        {"troll1", {}, ZoneAfter::Removed},
        {"box2", {{"troll2", true}}, ZoneAfter::Removed},
        {"cointrap", {{"destroybox", false}}, ZoneAfter::Stays},
        {"box3", {{"troll3", true}}, ZoneAfter::Removed},
        {"Activebox", {{"hiddenBox", true}}, ZoneAfter::Stays},
        {"trap", {{"trap1", true}, {"trap2", true}}, ZoneAfter::Removed},
    };
    for (auto& row : rows) checkZoneRow("level2", row, kTraps);
}

// "box1" removes its zone, then switches `wood` on, then `woodlock` off: with
// `wood` unset the first step still happens and the last one does not.
TEST_F(DirectorTest, Level2MissingReferenceStopsTheRuleAtThatStep) {
    load("level2");
    mc().get<TrapLevel2>()->wood.reset();
    moveTo(obj("box1").position());
    EXPECT_EQ(find("box1"), nullptr);
    EXPECT_TRUE(obj("woodlock").activeSelf());
    EXPECT_TRUE(errorLogged("missing reference 'wood' in TrapLevel2"));
}

}  // namespace
}  // namespace tt::test
