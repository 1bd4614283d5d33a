// Who collides with whom: the layer matrix, ignored pairs, and touch queries.
#include "physics/PhysicsFixture.hpp"

namespace tt::test {
namespace {

// Checks the two ways of keeping colliders apart, the layer matrix and ignored pairs, and the
// touchesLayers query. Filters are set before anything moves and also changed under sleeping
// bodies, where the change has to wake the body and end or restore its contacts. The main floor's
// top is at 0.5, so a unit crate resting on it sits at y = 1, and the checks on height compare
// with that.
constexpr int kGround = 3;
constexpr int kGhost = 5;

class LayerTest : public PhysicsTest {
protected:
    // Each row of the matrix is a bit mask of the layers it meets, so the pair is cleared from
    // both sides: bit 5 from row 3 and bit 3 from row 5.
    void SetUp() override {
        settings.collides[kGround] &= ~(1u << kGhost);
        settings.collides[kGhost] &= ~(1u << kGround);
    }
};

TEST_F(LayerTest, LayersThatDoNotCollidePassThroughEachOther) {
    Object& floor = ground("floor", {0, 0}, {20, 1}, kGround);
    Object& ghost = make("ghost", {-2, 2}, body(BodyType::Dynamic), {box({1, 1})}, kGhost);
    // Same shape and drop height on another layer, so only the layer can explain the difference.
    Object& crate = make("crate", {2, 2}, body(BodyType::Dynamic), {box({1, 1})}, 0);
    run(1.5f);
    EXPECT_LT(ghost.position().y, -2.0f);
    EXPECT_NEAR(crate.position().y, 1.0f, 0.05f);
    EXPECT_EQ(count(Kind::CollisionEnter, &ghost, &floor), 0);
    EXPECT_EQ(count(Kind::CollisionEnter, &crate, &floor), 1);
}

TEST_F(LayerTest, LayerChangedAtRunTimeTakesEffect) {
    ground("floor", {0, 0}, {20, 1}, kGround);
    Object& resting = make("resting", {-2, 1}, body(BodyType::Dynamic), {box({1, 1})}, 0);
    Object& falling = make("falling", {2, 4}, body(BodyType::Dynamic), {box({1, 1})}, kGhost);
    run(3);  // `resting` falls asleep on the floor
    ASSERT_NEAR(resting.position().y, 1.0f, 0.05f);

    resting.setLayer(kGhost);
    // As a ghost it has been falling through the floor for three seconds. It is put back above and
    // stopped before its layer changes, so that it lands like a fresh drop.
    falling.setPosition({2, 2});
    falling.body()->setVelocity({});
    falling.setLayer(0);
    run(1);
    EXPECT_LT(resting.position().y, -1.0f) << "no longer held by the floor";
    EXPECT_NEAR(falling.position().y, 1.0f, 0.05f) << "now lands on it";
}

TEST_F(PhysicsTest, IgnoredPairPassesThroughOthersStillCollide) {
    Object& floor = ground("floor", {0, 0}, {20, 1});
    // Its top is at -4.5, so a crate that dropped through the first floor rests at -4.
    Object& below = ground("below", {0, -5}, {20, 1});
    Object& crate = make("crate", {0, 1}, body(BodyType::Dynamic), {box({1, 1})});
    Object& other = make("other", {3, 1}, body(BodyType::Dynamic), {box({1, 1})});
    run(3);  // both asleep on the floor

    crate.collider()->ignore(*floor.collider());
    run(2);
    EXPECT_NEAR(crate.position().y, -4.0f, 0.05f) << "dropped through to the floor below";
    EXPECT_NEAR(other.position().y, 1.0f, 0.05f);

    // Resuming collisions with a pair that overlaps pushes them apart again.
    crate.collider()->ignore(*below.collider());
    // Kept short: the crate's centre must still be above the floor's middle at -5, where the
    // shortest way out is up.
    run(0.3f);
    ASSERT_LT(crate.position().y, -4.3f) << "sinking into the floor below";
    crate.collider()->ignore(*below.collider(), false);
    run(1);
    EXPECT_NEAR(crate.position().y, -4.0f, 0.05f) << "pushed back onto it";
}

// A crate asleep inside a wall it did not collide with: once they collide
// again, Box2D alone would leave both sleeping bodies as they are.
TEST_F(LayerTest, CollisionsRestoredAroundASleepingBodyPushItOut) {
    for (bool byLayer : {false, true}) {
        SCOPED_TRACE(byLayer ? "layer changed" : "pair no longer ignored");
        ground("floor", {0, 0}, {20, 1});
        Object& crate = make("crate", {0, 1}, body(BodyType::Dynamic), {box({1, 1})}, kGhost);
        // The wall's left side is at 0.3 and the crate's right side at 0.5, so once they collide
        // the crate has to move 0.2 to the left. The check asks for 0.15 because Box2D lets a
        // small overlap stand.
        Object& wall = ground("wall", {0.8f, 2}, {1, 3}, byLayer ? kGround : 0);
        // Only the ghost and ground layers are kept apart, so a wall on layer 0 needs the ignore
        // for the crate to fall asleep inside it.
        if (!byLayer) crate.collider()->ignore(*wall.collider());
        run(3);
        ASSERT_NEAR(crate.position().x, 0.0f, 1e-3f);

        if (byLayer) crate.setLayer(0);
        else crate.collider()->ignore(*wall.collider(), false);
        run(1);
        EXPECT_LT(crate.position().x, -0.15f);
        // The next pass puts its crate and wall in the same places, so these have to go first.
        destroy(crate);
        destroy(wall);
    }
}

TEST_F(PhysicsTest, IgnoredPairGetsNoTriggerEvents) {
    BodyDef b = body(BodyType::Dynamic, 0);
    b.velocity = {5, 0};
    Object& ball = make("ball", {-3, 0}, b, {circle(0.25f)});
    Object& z = zone("zone", {0, 0}, {1, 2});
    ball.collider()->ignore(*z.collider());
    run(1.5f);
    EXPECT_TRUE(events.empty());
}

TEST_F(PhysicsTest, TouchesLayersOnTheGroundNotInTheAir) {
    ground("floor", {0, 0}, {20, 1}, kGround);
    BodyDef b = body(BodyType::Dynamic);
    // Kept awake so that its contacts are updated in each step before a query.
    b.canSleep = false;
    Object& player = make("player", {0, 1}, b, {box({0.8f, 1})}, 0);
    const LayerMask groundMask{1u << kGround};
    const LayerMask otherMask{~(1u << kGround)};
    run(0.5f);
    EXPECT_TRUE(player.collider()->touchesLayers(groundMask));
    EXPECT_FALSE(player.collider()->touchesLayers(otherMask)) << "only the named layers count";

    player.body()->setVelocity({0, 8});
    run(0.2f);
    EXPECT_FALSE(player.collider()->touchesLayers(groundMask));
    run(2);
    EXPECT_TRUE(player.collider()->touchesLayers(groundMask)) << "landed again";
}

TEST_F(PhysicsTest, TouchesLayersNeedsContactNotJustNearness) {
    constexpr int kWall = 4;
    ground("floor", {0, 0}, {20, 1}, kGround);
    ground("wall", {0.4f + 0.05f + 0.5f, 2}, {1, 3}, kWall);  // 5 cm to the right of the player
    BodyDef b = body(BodyType::Dynamic);
    b.canSleep = false;
    b.fixedRotation = true;
    Object& player = make("player", {0, 1}, b, {box({0.8f, 1})}, 0);
    run(0.5f);
    // Box2D widens its bounding boxes, so a pair 5 cm apart can already have a contact; only one
    // that really touches may count.
    EXPECT_FALSE(player.collider()->touchesLayers({1u << kWall}));
    player.body()->setVelocity({1, 0});
    run(0.2f);
    EXPECT_TRUE(player.collider()->touchesLayers({1u << kWall}));
}

TEST_F(PhysicsTest, TouchesLayersCountsOnlyItsOwnCollider) {
    ground("floor", {0, 0}, {20, 1}, kGround);
    BodyDef b = body(BodyType::Dynamic);
    b.canSleep = false;
    // A head box high above the feet: only the feet touch the floor.
    Object& player = make("player", {0, 1}, b, {box({0.8f, 1}), box({0.4f, 0.4f}, {0, 2})}, 0);
    run(0.5f);
    // The indexes follow the order given to make: feet, then head. Both boxes share one body, so
    // an answer for the whole body would be true for the head as well.
    EXPECT_TRUE(player.colliders()[0]->touchesLayers({1u << kGround}));
    EXPECT_FALSE(player.colliders()[1]->touchesLayers({1u << kGround}));
}

}  // namespace
}  // namespace tt::test
