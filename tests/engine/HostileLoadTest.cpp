// A scene that cannot be built safely is refused whole and the running one
// goes on; one at the very edge of every limit loads and plays.
#include <gtest/gtest.h>

#include "engine/EngineFixture.hpp"

namespace tt::test {
namespace {

bool inLog(Engine& engine, std::string_view part) {
    for (auto& line : engine.engineLog().lines())
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}

TEST_F(EngineTest, AnOverflowingSceneIsRefusedAndTheRunningOneGoesOn) {
    load("order");
    frames(2);
    // Each position alone fits a float; added up in the world they do not.
    EXPECT_FALSE(engine().loadSceneText("contacts", R"({"objects": [{"name": "p", "position": [3e38, 0],
        "children": [{"name": "c", "position": [3e38, 0], "colliders": [{"box": [1, 1]}]}]}],
        "tiles": [{"tileSize": 2e38, "rows": ["#"], "legend": {"#": {"solid": true}}}]})"));
    EXPECT_EQ(engine().activeName(), "order");
    EXPECT_TRUE(inLog(engine(), "/objects/0/position (object 'p'): out of range"));
    EXPECT_TRUE(inLog(engine(), "/tiles/0/tileSize: out of range"));
    EXPECT_TRUE(inLog(engine(), "scene 'contacts' was not loaded: its file has errors; staying in 'order'"));
    const size_t before = entries("first:update").size();
    frames(3);
    EXPECT_EQ(entries("first:update").size(), before + 3);
}

TEST_F(EngineTest, ASceneAtEveryLimitLoadsAndPlays) {
    ASSERT_TRUE(engine().loadSceneText("contacts", R"({
        "physics": {"gravity": [10000, -10000]},
        "objects": [
          {"name": "far", "position": [100000, -100000], "rotation": 360000,
           "body": {"velocity": [10000, -10000], "mass": 10000, "gravityScale": 10000},
           "colliders": [{"box": [100000, 1], "bounciness": 10000, "friction": 10000}]},
          {"name": "big", "scale": [1000, -1000], "children": [{"name": "in", "position": [0.001, 0]}],
           "colliders": [{"circle": 100}]}],
        "tiles": [{"tileSize": 100, "origin": [0, 0], "rows": [")" + std::string(999, '#') + R"("],
                   "legend": {"#": {"solid": true}}}]})"))
        << engine().engineLog().lines().back().text;
    frames(120);
    EXPECT_EQ(engine().activeName(), "contacts");
}

}  // namespace
}  // namespace tt::test
