// Stomps with the game's own character, hazards and marker: a sweep of
// approach speeds and jump timings onto each stompable hazard, on flat ground.
// Landing on top must kill the hazard, running into its side the character.
#include <cstdio>
#include <string>

#include "levels/hazards/HeaderRedScraft.hpp"
#include "levels/hazards/RollBox1.hpp"
#include "levels/hazards/RollBox2.hpp"
#include "platform/Assets.hpp"
#include "platform/Store.hpp"
#include "platform/World.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {
namespace {

// The development scene "demo": a flat strip of ground with its top at
// y = -3.5 from x = -8 to 8 and nothing else once its box and zone are gone.
constexpr float kGroundTop = -3.5f;

enum class Outcome { Stomped, StompDeath, SideDeath, Missed };

void PrintTo(Outcome o, std::ostream* os) {
    const char* names[] = {"stomped", "died landing on it", "died at its side", "missed it"};
    *os << names[static_cast<int>(o)];
}

struct Attempt {
    Outcome outcome = Outcome::Missed;
    float deathDx = 0, deathDy = 0;  // character minus hazard at the death
};

class StompSweepTest : public EngineHarness {
protected:
    StompSweepTest() : EngineHarness("../game", "sweep") { keepTrace_ = false; }

    // The character starts at `startX` (standing, or `startY` above the
    // ground) and holds Right from the start; it jumps at `jumpFrame` (0: never).
    // With `keepOver` it falls at startX from the hazard's centre, whereever
    // the hazard hops meanwhile.
    Attempt play(const char* hazardTemplate, float hazardX, float startX, float startY, int jumpFrame, int holdRight,
                 bool keepOver = false) {
        load("demo");
        engine().world().destroy(obj("box"));
        engine().world().destroy(obj("zone"));
        store().setInt("yourlife", 5);
        World& world = engine().world();
        Object& hazard = world.instantiate(Template{hazardTemplate}, {hazardX, kGroundTop + 0.5f, 0});
        Object& mc = world.instantiate(Template{"MC"}, {startX, kGroundTop + 0.46f + startY, 0});
        const std::string hazardName = hazard.name();
        auto stomped = [&] {
            Object* h = find(hazardName);
            if (!h) return true;
            if (auto* c = h->get<RollBox1>()) return !c->kt;
            if (auto* c = h->get<HeaderRedScraft>()) return !c->kt;
            if (auto* c = h->get<RollBox2>()) return !c->kt;
            return false;
        };
        // Travelling hazards come at the character, as the levels send them.
        frames();
        if (auto* c = hazard.get<RollBox1>()) c->speed = -c->speed;
        if (auto* c = hazard.get<HeaderRedScraft>()) c->speed = -c->speed;
        Attempt run;
        auto& input = engine().inputState();
        for (int f = 1; f <= 150; ++f) {
            input.setKey(Key::Right, f <= holdRight);
            input.setKey(Key::Up, jumpFrame > 0 && f >= jumpFrame && f < jumpFrame + 6);
            if (keepOver && find(hazardName)) {
                const Vec3 p = mc.position();
                mc.setPosition({hazard.position().x + startX, p.y, p.z});
            }
            const Vec3 before = mc.position();
            const Vec3 hazardBefore = find(hazardName) ? hazard.position() : Vec3{};
            frames();
            if (store().getInt("yourlife") < 5) {
                run.deathDx = before.x - hazardBefore.x;
                run.deathDy = before.y - hazardBefore.y;
                // From above: the character's lowest point was within the top
                // fifth of the hazard or higher when the deadly touch came.
                run.outcome = run.deathDy - 0.46f > 0.3f ? Outcome::StompDeath : Outcome::SideDeath;
                return run;
            }
            if (stomped()) {
                run.outcome = Outcome::Stomped;
                frames(40);  // the bounce carries the character clear of the dying hazard
                if (store().getInt("yourlife") < 5) run.outcome = Outcome::StompDeath;
                return run;
            }
        }
        return run;
    }
};

// The boss's minions hop like red heads but are heavier: slower, lower hops.
const char* const kHazards[] = {"DropBox", "RollBox", "RedHead", "Minion"};

// Every ordinary jump onto a hazard: run-ups of 0.5 to 3 s reach it at
// anything from a trot to full speed, and the take-off point moves across the
// whole arc, so the character comes down on the hazard's near edge, its top
// and its far edge, rising late or falling at full speed.
TEST_F(StompSweepTest, JumpsOntoAHazardKillTheHazard) {
    for (const char* name : kHazards) {
        int stomps = 0, stompDeaths = 0, sideDeaths = 0, missed = 0;
        std::string deaths;
        for (float startX : {-7.5f, -6.0f, -4.5f, -3.0f}) {
            for (int jump = 6; jump <= 80; jump += 2) {
                Attempt r = play(name, 4.0f, startX, 0, jump, 150);
                switch (r.outcome) {
                    case Outcome::Stomped: ++stomps; break;
                    case Outcome::StompDeath:
                        ++stompDeaths;
                        deaths += " start " + std::to_string(startX) + " jump " + std::to_string(jump) + " at dx " +
                                  std::to_string(r.deathDx) + " dy " + std::to_string(r.deathDy) + ";";
                        break;
                    case Outcome::SideDeath: ++sideDeaths; break;
                    case Outcome::Missed: ++missed; break;
                }
            }
        }
        std::printf("[ sweep    ] %-8s stomps %3d, deaths from above %2d, side deaths %3d, missed %3d\n", name,
                    stomps, stompDeaths, sideDeaths, missed);
        EXPECT_EQ(stompDeaths, 0) << name << ":" << deaths;
        EXPECT_GE(stomps, 15) << name << ": the sweep must land on the hazard often";
    }
}

// Falling straight onto a hazard from a ledge's height, anywhere across its
// top, is a stomp too.
TEST_F(StompSweepTest, FallsOntoAHazardKillTheHazard) {
    for (const char* name : kHazards) {
        for (float dx : {-0.6f, -0.3f, 0.0f, 0.3f, 0.6f}) {
            for (float height : {1.5f, 3.0f, 6.0f}) {
                SCOPED_TRACE(std::string(name) + " dx " + std::to_string(dx) + " height " + std::to_string(height));
                Attempt r = play(name, 0, dx, height, 0, 0, true);
                EXPECT_EQ(r.outcome, Outcome::Stomped);
            }
        }
    }
}

// Running into a hazard on the ground, at every speed, kills the character.
TEST_F(StompSweepTest, RunningIntoAHazardKillsTheCharacter) {
    for (const char* name : kHazards) {
        for (float startX : {-6.0f, -3.0f, 0.5f}) {
            SCOPED_TRACE(std::string(name) + " from " + std::to_string(startX));
            Attempt r = play(name, 4.0f, startX, 0, 0, 150);
            EXPECT_EQ(r.outcome, Outcome::SideDeath);
        }
    }
}

}  // namespace
}  // namespace tt::test
