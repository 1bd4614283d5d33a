// Level 1: the language variant at start, the zones, the bumper bodies and
// the death at "trapBoom".
#include <cmath>
#include <optional>

#include "levels/traps/TrapLevel1.hpp"
#include "traps/DirectorFixture.hpp"

namespace tt::test {
namespace {

// Covers four moments at which level1 reacts: the scene start, the entry into a zone, the hit on a
// body and the death at trapBoom. Zones go through checkZoneRow; the other tests load the scene
// for each case and compare active flags, removal times or stored values. Stored values outlast a
// load, so the language and death cases set their own keys before loading.
const std::vector<std::string> kTraps{"trapblock", "blockTrap", "wood", "wood2", "trap2", "trap333", "kTrap", "ukTrap"};

TEST_F(DirectorTest, Level1ZonesSpringTheirTraps) {
    const ZoneRow rows[] = {
        {"activetrap3", {{"trap333", false}}, ZoneAfter::Stays},
        {"block", {{"trapblock", false}, {"blockTrap", true}}, ZoneAfter::Stays},
    };
    for (auto& row : rows) checkZoneRow("level1", row, kTraps);
}

TEST_F(DirectorTest, Level1ShowsTheVariantOfTheStoredLanguage) {
    struct Case {
        std::optional<int> language;
        bool korean;
    };
    for (Case c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.language ? std::to_string(*c.language) : "absent");
        // The key has to be in place before the load, since the variant is chosen at start. Only 1
        // turns kTrap on; 0, 2 and an absent key all give ukTrap.
        if (c.language) store().setInt("language", *c.language);
        else store().deleteKey("language");
        load("level1");
        EXPECT_EQ(obj("kTrap").activeSelf(), c.korean);
        EXPECT_EQ(obj("ukTrap").activeSelf(), !c.korean);
    }
}

// Bodies are matched by tag "a" and by name; a body with both runs both rules.
TEST_F(DirectorTest, Level1BumpersSpringTrapsAndGoAway) {
    struct Case {
        float x;
        std::vector<std::string> switchedOn;
        bool switchedOff;
        float removedAfter;  // seconds; 0 = stays in the scene
    };
    const Case cases[] = {
        {40, {}, true, 0},                    // "bumper", tag "a"
        {50, {"wood", "wood2"}, false, 0.2f}, // "activewood"
        {60, {"trap2"}, false, 0.1f},         // "activetrap2"
        {70, {"wood", "wood2"}, true, 0.2f},  // "activewood" with tag "a"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("body at x " + std::to_string(c.x));
        load("level1");
        Object* body = nullptr;
        // Found by position because two bodies share a name. The exact comparison works for whole
        // numbers such as 40 and 70, which a float holds without rounding.
        for (auto& o : engine().scene().objects())
            if (o->body() && o->position().x == c.x) body = o.get();
        ASSERT_NE(body, nullptr);
        const std::string name = body->name();
        const size_t named = all(name).size();  // two bodies are named "activewood"
        auto want = activeFlags(kTraps);
        for (auto& t : c.switchedOn) want.at(t) = true;

        mc().setPosition({c.x - 0.5f, 0, 0});
        // A single frame, so the clock still shows the moment of the hit and the delay below can
        // be checked to 1e-4.
        frames();
        expectFlags(want);
        EXPECT_EQ(body->activeSelf(), !c.switchedOff);
        if (c.removedAfter == 0) {
            EXPECT_FALSE(body->removalPending());
            continue;
        }
        ASSERT_TRUE(body->removalPending());
        EXPECT_NEAR(body->removeAt() - engine().time().time(), c.removedAfter, 1e-4);
        // 0.2 s makes 12 frames: after 11 the body must still be there, after 13 it must be gone.
        // For 0.1 s the counts are 5 and 7.
        const int due = static_cast<int>(std::lround(c.removedAfter * 60));
        frames(due - 1);
        EXPECT_EQ(all(name).size(), named) << "removed too early";
        frames(2);
        EXPECT_EQ(all(name).size(), named - 1) << "not removed";
    }
}

TEST_F(DirectorTest, Level1TrapBoomKillsTheCharacter) {
    struct Case {
        int lives;
        bool outOfLives;
    };
    // The last life counts as out: 1 drops to 0 and 0 to -1, and both lead to LevelSelect, while 3
    // drops to 2 and stays in level1.
    for (Case c : {Case{3, false}, Case{1, true}, Case{0, true}}) {
        SCOPED_TRACE("lives " + std::to_string(c.lives));
        store().setInt("yourlife", c.lives);
        // Pause, time scale and rotation start away from their reset values, so that a reset, or
        // the lack of one, shows in the checks below.
        store().setInt("pause", 1);
        load("level1");
        engine().time().setTimeScale(0.5f);
        mc().setRotation({0, 0, 30});
        const Vec3 at = obj("trapBoom").position();
        mc().setPosition(at);
        ASSERT_TRUE(runUntil([&] { return store().getInt("yourlife") != c.lives; }, 10));

        EXPECT_EQ(store().getInt("yourlife"), c.lives - 1);
        if (c.outOfLives) {
            EXPECT_EQ(engine().scene().name(), "LevelSelect");
            EXPECT_EQ(store().getInt("pause"), 0);
            EXPECT_EQ(engine().time().timeScale(), 1.0f);
            engine().time().setTimeScale(1);
            continue;
        }
        EXPECT_EQ(engine().scene().name(), "level1");
        EXPECT_EQ(store().getInt("pause"), 1);
        EXPECT_EQ(mc().rotation(), Vec3(0, 0, 0));
        EXPECT_FALSE(mc().body()->simulated());
        EXPECT_EQ(mc().animator()->getInteger("state"), 7);
        ASSERT_NE(find("trapBoom"), nullptr) << "the zone stays";
        // The zone is still there, so a rule that ran again would take a second life within these
        // frames; 2 must not become 1.
        frames(30);
        EXPECT_EQ(store().getInt("yourlife"), c.lives - 1) << "one life per entry";
        engine().time().setTimeScale(1);
    }
}

}  // namespace
}  // namespace tt::test
