// The camera shows the character, and the ground under it, in every frame of
// every goal replay: a level's camera limits must never hide a jump. Every
// "*-goal.txt" script here is played, so new levels are covered when their
// replay is added.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/InputScript.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameData.hpp"
#include "engine/window/Frontend.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {
namespace {

constexpr float kRadius = 0.46f;  // the character's collider
// How much of the world below the character's feet must be in view, so the
// ground it will land on shows before it gets there (a unit: the floor of
// the lowest trench is then still on screen under a character jumping in it).
constexpr float kBelowFeet = 1.0f;
constexpr int64_t kCoast = 300;  // frames played after a script's last input

std::vector<std::string> goalReplays() {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(TT_TEST_DIR) / "replays")) {
        const std::string n = e.path().filename().string();
        if (n.size() > 9 && n.ends_with("-goal.txt")) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class CameraViewTest : public EngineHarness, public ::testing::WithParamInterface<std::string> {
protected:
    CameraViewTest() : EngineHarness("../game", "camera") { keepTrace_ = false; }
};

TEST_P(CameraViewTest, CharacterAndItsLandingStayInView) {
    const std::string file = GetParam();
    // The file is named after its scene, in any case ("2level1" plays "2Level1").
    const std::string stem = file.substr(0, file.size() - std::string("-goal.txt").size());
    auto lower = [](std::string t) {
        std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
        return t;
    };
    std::string sceneName;
    for (const std::string& s : engine().gameData().project().scenes)
        if (lower(s) == lower(stem)) sceneName = s;
    ASSERT_FALSE(sceneName.empty()) << file << ": no scene of that name";
    std::ifstream in(std::filesystem::path(TT_TEST_DIR) / "replays" / file);
    std::stringstream text;
    text << in.rdbuf();
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(text.str(), error)) << error;

    store().setInt("yourlife", 5);
    load(sceneName);
    Frontend frontend(engine());
    int outside = 0, firstOutside = 0;
    bool reached = false;
    std::string where;
    // A replay may coast into the goal after its last input.
    for (int64_t f = 1; f <= script.lastFrame() + kCoast; ++f) {
        frontend.beginFrame(&script, nullptr);
        engine().frame(Time::kFixedStep);
        // The goal is reached: a level's goal panel, or a stage's way on.
        if (engine().scene().name() != sceneName || store().getInt("pause") == 1) {
            reached = true;
            break;
        }
        Object* mc = find("MC");
        if (!mc || !mc->activeInHierarchy()) continue;
        const Camera cam = sceneCamera(engine().scene());
        const Vec3 p = mc->position();
        const bool seen = std::abs(p.x - cam.centre.x) + kRadius <= cam.halfWidth() &&
                          p.y + kRadius <= cam.centre.y + cam.halfHeight() &&
                          p.y - kRadius - kBelowFeet >= cam.centre.y - cam.halfHeight();
        if (!seen && outside++ == 0) {
            firstOutside = static_cast<int>(f);
            where = "character at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + "), view centre (" +
                    std::to_string(cam.centre.x) + ", " + std::to_string(cam.centre.y) + ")";
        }
    }
    EXPECT_TRUE(reached) << file << ": the replay did not reach its goal";
    EXPECT_EQ(outside, 0) << file << ": " << outside << " frames out of view, first at frame " << firstOutside << ", "
                          << where;
}

INSTANTIATE_TEST_SUITE_P(GoalReplays, CameraViewTest, ::testing::ValuesIn(goalReplays()), [](const auto& info) {
    std::string name = info.param.substr(0, info.param.find('.'));
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
               name.end());
    return name;
});

}  // namespace
}  // namespace tt::test
