// Level 6: the zone table, the exact-case "Traphidden" zone, and the "trap1"
// bodies that fall away when the character runs into them.
#include <cmath>

#include "levels/traps/TrapLevel6.hpp"
#include "traps/DirectorFixture.hpp"

namespace tt::test {
namespace {

const std::vector<std::string> kTraps{"enemy1", "enemy2", "enemy3", "enemy4", "enemy5",      "enemy6",
                                      "stone1", "stone2", "stone3", "trapboom123", "trapHidden", "trapshow"};

TEST_F(DirectorTest, Level6ZonesSpringTheirTraps) {
    const ZoneRow rows[] = {
        {"Traphidden", {{"trapHidden", false}, {"trapshow", true}}, ZoneAfter::Stays},
        {"CoinTroll",
         {{"enemy1", true}, {"enemy2", true}, {"enemy3", true}, {"enemy4", true}, {"enemy5", true}, {"enemy6", true}},
         ZoneAfter::Stays},
        {"CoinTroll2", {{"stone1", true}, {"stone2", true}, {"stone3", true}}, ZoneAfter::Removed},
        {"trapboom1", {{"trapboom123", true}}, ZoneAfter::Removed},
        // Differs from "Traphidden" only in the case of one letter.
        {"TrapHidden", {}, ZoneAfter::Stays},
    };
    for (auto& row : rows) checkZoneRow("level6", row, kTraps);
}

// The six enemies are switched on in order: with `enemy4` unset the first
// three come and the last two do not.
TEST_F(DirectorTest, Level6MissingEnemyStopsTheRowThere) {
    load("level6");
    mc().get<TrapLevel6>()->enemy4.reset();
    moveTo(obj("CoinTroll").position());
    expectFlags({{"enemy1", true}, {"enemy2", true}, {"enemy3", true}, {"enemy5", false}, {"enemy6", false}});
    EXPECT_TRUE(errorLogged("missing reference 'enemy4' in TrapLevel6"));
}

// Bodies are matched by tag: a "trap1" body falls from the first hit and is
// removed 5 s after it, however often it is hit again; other bodies stay put.
TEST_F(DirectorTest, Level6Trap1BodiesFallAndGoFiveSecondsAfterTheFirstHit) {
    struct Case {
        const char* body;
        bool falls;
    };
    for (Case c : {Case{"plank", true}, Case{"crate", false}}) {
        SCOPED_TRACE(c.body);
        load("level6");
        Object& body = obj(c.body);
        const Vec3 at = body.position();
        frames(10);
        EXPECT_EQ(body.body()->type(), BodyType::Static);

        moveTo({at.x - 0.8f, at.y, 0});
        EXPECT_EQ(body.body()->type() == BodyType::Dynamic, c.falls);
        EXPECT_EQ(body.removalPending(), c.falls);
        if (!c.falls) continue;
        const double due = body.removeAt();
        // The hit came in one of the two frames just run.
        EXPECT_NEAR(due - engine().time().time(), 5.0 - 1 / 60.0, 1 / 60.0 + 1e-4);

        // Hit again a second later: the removal time stands.
        moveTo(kHome);
        frames(60);
        mc().setPosition(body.position() - Vec3{0.8f, 0, 0});
        frames(2);
        EXPECT_EQ(body.removeAt(), due);
        EXPECT_LT(body.position().y, at.y - 0.5f) << "falls under gravity";
        frames(static_cast<int>(std::lround((due - engine().time().time()) * 60)) + 2);
        EXPECT_EQ(find(c.body), nullptr);
    }
}

}  // namespace
}  // namespace tt::test
