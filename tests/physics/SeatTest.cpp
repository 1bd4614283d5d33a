// Bodies moved by hand a little every frame keep their broad-phase box for
// several frames; teleports and solid dynamic bodies get no box stretched
// along the move, as the library seats them.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <optional>

namespace tt::test {
namespace {

constexpr float kMargin = b2_aabbExtension;

struct Seat {
    b2World world{{0, -10}};
    b2Body* ground = nullptr;

    Seat() {
        // Neighbours in the tree, as a level has them.
        b2BodyDef gd;
        ground = world.CreateBody(&gd);
        for (int i = 0; i < 40; ++i) {
            b2PolygonShape tile;
            tile.SetAsBox(0.5f, 0.5f, {static_cast<float>(i), -1.0f}, 0);
            ground->CreateFixture(&tile, 0);
        }
    }

    b2Fixture* make(b2BodyType type, bool sensor, b2Vec2 at) {
        b2BodyDef bd;
        bd.type = type;
        bd.position = at;
        bd.gravityScale = 0;
        b2PolygonShape shape;
        shape.SetAsBox(0.43f, 0.43f);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = sensor;
        fd.density = 1;
        return world.CreateBody(&bd)->CreateFixture(&fd);
    }

    // The box the broad phase keeps for the fixture.
    b2AABB treeBox(const b2Fixture* f) const {
        const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
        struct Finder {
            const b2BroadPhase* bp;
            const b2Fixture* f;
            std::optional<b2AABB> box;
            bool QueryCallback(int32 id) {
                auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
                if (proxy->fixture == f) box = bp->GetFatAABB(id);
                return !box;
            }
        } finder{&bp, f, std::nullopt};
        bp.Query(&finder, f->GetAABB(0));
        EXPECT_TRUE(finder.box.has_value());
        return finder.box.value_or(b2AABB{});
    }
};

bool same(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound == b.lowerBound && a.upperBound == b.upperBound;
}

// No wider than the shape's own box and the fixed margin on each side.
bool unstretched(const b2AABB& tree, const b2AABB& shape) {
    constexpr float kEps = 1e-5f;
    const b2Vec2 t = tree.upperBound - tree.lowerBound, b = shape.upperBound - shape.lowerBound;
    return t.x <= b.x + 2 * kMargin + kEps && t.y <= b.y + 2 * kMargin + kEps;
}

struct Mover {
    const char* name;
    b2BodyType type;
    bool sensor;
};

class SeatTest : public ::testing::TestWithParam<Mover> {};

// A rolling ramming box's pace: 0.035 a frame, turning 4.5 degrees.
TEST_P(SeatTest, SmallHandMovesKeepTheTreeBox) {
    Seat s;
    b2Fixture* f = s.make(GetParam().type, GetParam().sensor, {5, 1});
    b2Body* b = f->GetBody();
    int reseats = 0;
    b2AABB before = s.treeBox(f);
    for (int i = 1; i <= 120; ++i) {
        b->SetTransform(b->GetPosition() + b2Vec2(0.035f, 0), b->GetAngle() - 4.5f * b2_pi / 180);
        const b2AABB now = s.treeBox(f);
        EXPECT_TRUE(now.Contains(f->GetAABB(0))) << "move " << i;
        if (!same(now, before)) ++reseats;
        before = now;
    }
    // Seated as if standing still (the library's way) it is put back 36 times.
    EXPECT_LE(reseats, 24);
}

TEST_P(SeatTest, TeleportsAreNotStretched) {
    Seat s;
    b2Fixture* f = s.make(GetParam().type, GetParam().sensor, {5, 1});
    f->GetBody()->SetTransform({25, 3}, 0);
    const b2AABB tree = s.treeBox(f);
    EXPECT_TRUE(tree.Contains(f->GetAABB(0)));
    EXPECT_TRUE(unstretched(tree, f->GetAABB(0)));
}

INSTANTIATE_TEST_SUITE_P(Movers, SeatTest,
                         ::testing::Values(Mover{"kinematic", b2_kinematicBody, false},
                                           Mover{"dynamicTrigger", b2_dynamicBody, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A solid dynamic body is seated as the library seats it, never stretched
// along its move, however small the move.
TEST(SeatSolidTest, SolidDynamicBodiesAreSeatedTight) {
    Seat s;
    b2Fixture* f = s.make(b2_dynamicBody, false, {5, 1});
    b2Body* b = f->GetBody();
    for (int i = 0; i < 5; ++i) {
        b->SetTransform(b->GetPosition() + b2Vec2(0.035f, 0), 0);
        EXPECT_TRUE(unstretched(s.treeBox(f), f->GetAABB(0))) << "move " << i;
    }
}

// Widened or not, the box is still found by what it moves into.
TEST(SeatSolidTest, AHandMovedKinematicBoxStillMeetsACrate) {
    Seat s;
    b2Fixture* ram = s.make(b2_kinematicBody, false, {2, 0});
    b2Fixture* crate = s.make(b2_dynamicBody, false, {4, 0});
    crate->GetBody()->SetSleepingAllowed(false);
    b2Body* b = ram->GetBody();
    bool met = false;
    for (int i = 0; i < 60 && !met; ++i) {
        b->SetTransform(b->GetPosition() + b2Vec2(0.035f, 0), 0);
        s.world.Step(1.0f / 60, 8, 3);
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
            met = met || (e->other == crate->GetBody() && e->contact->IsTouching());
    }
    EXPECT_TRUE(met);
}

}  // namespace
}  // namespace tt::test
