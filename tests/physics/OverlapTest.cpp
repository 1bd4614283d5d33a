// Sensor overlaps answered early must be the library's answers: shape pairs
// swept through touching from every side, at the origin and far out in a
// level, turned and not.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/physics/B2Overlap.hpp"
#include "physics/Shapes.hpp"

namespace tt::test {
namespace {

struct Pair {
    const char* name;
    const b2Shape* a;
    const b2Shape* b;
    float reach;  // about where the sweep crosses touching, from a's centre
    bool overlapsEarly = true;  // edges are only ever answered when apart
};

void PrintTo(const Pair& p, std::ostream* os) { *os << p.name; }

const b2PolygonShape kCrate = boxShape(1, 1), kSlab = boxShape(3, 0.2f), kSliver = boxShape(1e-3f, 2),
                     kTilted = offsetBox(0.8f, 0.4f, {0.1f, -0.2f}, 0.3f), kHex = hexagon(0.5f);
const b2CircleShape kBall = circleShape(0.3f), kOffBall = circleShape(0.25f, {0.2f, 0.1f}), kDot = circleShape(1e-3f);
const b2EdgeShape kEdge = edgeShape({-1, 0}, {1, 0});

class OverlapTest : public ::testing::TestWithParam<Pair> {};

// For every direction and distance through the touching band the early
// answer, where there is one, is the library's; and there are early answers
// both ways, or the shortcut would be doing nothing.
TEST_P(OverlapTest, EarlyAnswersAreTheLibrarys) {
    const Pair& p = GetParam();
    const b2Shape& a = *p.a;
    const b2Shape& b = *p.b;
    int early[2] = {0, 0}, asked = 0;
    for (b2Vec2 base : {b2Vec2{0, 0}, b2Vec2{350.5f, -20.25f}}) {
        for (float turnA : {0.0f, 0.4f}) {
            for (float turnB : {0.0f, 1.1f, 2.2f}) {
                for (int dir = 0; dir < 48; ++dir) {
                    const float angle = static_cast<float>(dir) * 0.1308997f;
                    const b2Vec2 way{std::cos(angle), std::sin(angle)};
                    for (int k = -60; k <= 60; ++k) {
                        // Fine steps near the touching distance, coarse ones away from it.
                        const float d = p.reach + (std::abs(k) <= 20 ? k * 2.5e-4f : k * 0.02f);
                        const b2Transform xa(base, b2Rot(turnA));
                        const b2Transform xb(base + d * way, b2Rot(turnB));
                        const bool library = libraryOverlap(a, 0, b, 0, xa, xb);
                        ++asked;
                        if (auto clear = clearOverlap(a, 0, b, 0, xa, xb)) {
                            ASSERT_EQ(*clear, library) << p.name << " at distance " << d << " towards " << angle
                                                       << " from " << base.x << "," << base.y << ", turns " << turnA
                                                       << " and " << turnB;
                            ++early[*clear];
                        }
                    }
                }
            }
        }
    }
    if (p.overlapsEarly) {
        EXPECT_GT(early[true], asked / 10) << "overlapping pairs go the long way";
    }
    EXPECT_GT(early[false], asked / 10) << "pairs far apart go the long way";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapTest,
    ::testing::Values(Pair{"box and ball", &kCrate, &kBall, 0.82f}, Pair{"ball and box", &kBall, &kCrate, 0.82f},
                      Pair{"slab and off-centre ball", &kSlab, &kOffBall, 0.4f},
                      Pair{"sliver and dot", &kSliver, &kDot, 0.02f}, Pair{"hexagon and ball", &kHex, &kBall, 0.8f},
                      Pair{"box and box", &kCrate, &kCrate, 1.02f},
                      Pair{"slab and tilted box", &kSlab, &kTilted, 0.6f},
                      Pair{"hexagon and sliver", &kHex, &kSliver, 0.51f},
                      Pair{"ball and ball", &kBall, &kOffBall, 0.55f},
                      Pair{"edge and box", &kEdge, &kCrate, 0.52f, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// The library reaches its overlap test through the symbol table: the name
// must lead to the early answers, or every sensor pays the long way again.
TEST(OverlapOverride, TheLibraryFindsOursUnderItsName) {
    using Test = bool (*)(const b2Shape*, int32, const b2Shape*, int32, const b2Transform&, const b2Transform&);
    void* found = dlsym(RTLD_DEFAULT, "_Z13b2TestOverlapPK7b2ShapeiS1_iRK11b2TransformS4_");
    EXPECT_EQ(found, reinterpret_cast<void*>(static_cast<Test>(&::b2TestOverlap)));
}

}  // namespace
}  // namespace tt::test
