// Level 10: the zone table, and trap4 ("ledge"), which either of two zones
// drops and which goes 3 s after the first of them is entered.
#include <cmath>

#include "traps/DirectorFixture.hpp"

namespace tt::test {
namespace {

// Walks the character into the zones of level10 and checks what each one switches on, then follows
// the ledge from its drop to its removal. The table goes row by row through checkZoneRow, which
// loads the scene afresh each time. The ledge changes its body type and gets a removal time rather
// than an active flag, so it is absent from this list and has tests of its own.
const std::vector<std::string> kTraps{"spikes1", "spikes2", "enemytrap2", "enemytrap22", "enemyE1", "enemyE2",
                                      "enemyE3", "nightN1", "trap3",      "trap31",      "help"};

TEST_F(DirectorTest, Level10ZonesSpringTheirTraps) {
    const ZoneRow rows[] = {
        {"trap1", {{"spikes1", true}}, ZoneAfter::Removed},
        {"boxcoin1", {}, ZoneAfter::Removed},
        {"cointrap2", {{"spikes2", true}}, ZoneAfter::Stays},
        {"trap2", {{"enemytrap2", true}, {"enemytrap22", true}}, ZoneAfter::Removed},
        {"e1", {{"enemyE1", true}}, ZoneAfter::Removed},
        {"e3", {{"enemyE2", true}}, ZoneAfter::Removed},
        {"e5", {{"enemyE3", true}}, ZoneAfter::Removed},
        {"n1", {{"nightN1", true}}, ZoneAfter::Removed},
        {"secret", {{"trap3", true}, {"trap31", true}}, ZoneAfter::Removed},
        {"secret2", {}, ZoneAfter::Removed},
        {"coinhelp", {{"help", true}}, ZoneAfter::Stays},
    };
    for (auto& row : rows) checkZoneRow("level10", row, kTraps);
}

class Level10Drop : public DirectorTest {
protected:
    // Going home first ends any contact with the zone the character stands in, so the next step
    // counts as a fresh entry. It costs four frames, two for each move.
    void enter(const char* zone) {
        moveTo(kHome);
        moveTo(obj(zone).position());
    }
    static int framesFor(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }
};

TEST_F(Level10Drop, EitherSecretZoneDropsTheLedgeAndOnlyThatZoneGoes) {
    for (const char* first : {"secret3", "secret4"}) {
        SCOPED_TRACE(first);
        load("level10");
        const std::string other = std::string(first) == "secret3" ? "secret4" : "secret3";
        const float y0 = obj("ledge").position().y;
        EXPECT_EQ(obj("ledge").body()->type(), BodyType::Static);

        enter(first);
        EXPECT_EQ(find(first), nullptr);
        EXPECT_NE(find(other), nullptr) << "the other zone stays";
        EXPECT_EQ(obj("ledge").body()->type(), BodyType::Dynamic);
        frames(30);
        EXPECT_LT(obj("ledge").position().y, y0 - 0.5f) << "falls under gravity";
        for (const auto& [name, active] : activeFlags(kTraps)) EXPECT_FALSE(active) << name;
    }
}

TEST_F(Level10Drop, SecondZoneWhileFallingKeepsTheFirstDeadline) {
    load("level10");
    enter("secret3");
    // Taken after the entry, so up to two frames, about 0.033 s, later than the hit that started
    // the countdown; the tolerance of 0.05 covers that.
    const double due = engine().time().time() + 3.0;
    ASSERT_TRUE(obj("ledge").removalPending());
    EXPECT_NEAR(obj("ledge").removeAt(), due, 0.05);

    frames(framesFor(1.0));
    // Over a second has passed by now, so a countdown started anew would put the removal more than
    // 1 s past `due`, far outside the tolerance.
    enter("secret4");
    EXPECT_EQ(find("secret4"), nullptr) << "the rule ran again";
    EXPECT_NEAR(obj("ledge").removeAt(), due, 0.05) << "removal not postponed";

    ASSERT_TRUE(runUntil([&] { return find("ledge") == nullptr; }, framesFor(3.0)));
    EXPECT_NEAR(engine().time().time(), due, 0.1);
}

TEST_F(Level10Drop, SecondZoneAfterTheLedgeIsGoneDoesNothingAndStays) {
    load("level10");
    enter("secret4");
    ASSERT_TRUE(runUntil([&] { return find("ledge") == nullptr; }, framesFor(3.5)));

    // The rule fails on the removed ledge before it gets to removing its own zone, so secret3 is
    // still there and active, and the logged error names trap4.
    enter("secret3");
    ASSERT_NE(find("secret3"), nullptr);
    EXPECT_TRUE(obj("secret3").activeSelf());
    EXPECT_TRUE(errorLogged("trap4"));
    for (const auto& [name, active] : activeFlags(kTraps)) EXPECT_FALSE(active) << name;
}

}  // namespace
}  // namespace tt::test
