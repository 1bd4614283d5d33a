// The shipped levels 8 to 10: every zone of their directors' tables is in the
// scene under its exact name and springs the objects the scene wires to it.
// The table tests use small fixtures; this catches a zone renamed or a trap
// wired to the wrong object in the real level files. Also the shipped dips:
// their rolling boxes and red heads must patrol them.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/Physics.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {
namespace {

struct Row {
    const char* zone;
    std::vector<std::pair<const char*, bool>> switched;  // object path, active afterwards
    bool zoneRemoved;
};

struct Level {
    const char* scene;
    std::vector<Row> rows;
};

const Level kLevels[] = {
    {"level8",
     {{"trap61", {{"stone81", true}, {"stone811", true}}, true},
      {"2", {{"roll82", true}}, true},
      {"3", {{"spikes83", true}}, true},
      {"boxcoin", {}, true},
      {"box", {{"crate843", true}, {"crate84", true}}, true},
      {"4", {{"red841", true}, {"red842", true}}, true},
      {"5", {{"bridge85", false}}, true},
      {"6", {{"bomb86/trapBoom", true}}, true},
      {"6a", {{"gate861", false}}, true},
      {"7", {{"crate87", true}}, true},
      {"e2", {{"yard881", true}}, true},
      {"e4", {{"yard882", true}}, true},
      {"e7", {{"yard883", true}}, true},
      {"e6", {}, true},
      {"e1", {{"yard884", true}}, true},
      {"e3", {{"yard885", true}}, true},
      {"e5", {{"yard886", true}}, true}}},
    {"level9",
     {{"trap1", {{"drop1", true}}, true},
      {"trap2", {{"spikes2", true}}, true},
      {"trap3", {{"crate3", true}}, true},
      {"trap5", {{"bomb5/trapBoom", true}}, true},
      {"cointrap1", {{"red1", true}, {"red2", true}}, true},
      {"cointrap2", {{"stone1", true}}, true},
      {"cointrap3", {{"stone2", true}}, true}}},
    {"level10",
     {{"trap1", {{"spikes1", true}}, true},
      {"boxcoin1", {}, true},
      {"cointrap2", {{"crate2", true}}, false},
      {"trap2", {{"red2a", true}, {"red2b", true}}, true},
      {"e1", {{"enemyE1", true}}, true},
      {"e3", {{"stoneE2", true}}, true},
      {"e5", {{"redE3", true}}, true},
      {"n1", {{"bombN1/trapBoom", true}}, true},
      {"secret", {{"stones3", true}, {"stones31", true}}, true},
      {"secret2", {}, true},
      {"coinhelp", {{"help", true}}, false}}},
};

class ShippedLevels : public EngineHarness {
protected:
    ShippedLevels() : EngineHarness("../game", "shipped") {}
};

TEST_F(ShippedLevels, EveryZoneSpringsWhatTheSceneWiresToIt) {
    for (const Level& level : kLevels) {
        for (const Row& row : level.rows) {
            SCOPED_TRACE(std::string(level.scene) + " zone '" + row.zone + "'");
            store().setInt("yourlife", 5);
            load(level.scene);
            Object* zone = find(row.zone);
            ASSERT_NE(zone, nullptr) << "no such zone";
            for (auto& [path, active] : row.switched) EXPECT_EQ(obj(path).activeSelf(), !active) << path << " before";

            const Vec3 at = zone->position();
            obj("MC").setPosition(at);
            frames(2);
            for (auto& [path, active] : row.switched) EXPECT_EQ(obj(path).activeSelf(), active) << path;
            // Another zone further on may share the name: only the one stepped into counts.
            const Object* left = find(row.zone);
            EXPECT_EQ(left == nullptr || !(left->position() == at), row.zoneRemoved);
        }
    }
}

// Either end of level 10's long bridge drops it.
TEST_F(ShippedLevels, EitherEndOfTheLongBridgeDropsIt) {
    for (const char* end : {"secret3", "secret4"}) {
        SCOPED_TRACE(end);
        store().setInt("yourlife", 5);
        load("level10");
        Object& bridge = obj("bridge4");
        ASSERT_EQ(bridge.body()->type(), BodyType::Static);
        obj("MC").setPosition(obj(end).position());
        frames(2);
        EXPECT_EQ(bridge.body()->type(), BodyType::Dynamic);
        EXPECT_TRUE(bridge.removalPending());
        EXPECT_EQ(find(end), nullptr);
    }
}

// Rolling boxes and red heads turn only at walls, and a shallow dip's or
// trench's sides are ground: each must find the turning triggers at its
// sides and hop to and fro, not stay pressed against one side. A box alone
// in its dip must cross it both ways; two red heads share a trench, so each
// only has to keep moving.
TEST_F(ShippedLevels, HazardsInDipsAndTrenchesHopToAndFro) {
    struct Dip {
        const char* scene;
        const char* zone;  // what drops the hazards in, or none
        std::string turns;
        std::vector<const char*> hazards;
    };
    const Dip kDips[] = {
        {"level1", nullptr, "dipBox", {"dipBox"}},
        {"2Level1", nullptr, "dipBox", {"dipBox"}},
        {"2Level1", nullptr, "dipBox2", {"dipBox2"}},
        {"2Level2", nullptr, "dipBox", {"dipBox"}},
        {"2Level2", nullptr, "dipBox2", {"dipBox2"}},
        {"2Level3", nullptr, "dipBox", {"dipBox"}},
        {"2Level3", nullptr, "dipBox2", {"dipBox2"}},
        {"2Level3", nullptr, "dipBox3", {"dipBox3"}},
        {"level8", "4", "trench84", {"red841", "red842"}},
        {"level8", "e5", "trench886", {"yard886"}},
        {"level9", "cointrap1", "trench1", {"red1", "red2"}},
        {"level10", "trap2", "trench2", {"red2a", "red2b"}},
        {"level10", "e5", "trenchE3", {"redE3"}},
    };
    for (const Dip& dip : kDips) {
        SCOPED_TRACE(std::string(dip.scene) + " " + dip.turns);
        store().setInt("yourlife", 5);
        load(dip.scene);
        ASSERT_NE(find(dip.turns + "TurnLeft"), nullptr);
        ASSERT_NE(find(dip.turns + "TurnRight"), nullptr);
        const float left = obj(dip.turns + "TurnLeft").position().x;
        const float right = obj(dip.turns + "TurnRight").position().x;
        if (dip.zone) {
            const Vec3 start = obj("MC").position();
            obj("MC").setPosition(obj(dip.zone).position());
            frames(2);
            obj("MC").setPosition(start);
            frames(120);  // the drop
        }
        std::vector<std::pair<float, float>> seen(dip.hazards.size(), {1e9f, -1e9f});
        for (int f = 0; f < 900; ++f) {
            frames();
            for (size_t i = 0; i < dip.hazards.size(); ++i) {
                const float x = obj(dip.hazards[i]).position().x;
                seen[i] = {std::min(seen[i].first, x), std::max(seen[i].second, x)};
            }
        }
        for (size_t i = 0; i < dip.hazards.size(); ++i) {
            SCOPED_TRACE(dip.hazards[i]);
            EXPECT_GT(seen[i].first, left);
            EXPECT_LT(seen[i].second, right);
            if (dip.hazards.size() == 1) {
                EXPECT_LT(seen[i].first, left + 1.0f);
                EXPECT_GT(seen[i].second, right - 1.0f);
            } else {
                EXPECT_GT(seen[i].second - seen[i].first, 1.5f);
            }
        }
    }
}

}  // namespace
}  // namespace tt::test
