// A time of impact skipped as "no impact" must never hide one the library
// finds: shapes resting, sliding, falling and turning against the ground,
// from just inside touching distance to well clear of it.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/physics/B2Impact.hpp"
#include "physics/Shapes.hpp"

namespace tt::test {
namespace {

const b2PolygonShape kTile = boxShape(1, 1), kCrate = boxShape(0.8f, 0.8f), kPlank = boxShape(2, 0.2f);
const b2CircleShape kBall = circleShape(0.3f);

struct Mover {
    const char* name;
    const b2Shape* shape;
    float lift;          // its centre's height over the tile's top at gap 0, near where impacts begin
    b2Vec2 localCentre;  // centre of mass in the body
};

void PrintTo(const Mover& m, std::ostream* os) { *os << m.name; }

b2Sweep sweep(b2Vec2 from, b2Vec2 to, float a0, float a, b2Vec2 localCentre) {
    b2Sweep s;
    s.localCenter = localCentre;
    s.c0 = from;
    s.c = to;
    s.a0 = a0;
    s.a = a;
    s.alpha0 = 0;
    return s;
}

class ImpactTest : public ::testing::TestWithParam<Mover> {};

// The mover starts above a ground tile at gaps from inside touching range
// up, and moves in a step by a table of drifts and turns.
TEST_P(ImpactTest, SkipsOnlyWhereTheLibraryFindsNoImpact) {
    const Mover& m = GetParam();
    const b2Vec2 ground{350.0f, -20.5f};  // far out in a level, where rounding is coarser
    const b2Vec2 drifts[] = {{0, 0}, {0.08f, 0}, {-0.08f, 0.001f}, {0, -0.005f}, {0, -0.01f}, {0, -0.2f},
                             {0.1f, -0.05f}, {0, 0.05f}, {-0.3f, -0.3f}};
    const float turns[] = {0.0f, 0.02f, -0.3f};
    int skipped = 0, impacts = 0, asked = 0;
    for (float startAngle : {0.0f, 0.5f}) {
        for (float turn : turns) {
            for (b2Vec2 drift : drifts) {
                for (int k = 0; k <= 80; ++k) {
                    const float gap = -0.004f + 0.00025f * static_cast<float>(k) * (k > 60 ? 4.0f : 1.0f);
                    b2TOIInput in;
                    in.proxyA.Set(&kTile, 0);
                    in.proxyB.Set(m.shape, 0);
                    in.sweepA = sweep(ground, ground, 0, 0, {0, 0});
                    const b2Vec2 from = ground + b2Vec2{0.2f, 0.5f + m.lift + gap};
                    in.sweepB = sweep(from, from + drift, startAngle, startAngle + turn, m.localCentre);
                    in.tMax = 1.0f;
                    b2TOIOutput library;
                    libraryImpact(&library, &in);
                    ++asked;
                    impacts += library.state == b2TOIOutput::e_touching;
                    if (neverTouch(in)) {
                        ++skipped;
                        ASSERT_NE(library.state, b2TOIOutput::e_touching)
                            << m.name << " skipped, but the library finds an impact at " << library.t << ": gap "
                            << gap << ", drift " << drift.x << "," << drift.y << ", turn " << turn << " from "
                            << startAngle;
                    }
                }
            }
        }
    }
    EXPECT_GT(impacts, asked / 20) << "the table never reaches an impact";
    EXPECT_GT(skipped, asked / 50) << "shapes plainly clear of each other still take the long way";
}

INSTANTIATE_TEST_SUITE_P(Movers, ImpactTest,
                         ::testing::Values(Mover{"crate", &kCrate, 0.4f, {0, 0}}, Mover{"ball", &kBall, 0.29f, {0, 0}},
                                           Mover{"plank off centre", &kPlank, 0.1f, {0.3f, 0.05f}}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

}  // namespace
}  // namespace tt::test
