// The bird and cloud spawners: their timers on the game clock and where the
// copies appear.
#include <algorithm>
#include <set>

#include "traps/TrapFixture.hpp"

namespace tt::test {
namespace {

// A copy seen for the first time: its template, the game clock and where.
struct Spawn {
    std::string name;
    double time;
    Vec3 at;
};

class SpawnersTest : public TrapFixture {
protected:
    // Runs `seconds` of frames and lists every new copy as it appears.
    std::vector<Spawn> watch(double seconds) {
        std::vector<Spawn> out;
        const int n = static_cast<int>(seconds * 60);
        for (int i = 0; i < n; ++i) {
            frames();
            for (auto& o : engine().scene().objects()) {
                if (o->name() != "bird" && o->name() != "cloudA" && o->name() != "cloudB") continue;
                if (!seen_.insert(o.get()).second) continue;
                out.push_back({o->name(), engine().time().time(), o->position()});
            }
        }
        return out;
    }
    static std::vector<Spawn> from(const std::vector<Spawn>& all, float x, bool birds) {
        std::vector<Spawn> out;
        for (auto& s : all)
            if (s.at.x == x && (s.name == "bird") == birds) out.push_back(s);
        return out;
    }
    // Each copy at the first frame at least `interval` after the one before.
    static void expectEvery(const std::vector<Spawn>& s, double interval) {
        for (size_t i = 1; i < s.size(); ++i) {
            const double gap = s[i].time - s[i - 1].time;
            EXPECT_GE(gap, interval - 1e-6) << "copy " << i;
            EXPECT_LT(gap, interval + 1.0 / 60 + 1e-6) << "copy " << i;
        }
    }

    std::set<const Object*> seen_;
};

// The spawners stand at (0, 2, 5) and (100, 2, 5).
TEST_F(SpawnersTest, SpawnersEnteredLateSendTheirFirstBirdAtOnce) {
    load("empty");
    frames(30 * 60);
    load("spawners");
    const double entered = engine().time().time();
    auto all = watch(65);

    auto birds = from(all, 10, true);
    ASSERT_EQ(birds.size(), 4u);  // at once, then every 20 s
    EXPECT_LT(birds[0].time - entered, 1.5 / 60);
    expectEvery(birds, 20);
    for (auto& b : birds) {
        EXPECT_GE(b.at.y, 2.0f);
        EXPECT_LE(b.at.y, 5.6f);
        EXPECT_EQ(b.at.z, 0);
    }

    auto cloudBirds = from(all, 110, true);
    ASSERT_EQ(cloudBirds.size(), 4u);
    expectEvery(cloudBirds, 20);
    for (auto& b : cloudBirds) EXPECT_EQ(b.at, Vec3(110, 2 + 3.1f, 0));
}

TEST_F(SpawnersTest, CloudsComeAtTheirIntervalFromEitherTemplate) {
    load("spawners");
    auto all = watch(101);
    auto clouds = from(all, 110, false);
    ASSERT_EQ(clouds.size(), 21u);  // the first on the first frame, then every 5 s
    EXPECT_LT(clouds[0].time, 1.5 / 60);
    expectEvery(clouds, 5);
    std::set<std::string> kinds;
    std::set<float> heights;
    for (auto& c : clouds) {
        kinds.insert(c.name);
        heights.insert(c.at.y);
        EXPECT_GE(c.at.y, 2.0f);
        EXPECT_LE(c.at.y, 5.6f);
        EXPECT_EQ(c.at.z, 0);
    }
    EXPECT_EQ(kinds.size(), 2u) << "both templates are drawn";
    EXPECT_GT(heights.size(), 10u) << "heights are drawn anew each time";
    EXPECT_EQ(from(all, 10, true).size(), 5u) << "birds go on beside the clouds";
}

}  // namespace
}  // namespace tt::test
