// Ramming boxes: the roll and the turn, one charge between turns, the pause
// flag, the stomp, the vehicle that knocks a box loose and the wreck after it.
#include <cmath>

#include "enemies/TaranBox.hpp"
#include "enemies/TaranBox2.hpp"
#include "platform/Store.hpp"
#include "traps/TrapFixture.hpp"

namespace tt::test {
namespace {

class RamBoxTest : public TrapFixture {
protected:
    void SetUp() override {
        TrapFixture::SetUp();
        load("rambox");
        frames();  // started, and one step rolled
    }
    Object& box() { return obj("ram"); }
    TaranBox& ram() { return *box().get<TaranBox>(); }
    int state() { return box().animator()->getInteger("state"); }
    void park(const char* name, Vec3 at) { obj(name).setPosition(at); }
};

TEST_F(RamBoxTest, RollsByFixedStepsAndTurnsAtObstacleBodies) {
    for (const char* obstacle : {"wallBody", "crate", "rock"}) {
        SCOPED_TRACE(obstacle);
        load("rambox");
        frames();
        EXPECT_TRUE(box().sprite()->flipX());
        const Vec3 p0 = box().position();
        const float z0 = box().rotation().z;
        frames(10);
        EXPECT_NEAR(box().position().x, p0.x + 10 * 0.05f, 1e-4);
        EXPECT_NEAR(box().rotation().z, z0 - 10 * 2, 1e-3);
        // Placed before the step is moved: it trails the box by one step.
        EXPECT_EQ(ram().g->position(), box().position() + Vec3(-0.05f, 0.5f, 0))
            << "the marker rides above the box";

        park(obstacle, {box().position().x + 1.2f, 0, 0});
        ASSERT_TRUE(runUntil([&] { return ram().speedNomal < 0; }, 30));
        EXPECT_FLOAT_EQ(ram().speed, -0.05f);
        EXPECT_FLOAT_EQ(ram().angleNomal, -2);
        EXPECT_FALSE(ram().right);
        EXPECT_TRUE(ram().left);
        EXPECT_EQ(state(), 0);
        const float x = box().position().x;
        frames(5);
        EXPECT_NEAR(box().position().x, x - 5 * 0.05f, 1e-4) << "rolls back";
        EXPECT_TRUE(ram().kt) << "a turn without the vehicle never wrecks";
    }
}

// Rolling toward +x the box charges at a character less than 5 ahead; once
// charged it does not charge again before its next turn. After the turn the
// other test fires, for a character anywhere right of the box's x - 5.5.
TEST_F(RamBoxTest, ChargesOnceBetweenTurns) {
    const float x = box().position().x;
    park("MC", {x + 5.2f, 10, 0});
    frames(3);
    EXPECT_EQ(state(), 0) << "5.2 ahead is out of range";
    park("MC", {x + 4.5f, 10, 0});
    frames();
    EXPECT_EQ(state(), 1);
    EXPECT_FLOAT_EQ(ram().speed, 0.2f);
    EXPECT_FLOAT_EQ(ram().angle, 6);
    EXPECT_TRUE(ram().test);

    // Out of range and back: still the one charge; its speed holds.
    park("MC", {x - 20, 10, 0});
    frames(3);
    ram().speed = 0.01f;
    park("MC", {box().position().x + 1, 10, 0});
    frames(3);
    EXPECT_FLOAT_EQ(ram().speed, 0.01f) << "charged again";

    // The turn ends the charge; rolling back, a character far behind the box
    // (to its right) sets it off toward -x.
    park("MC", {x - 20, 10, 0});
    park("wallBody", {box().position().x + 1.1f, 0, 0});
    ASSERT_TRUE(runUntil([&] { return ram().speedNomal < 0; }, 30));
    EXPECT_EQ(state(), 0);
    EXPECT_FLOAT_EQ(ram().speed, -0.05f) << "the charge ends at the turn";
    park("wallBody", {300, 0, 0});
    park("MC", {box().position().x + 40, 10, 0});
    frames();
    EXPECT_EQ(state(), 1);
    EXPECT_FLOAT_EQ(ram().speed, -0.2f);
    EXPECT_FLOAT_EQ(ram().angle, -6);
    ram().speed = -0.01f;
    park("MC", {box().position().x - 20, 10, 0});
    frames(3);
    park("MC", {box().position().x + 1, 10, 0});
    frames(3);
    EXPECT_FLOAT_EQ(ram().speed, -0.01f) << "charged twice toward -x";
    park("MC", {box().position().x - 5.6f, 10, 0});
    ram().test = false;  // let the range test alone decide
    ram().speed = -0.05f;
    frames();
    EXPECT_FLOAT_EQ(ram().speed, -0.05f) << "5.6 ahead toward -x is out of range";
}

TEST_F(RamBoxTest, PauseFlagHoldsTheBoxStill) {
    store().setInt("pause", 1);
    const Vec3 p = box().position();
    const Vec3 r = box().rotation();
    park("MC", {p.x + 1, 10, 0});
    frames(30);
    EXPECT_EQ(box().position(), p);
    EXPECT_NEAR(box().rotation().z, r.z, 1e-4);
    // Its last glide, asked for before the pause, ends above the held box.
    const Vec3 marker = ram().g->position();
    EXPECT_NEAR(marker.x, p.x, 1e-5);
    EXPECT_NEAR(marker.y, p.y + 0.5f, 1e-5);
    EXPECT_EQ(ram().g->body()->velocity(), Vec2{}) << "and it stops there";
    EXPECT_EQ(state(), 0) << "no charge while paused";

    // A box that has stopped simulating still goes 2 s later.
    box().body()->setSimulated(false);
    frames();
    ASSERT_TRUE(box().removalPending());
    EXPECT_NEAR(box().removeAt() - engine().time().time(), 2.0, 1 / 60.0 + 1e-4);

    store().setInt("pause", 0);
    frames();
    EXPECT_NE(box().position(), p) << "rolls again once resumed";
}

// Landing on the marker: "state" 2 at once, no charge although the character
// is in range, one last step moved, and the box removed 2 s later.
TEST_F(RamBoxTest, StompOnTheMarkerStopsTheBoxAndRemovesIt) {
    for (const char* name : {"ram", "ram2"}) {
        SCOPED_TRACE(name);
        load("rambox");
        frames();
        Object& b = obj(name);
        auto* hazard = b.getByTypeName(name == std::string("ram") ? "TaranBox" : "TaranBox2");
        ASSERT_NE(hazard, nullptr);
        Object& mc = obj("MC");
        mc.setPosition(b.position() + Vec3{0.2f, 0.5f, 0});  // inside the marker, within charge range
        mc.body()->setVelocity({0, -1});
        ASSERT_TRUE(runUntil([&] { return b.animator()->getInteger("state") == 2; }, 10));
        EXPECT_FALSE(b.body()->simulated());
        EXPECT_NEAR(b.rotation().z, -2, 1e-3) << "set upright, then turned one last step";
        EXPECT_GT(mc.body()->velocity().y, 0) << "bounced";
        const float x = b.position().x;
        frames();
        EXPECT_EQ(all("marker").size(), 1u) << "the other box keeps its marker";
        EXPECT_EQ(b.position().x, x) << "stopped after its last step";
        frames(60 * 2 - 8);
        EXPECT_NE(find(name), nullptr) << "removed too early";
        frames(10);
        EXPECT_EQ(find(name), nullptr);
    }
}

TEST_F(RamBoxTest, StompedAnimationEventLeavesARollingBoxBehind) {
    const Vec3 at = box().position();
    box().sendOperation("TaranBoxDie1");
    frames();
    EXPECT_EQ(find("ram"), nullptr);
    ASSERT_NE(find("rolled"), nullptr);
    EXPECT_NEAR(obj("rolled").position().x, at.x, 0.06f);

    Object& other = obj("ram2");
    other.sendOperation("TaranBoxDie");
    frames();
    EXPECT_EQ(find("ram2"), nullptr);
}

// The vehicle knocks the box loose from 6 units per second, within 5 along
// x, even during a charge (which moves the box 0.2 first); 5.9, or more
// than 5 away, does nothing.
TEST_F(RamBoxTest, FastVehicleCloseByKnocksTheBoxLoose) {
    struct Case {
        float speed, dx;
        bool loose;
    };
    for (Case c : {Case{6.0f, 4.5f, true}, Case{5.9f, 4.5f, false}, Case{-8.0f, -4.5f, true},
                   Case{8.0f, 5.6f, false}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " at " << c.dx);
        load("rambox");
        frames();
        park("MC", {box().position().x + 2, 10, 0});
        frames();
        ASSERT_EQ(state(), 1) << "charging";
        Object& truck = obj("truck");
        truck.setPosition({box().position().x + c.dx, 0, 0});
        truck.body()->setVelocity({0, c.speed});  // along y, so it keeps its distance
        frames();
        EXPECT_NEAR(ram().vXe, std::fabs(c.speed), 1e-3);
        EXPECT_EQ(ram().die, c.loose);
        EXPECT_EQ(box().body()->type() == BodyType::Dynamic, c.loose);
        EXPECT_TRUE(ram().kt) << "loose, not yet wrecked";
    }
}

// Knocked loose, the box no longer charges; a "wall" trigger area turns it
// but leaves it whole, and the next obstacle body wrecks it.
TEST_F(RamBoxTest, LooseBoxIsWreckedByTheNextObstacleBodyOnly) {
    Object& truck = obj("truck");
    truck.setPosition({box().position().x - 3, 0, 0});
    truck.body()->setVelocity({0, 9});
    frames();
    ASSERT_TRUE(ram().die);
    truck.setPosition({-200, 0, 0});
    truck.body()->setVelocity({0, 0});
    park("MC", {box().position().x + 2, 10, 0});
    frames(3);
    EXPECT_EQ(state(), 0) << "no charge once loose";

    park("gate", {box().position().x + 1.1f, 0, 0});
    ASSERT_TRUE(runUntil([&] { return ram().speedNomal < 0; }, 30)) << "the trigger turns it";
    EXPECT_TRUE(ram().kt);
    EXPECT_TRUE(box().body()->simulated());
    EXPECT_EQ(state(), 0);
    park("gate", {360, 0, 0});

    park("staticWall", {box().position().x - 1.3f, box().position().y, 0});
    ASSERT_TRUE(runUntil([&] { return state() == 3; }, 30)) << "a static wall wrecks the dynamic box";
    EXPECT_FALSE(ram().kt);
    EXPECT_FALSE(box().body()->simulated());
    EXPECT_GT(ram().speedNomal, 0) << "turned first";
    frames();
    EXPECT_FALSE(ram().g.valid()) << "the marker goes with the wreck";
    EXPECT_TRUE(box().removalPending());
}

}  // namespace
}  // namespace tt::test
