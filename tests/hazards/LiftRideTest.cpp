// Lifts of the shipped levels: a character standing on the ground under a
// lift's platform is never pressed into it when the platform comes down.
// Every scene of the project is searched, so new levels are covered.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameData.hpp"
#include "levels/hazards/elevator.hpp"
#include "player/PlayerManager.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {
namespace {

class LiftRideTest : public EngineHarness {
protected:
    LiftRideTest() : EngineHarness("../game", "liftride") { keepTrace_ = false; }
};

TEST_F(LiftRideTest, APlatformComingDownLeavesACharacterBelowStanding) {
    int lifts = 0;
    for (const std::string& scene : engine().gameData().project().scenes) {
        load(scene);
        std::vector<std::string> names;
        for (auto& o : engine().scene().objects())
            if (o->get<elevator>()) names.push_back(o->name());
        for (const std::string& name : names) {
            SCOPED_TRACE(scene + " " + name);
            ++lifts;
            load(scene);
            store().setInt("yourlife", 5);
            Object* mc = find("MC");
            ASSERT_NE(mc, nullptr);
            // Wait for the lift to turn at its top stop, then drop the
            // character from under the platform onto the ground below.
            auto* lift = obj(name).get<elevator>();
            for (int f = 0; f < 2000 && lift->speed > 0; ++f) frames();
            ASSERT_LT(lift->speed, 0) << "the lift turned at its top stop";
            Object& platform = *lift->g;
            const Vec3 p = platform.position();
            mc->setPosition({p.x, p.y - 1.2f, 0});
            mc->body()->setVelocity({0, 0});
            auto* player = mc->get<PlayerManager>();
            frames(2);
            for (int f = 0; f < 200 && !player->grounded; ++f) frames();
            frames(5);
            const float standing = mc->position().y;
            float lowest = standing;
            // Down to the lowest stop and up again.
            for (int f = 0; f < 600; ++f) {
                frames();
                lowest = std::min(lowest, mc->position().y);
            }
            EXPECT_GT(lowest, standing - 0.05f) << "pressed " << standing - lowest << " into the ground";
            EXPECT_EQ(store().getInt("yourlife"), 5);
        }
    }
    EXPECT_GT(lifts, 0) << "the levels have lifts to check";
}

}  // namespace
}  // namespace tt::test
