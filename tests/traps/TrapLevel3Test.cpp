// Level 3: the zone table, and the "troll1" body that may tumble once hit.
#include "traps/DirectorFixture.hpp"

namespace tt::test {
namespace {

// Checks which objects the level3 zones switch, through checkZoneRow, and then that bumping the
// body troll1 releases its locked rotation while the same bump leaves troll9 locked.
const std::vector<std::string> kTraps{"trap1", "trap12", "trap2", "troll21"};

TEST_F(DirectorTest, Level3ZonesSpringTheirTraps) {
    const ZoneRow rows[] = {
        {"activetrap1", {{"trap1", true}, {"trap12", true}}, ZoneAfter::Stays},
        {"activetrap2", {{"trap2", true}}, ZoneAfter::Stays},
        {"boxcoin", {}, ZoneAfter::Removed},
        {"troll2", {{"troll21", true}}, ZoneAfter::SwitchedOff},
    };
    for (auto& row : rows) checkZoneRow("level3", row, kTraps);
}

TEST_F(DirectorTest, Level3OnlyTroll1IsFreedByTheCharactersHit) {
    struct Case {
        const char* body;
        bool rotatesAfterwards;
    };
    for (Case c : {Case{"troll1", true}, Case{"troll9", false}}) {
        SCOPED_TRACE(c.body);
        load("level3");
        Object& body = obj(c.body);
        frames(10);
        EXPECT_TRUE(body.body()->fixedRotation()) << "frozen until hit";
        // Read after the ten frames, so the character is placed by where the body is now; 0.5 to
        // the left at the same height is close enough to hit troll1.
        const Vec3 at = body.position();
        moveTo({at.x - 0.5f, at.y, 0});
        EXPECT_EQ(body.body()->fixedRotation(), !c.rotatesAfterwards);
    }
}

}  // namespace
}  // namespace tt::test
