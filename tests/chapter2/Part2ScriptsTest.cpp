// The second chapter's level scripts: zones that show their object only while
// the character is inside, bumper bodies that fire once, and the freeze at a
// blast that leaves the life to the coin collector.
#include <string>
#include <vector>

#include "levels/coins/EatCoin.hpp"
#include "levels/traps/Part2Level1.hpp"
#include "levels/traps/Part2Level2.hpp"
#include "levels/zones/LevelExit.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {
namespace {

class Part2ScriptTest : public EngineHarness {
protected:
    Part2ScriptTest() : EngineHarness("fixtures/chapter2", "chapter2") {}

    static constexpr Vec3 kHome{0, 0, 0};  // clear of every zone and body

    Object& mc() { return obj("MC"); }
    void moveTo(Vec3 p) {
        mc().setPosition(p);
        frames(2);
    }
    void expectActive(const std::vector<std::string>& names, const std::vector<bool>& want) {
        for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(obj(names[i]).activeSelf(), want[i]) << names[i];
    }
};

// Per scene: the objects its script may switch, as the fixture places them.
struct SceneObjects {
    const char* scene;
    std::vector<std::string> names;
    std::vector<bool> initial;
};
const SceneObjects kLevel1{"2Level1", {"bridge1", "bridge2", "boomA", "boomB"}, {false, false, false, false}};
const SceneObjects kLevel2{"2Level2", {"sign", "plankNew", "plankOld"}, {false, false, true}};

TEST_F(Part2ScriptTest, ZonesShowTheirObjectOnlyWhileTheCharacterIsInside) {
    struct Case {
        const SceneObjects& level;
        const char* zone;
        int shows;  // index into the level's objects, -1 = nothing
    };
    const Case cases[] = {
        {kLevel1, "go1", 0},
        {kLevel1, "go2", 1},
        {kLevel2, "go1", 0},
        {kLevel2, "go2", -1},  // the second level has no rule for it
        {kLevel1, "stranger", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level.scene) + " zone " + c.zone);
        load(c.level.scene);
        const Vec3 at = obj(c.zone).position();
        auto inside = c.level.initial;
        if (c.shows >= 0) inside[c.shows] = true;
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE("round " + std::to_string(round + 1));
            moveTo(at);
            expectActive(c.level.names, inside);
            moveTo(kHome);
            expectActive(c.level.names, c.level.initial);
            ASSERT_NE(find(c.zone), nullptr);
            EXPECT_TRUE(obj(c.zone).activeSelf()) << "the zone stays";
        }
    }
}

// The character walks from one zone straight into the other: each follows
// its own presence, so leaving go1 for go2 swaps what is shown.
TEST_F(Part2ScriptTest, TwoZonesFollowTheCharacterApart) {
    load("2Level1");
    moveTo(obj("go1").position());
    moveTo(obj("go2").position());
    expectActive(kLevel1.names, {false, true, false, false});
}

TEST_F(Part2ScriptTest, ABumpedBodyGoesOffAndSpringsItsTrapsOnce) {
    struct Case {
        const SceneObjects& level;
        const char* body;
        std::vector<bool> after;
    };
    const Case cases[] = {
        {kLevel1, "activetrap1", {false, false, true, false}},
        {kLevel1, "activetrap2", {false, false, false, true}},
        {kLevel2, "box1", {false, true, false}},
        {kLevel2, "activetrap1", {false, false, true}},  // a first-level name means nothing here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level.scene) + " body " + c.body);
        load(c.level.scene);
        const bool fires = c.after != c.level.initial;
        const Vec3 at = obj(c.body).position();
        moveTo({at.x - 0.9f, at.y, 0});
        expectActive(c.level.names, c.after);
        EXPECT_EQ(obj(c.body).activeSelf(), !fires);
        ASSERT_NE(find(c.body), nullptr) << "switched off, not removed";

        // Put the traps back and bump again: a switched-off body cannot be hit.
        for (size_t i = 0; i < c.level.names.size(); ++i) obj(c.level.names[i]).setActive(c.level.initial[i]);
        moveTo(kHome);
        moveTo({at.x - 0.9f, at.y, 0});
        expectActive(c.level.names, fires ? c.level.initial : c.after);
    }
}

TEST_F(Part2ScriptTest, TrapBoomGoesOffFreezesTheCharacterAndOnlyTheCollectorTakesALife) {
    struct Case {
        const char* scene;
        bool collector;
        int livesAfter;
    };
    const Case cases[] = {
        {"2Level1", true, 2},
        {"2Level2", true, 2},
        {"2Level1", false, 3},
        {"2Level2", false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.collector ? " with" : " without") + " the coin collector");
        store().setInt("yourlife", 3);
        load(c.scene);
        mc().get<EatCoin>()->setEnabled(c.collector);
        mc().setRotation({10, 20, 30});
        mc().body()->setVelocity({4, 1});
        moveTo(obj("trapBoom").position());

        EXPECT_EQ(mc().rotation(), Vec3(0, 0, 0));
        EXPECT_FALSE(mc().body()->simulated());
        EXPECT_TRUE(obj("mineBlast").activeSelf()) << "the mine shows its blast";
        const Vec3 stopped = mc().position();
        frames(30);
        EXPECT_EQ(mc().position(), stopped) << "the character stays where it met the blast";
        EXPECT_EQ(store().getInt("yourlife"), c.livesAfter);
        EXPECT_EQ(mc().animator()->getInteger("state"), c.collector ? 7 : 0);
        EXPECT_EQ(engine().scene().name(), c.scene);
    }
}

// A missing reference stops the rule at that step: with `wood1` unset the
// crate still goes off, and `wood2` stays, since its step comes after.
TEST_F(Part2ScriptTest, MissingReferenceStopsABodyRuleAtThatStep) {
    load("2Level2");
    mc().get<Part2Level2>()->wood1.reset();
    moveTo({obj("box1").position().x - 0.9f, 0, 0});
    EXPECT_FALSE(obj("box1").activeSelf());
    EXPECT_TRUE(obj("plankOld").activeSelf());
    EXPECT_GT(errorsMentioning("missing reference 'wood1' in Part2Level2"), 0);
}

// Only the character opens the exit; it then stops the game as a goal does.
TEST_F(Part2ScriptTest, TheExitOpensThePanelForTheCharacterOnly) {
    store().setInt("pause", 0);
    load("exit");
    const Vec3 at = obj("exit").position();
    obj("crate").setPosition(at);
    frames(2);
    EXPECT_FALSE(obj("panel").activeSelf());
    EXPECT_EQ(engine().time().timeScale(), 1.0f);

    moveTo(at);
    EXPECT_TRUE(obj("panel").activeSelf());
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_EQ(store().getInt("pause"), 1);
    engine().time().setTimeScale(1);
}

}  // namespace
}  // namespace tt::test
