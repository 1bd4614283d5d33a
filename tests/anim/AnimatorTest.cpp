// The animator in a running headless engine: states chosen by "state",
// states played by name, frame events, time scale, sprites.
#include "anim/AnimFixture.hpp"
#include "engine/EngineAccess.hpp"
#include "engine/anim/AnimData.hpp"

namespace tt::test {

// The list is a function-local static, built on first use, so it exists whenever a component first
// writes to it. Tests in the same process share it, which is why SetUp empties it.
std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

TT_REGISTER_COMPONENT(Journal);

namespace {

using Lines = std::vector<std::string>;

// rfind with start position 0 can only match at the beginning, so this is a "starts with" test.
// The colon in "Hero:" keeps out objects whose names merely begin with Hero.
std::vector<std::string> callsOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& c : calls())
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

// Engine frame k shows animation time (k - entry) / 60 s; at 10 fps a
// frame of the animation lasts 6 engine frames.
TEST_F(AnimTest, LoopingStateFiresItsEventOncePerPass) {
    // The walk is entered on frame 1 and its Step sits on picture 2, 12 engine frames later: 1 +
    // 12 = 13. Four pictures make a pass of 24 frames, giving 37 and 61, so 61 frames are just
    // enough for the third.
    load("anim");
    frames(61);
    EXPECT_EQ(callsOf("Hero:"), (Lines{"Hero:Step@13", "Hero:Step@37", "Hero:Step@61"}));
    EXPECT_EQ(animator("Hero").currentState(), "walk");
}

// 0.25 s at 10 fps is 2.5 pictures, so picture 2 is passed once. Adding 0.8 s gives 10.5: picture
// 2 comes round again as 6 and 10, and 10 mod 4 leaves the animator on picture 2.
TEST_F(AnimTest, LongFramesStillFireEveryPassTheySkip) {
    load("anim");
    frames(1);
    engine().frame(0.25f);  // walk frames 1 and 2: one Step
    EXPECT_EQ(callsOf("Hero:Step").size(), 1u);
    engine().frame(0.8f);   // to frame 10 of the loop: frame 2 passes at 6 and 10
    EXPECT_EQ(callsOf("Hero:Step").size(), 3u);
    EXPECT_EQ(animator("Hero").frame(), 2);
}

// Setting the parameter on frame 3 changes nothing until the next frame evaluates transitions, so
// die is entered on frame 4 and its picture 2 comes at 4 + 12 = 16. If the transition re-entered
// die while it holds, DieStart would repeat and the picture would stay at 0.
TEST_F(AnimTest, StateParameterSelectsTheStateWithoutRestartingIt) {
    load("anim");
    frames(3);
    AnimatorPart& a = animator("Hero");
    a.setInteger("state", 7);
    frames(60);  // the "any → die" transition holds every frame
    EXPECT_EQ(a.currentState(), "die");
    EXPECT_EQ(a.frame(), 2) << "a state that does not loop stays on its last frame";
    EXPECT_EQ(callsOf("Hero:Die"), (Lines{"Hero:DieStart@4", "Hero:DieEnd@16"}));

    // A value without a transition leaves the current state alone; the later 0 shows that the
    // animator still responds after that.
    a.setInteger("state", 3);  // no transition for 3
    frames(5);
    EXPECT_EQ(a.currentState(), "die");
    a.setInteger("state", 0);
    frames(1);
    EXPECT_EQ(a.currentState(), "walk");
    EXPECT_EQ(a.frame(), 0);
    EXPECT_EQ(a.getInteger("state"), 0);
}

// Unlike a parameter change, play switches the state before another frame runs, while the events
// of its first picture wait for that frame: played after frame 20, Wave is noted at 21.
TEST_F(AnimTest, NamedStatesPlayDirectlyFromTheirFirstFrame) {
    load("anim");
    EXPECT_EQ(animator("Waver").currentState(), "wave") << "the scene's starting state";
    frames(20);
    AnimatorPart& hero = animator("Hero");
    hero.play("wave");
    EXPECT_EQ(hero.currentState(), "wave");
    EXPECT_EQ(hero.frame(), 0);
    frames(1);
    EXPECT_EQ(callsOf("Hero:Wave"), (Lines{"Hero:Wave@21"}));

    // The first frame after play shows time 0, so 12 frames reach 11/60 s and hurt is still shown.
    // The thirteenth reaches 12/60 s, where the state ends and walk takes over.
    hero.play("hurt");  // does not loop; leaves at its end
    frames(12);
    EXPECT_EQ(hero.currentState(), "hurt");
    frames(1);
    EXPECT_EQ(hero.currentState(), "walk");

    // The log is emptied so that errors() holds just the message from the unknown name. A failed
    // play must also leave the current state as it was.
    engine().engineLog().clear();
    hero.play("nope");
    EXPECT_EQ(hero.currentState(), "walk");
    EXPECT_EQ(errors(), (Lines{"animator on 'Hero' (walker): no state 'nope'; staying in 'walk'"}));
}

// With time stopped, engine frames still run but neither pictures, events nor transitions move.
// The value 7 set meanwhile is kept, and takes effect on the first frame after time starts again.
TEST_F(AnimTest, TimeScaleZeroHoldsEverythingStill) {
    load("anim");
    frames(10);
    AnimatorPart& a = animator("Hero");
    const int frame = a.frame();
    calls().clear();
    engine().time().setTimeScale(0);
    a.setInteger("state", 7);
    frames(120);
    EXPECT_EQ(a.currentState(), "walk");
    EXPECT_EQ(a.frame(), frame);
    EXPECT_TRUE(calls().empty());

    engine().time().setTimeScale(0.5f);
    frames(1);
    EXPECT_EQ(a.currentState(), "die");
    // At half speed 24 engine frames are 12/60 s of animation, or two pictures at 10 fps, so die
    // has reached picture 2 and fired DieEnd.
    frames(24);  // half speed: 12 frames per animation frame
    EXPECT_EQ(a.frame(), 2);
    EXPECT_EQ(callsOf("Hero:DieEnd").size(), 1u);
}

// Only changes of picture are recorded, so six equal frames leave one entry. Picture 0 returns on
// frame 25, which is why 26 frames are enough to see the loop close.
TEST_F(AnimTest, CurrentFrameGoesToTheSpriteRenderer) {
    load("anim");
    Object& hero = obj("Hero");
    hero.setSprite(std::make_unique<TestSprite>(hero));
    std::vector<std::string> seen;
    for (int i = 0; i < 26; ++i) {
        frames(1);
        if (seen.empty() || seen.back() != hero.sprite()->sprite().name) seen.push_back(hero.sprite()->sprite().name);
    }
    EXPECT_EQ(seen, (Lines{"t/walk_0", "t/walk_1", "t/walk_2", "t/walk_3", "t/walk_0"}));
    // No frame runs between play and the check, so the sprite must be updated by play itself
    // rather than by the next animation pass.
    animator("Hero").play("die");
    EXPECT_EQ(hero.sprite()->sprite().name, "t/die_0") << "play switches the picture at once";
}

// Switching on resets both the state, to the one the scene gave this object, and the parameters. A
// surviving 7 would send it back to die on the next frame. The checks come before another frame,
// so the reset happens inside setActive.
TEST_F(AnimTest, SwitchingTheObjectBackOnStartsOver) {
    load("anim");
    AnimatorPart& a = animator("Waver");
    a.setInteger("state", 7);
    frames(10);
    ASSERT_EQ(a.currentState(), "die");
    obj("Waver").setActive(false);
    frames(5);
    obj("Waver").setActive(true);
    EXPECT_EQ(a.currentState(), "wave");
    EXPECT_EQ(a.getInteger("state"), 0);
}

// The animation pass keeps a list of animated objects: animators that come
// or go mid-scene must be followed by it.
TEST_F(AnimTest, AnimatorsThatComeAndGoMidSceneAreFollowed) {
    load("anim");
    frames(3);
    std::vector<anim::Problem> problems;
    auto data = anim::loadAnimData(std::filesystem::path(TT_TEST_DIR) / "fixtures/anim", "walker", problems);
    ASSERT_TRUE(data) << "the fixture's walker data";
    Object& fresh = engine().scene().createObject("Fresh");
    // Both animators are given the same loaded data, and differ in when they arrive: Fresh has its
    // animator before the first frame it lives through, Plain goes one frame without.
    fresh.setAnimator(std::make_unique<AnimatorPart>(fresh, data, "walker", data->initial));
    Object& plain = engine().scene().createObject("Plain");
    frames(1);  // listed without an animator
    plain.setAnimator(std::make_unique<AnimatorPart>(plain, data, "walker", data->initial));
    frames(13);
    EXPECT_GT(animator("Fresh").frame(), 0) << "an animator on a new object advances";
    EXPECT_GT(animator("Plain").frame(), 0) << "an animator set on a listed object advances";

    engine().scene().destroy(obj("Fresh"));
    const int plainAt = animator("Plain").frame();
    // At six engine frames to a picture, 13 frames move an animation on by at least two pictures.
    // In the four-picture walk that cannot end on the picture it started from, so a difference
    // proves that time passed.
    frames(13);
    EXPECT_EQ(engine().scene().find("Fresh"), nullptr);
    EXPECT_NE(animator("Plain").frame(), plainAt) << "the others go on after a removal";
}

// Three identical calls must give a single log line, so that code setting a parameter per frame
// cannot flood the log. Reading the unknown name gives 0.
TEST_F(AnimTest, UnknownParameterIsReportedOnce) {
    load("anim");
    engine().engineLog().clear();
    for (int i = 0; i < 3; ++i) animator("Hero").setInteger("speed", 2);
    EXPECT_EQ(errors(), (Lines{"animator on 'Hero' (walker): no parameter 'speed'"}));
    EXPECT_EQ(animator("Hero").getInteger("speed"), 0);
}

// The shipped player data on a real animator: what each "state" value shows
// and the death events the game relies on.
class PlayerDataTest : public AnimTest {
protected:
    // Builds an object by hand with a Journal and the player's animator. A function that returns a
    // value cannot use the ASSERT macros, so unreadable data throws instead, which also ends the
    // test.
    AnimatorPart& spawn() {
        std::vector<anim::Problem> problems;
        auto data = anim::loadAnimData(std::filesystem::path(TT_TEST_DIR) / "../game", "player", problems);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front().pointer << ": " << problems.front().message;
        if (!data) throw std::runtime_error("player data unreadable");
        Object& o = engine().scene().createObject("MC");
        auto* type = ComponentRegistry::instance().find("Journal");
        auto c = type->create();
        // The component is attached to its object before ownership moves into addComponent; after
        // the move, c is empty.
        EngineAccess::attach(*c, o, *type);
        EngineAccess::addComponent(o, std::move(c));
        o.setAnimator(std::make_unique<AnimatorPart>(o, data, "player", data->initial));
        return dynamic_cast<AnimatorPart&>(*o.animator());
    }
};

// The order of the table matters: hit is reached from idle and from water, and death directly from
// hit, so the transitions are tried from different starting states. The last 0 leaves the
// parameter ready for set to end in idle.
TEST_F(PlayerDataTest, StateValuesSelectTheirAnimations) {
    load("anim");
    AnimatorPart& a = spawn();
    const std::pair<int, const char*> table[] = {{0, "idle"}, {1, "hit"}, {0, "idle"}, {6, "water"},
                                                 {1, "hit"}, {7, "death"}, {0, "idle"}};
    for (auto [value, state] : table) {
        a.setInteger("state", value);
        frames(2);
        EXPECT_EQ(a.currentState(), state) << "state " << value;
    }
    a.play("set");
    frames(1);
    EXPECT_EQ(a.currentState(), "set");
    frames(8);
    EXPECT_EQ(a.currentState(), "idle") << "set goes back to idle once shown";
}

// The value 1 set after frame 1 enters hit on frame 2, and 2 + 15 = 17. After 100 more frames the
// count is 101, so death is entered on 102, giving 102 + 6 = 108 and 102 + 42 = 144. The long
// waits show that neither state repeats its events. Journal only notes "set", so here "state"
// keeps its value until the test changes it.
TEST_F(PlayerDataTest, EventsTheGameReliesOnFireOnceAtTheirFrames) {
    load("anim");
    AnimatorPart& a = spawn();
    frames(1);
    calls().clear();
    a.setInteger("state", 1);
    frames(100);  // 12 fps: the hit's last frame (3) at +15 hands "state" back
    a.setInteger("state", 7);
    frames(300);  // 10 fps: frame 1 at +6, the last (7) at +42
    EXPECT_EQ(callsOf("MC:"), (Lines{"MC:set@17", "MC:AudioDie@108", "MC:LoadScene@144"}));
    EXPECT_EQ(a.currentState(), "death");
    EXPECT_EQ(a.frame(), 7);
}

}  // namespace
}  // namespace tt::test
