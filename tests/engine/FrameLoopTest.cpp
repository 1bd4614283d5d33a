// The frame loop: hook order, time scale, deferred removal and scene loads,
// missing references.
#include <gtest/gtest.h>

#include "engine/EngineAccess.hpp"
#include "engine/EngineFixture.hpp"
#include "platform/Component.hpp"
#include "platform/Fields.hpp"
#include "platform/World.hpp"

namespace tt::test {
namespace {


TEST_F(EngineTest, LoadAwakesAndStartsActiveObjectsOnly) {
    journal().clear();
    ASSERT_TRUE(engine().loadSceneNow("order"));
    EXPECT_EQ(entries("first:"), (std::vector<std::string>{"first:awake", "first:start"}));
    EXPECT_TRUE(entries("sleeper:").empty());

    obj("sleeper").setActive(true);
    frames(1);
    EXPECT_EQ(entries("sleeper:"),
              (std::vector<std::string>{"sleeper:awake", "sleeper:start", "sleeper:fixedUpdate", "sleeper:update"}));
}

// The frame passes skip objects without components through a list of the
// ones with some; it must not go stale when either kind of object changes.
TEST_F(EngineTest, ComponentsAddedBetweenFramesRunFromTheNextFrame) {
    load("order");
    frames(2);
    const ComponentType* recorder = ComponentRegistry::instance().find("Recorder");
    ASSERT_NE(recorder, nullptr);
    auto addRecorder = [&](Object& o) {
        auto c = recorder->create();
        EngineAccess::attach(*c, o, *recorder);
        EngineAccess::addComponent(o, std::move(c));
    };
    Object& bare = engine().scene().createObject("bare");
    frames(1);
    addRecorder(bare);
    addRecorder(obj("first"));  // a second one on an object the list already holds
    journal().clear();
    frames(1);
    const std::vector<std::string> fresh{"awake", "start", "fixedUpdate", "update"};
    std::vector<std::string> expected;
    for (auto& h : fresh) expected.push_back("bare:" + h);
    EXPECT_EQ(entries("bare:"), expected);
    EXPECT_EQ(entries("first:"), (std::vector<std::string>{"first:awake", "first:start", "first:fixedUpdate",
                                                          "first:fixedUpdate", "first:update", "first:update"}));

    Object& late = engine().scene().createObject("late");
    addRecorder(late);
    journal().clear();
    frames(1);
    expected.clear();
    for (auto& h : fresh) expected.push_back("late:" + h);
    EXPECT_EQ(entries("late:"), expected);

    engine().scene().destroy(obj("second"));
    frames(1);  // goes at the end of this frame
    journal().clear();
    frames(1);
    EXPECT_TRUE(entries("second:").empty());
    EXPECT_EQ(entries("third:"), (std::vector<std::string>{"third:fixedUpdate", "third:update"}));
    EXPECT_EQ(entries("late:"), (std::vector<std::string>{"late:fixedUpdate", "late:update"}));
}

// Frames where nothing is new skip the awake scan; whatever can make a hook
// due afterwards must still be noticed after many such frames.
class IdleFramesTest : public EngineTest {
protected:
    Component& add(Object& o, const char* type) {
        const ComponentType* t = ComponentRegistry::instance().find(type);
        EXPECT_NE(t, nullptr) << type;
        auto c = t->create();
        EngineAccess::attach(*c, o, *t);
        return EngineAccess::addComponent(o, std::move(c));
    }
};

TEST_F(IdleFramesTest, EnablingAComponentStartsItAtTheNextFrame) {
    load("order");
    Component& c = *obj("sleeper").components().front();
    c.setEnabled(false);
    obj("sleeper").setActive(true);
    frames(1);
    EXPECT_EQ(entries("sleeper:"), (std::vector<std::string>{"sleeper:awake"})) << "a disabled component only wakes";
    frames(5);
    journal().clear();
    c.setEnabled(true);
    frames(1);
    EXPECT_EQ(entries("sleeper:"), (std::vector<std::string>{"sleeper:start", "sleeper:fixedUpdate", "sleeper:update"}));
}

TEST_F(IdleFramesTest, MovingAnObjectOutFromUnderAnInactiveParentAwakesIt) {
    load("order");
    Object& box = engine().scene().createObject("box");
    box.setActive(false);
    Object& kid = engine().scene().createObject("kid", &box);
    add(kid, "Recorder");
    frames(5);
    EXPECT_TRUE(entries("kid:").empty());
    kid.setParent(&obj("first"));
    frames(1);
    EXPECT_EQ(entries("kid:"), (std::vector<std::string>{"kid:awake", "kid:start", "kid:fixedUpdate", "kid:update"}));
}

// The update passes leave out objects whose hooks all turned out empty; a
// component added to one later runs, in object order.
TEST_F(IdleFramesTest, HooklessObjectGainsAComponentAndRunsInOrder) {
    load("order");
    Object& quiet = engine().scene().createObject("quiet");
    add(quiet, "Quiet");
    Object& last = engine().scene().createObject("last");
    add(last, "Recorder");
    frames(3);  // the passes learn that "quiet" has nothing to run
    add(quiet, "Recorder");
    frames(1);
    journal().clear();
    frames(1);
    std::vector<std::string> updates;
    for (auto& e : journal())
        if (e.ends_with(":update")) updates.push_back(e);
    EXPECT_EQ(updates, (std::vector<std::string>{"first:update", "second:update", "third:update", "quiet:update",
                                                 "last:update"}));
}

// A handler that changes the scene in the middle of a pass: an object it
// switches off still runs its other components this frame, and what it
// creates or adds runs in the same pass, in object order.
TEST_F(IdleFramesTest, HandlersChangingTheSceneMidPassAreFollowedInOrder) {
    load("order");
    Object& host = engine().scene().createObject("host");
    add(host, "Act");
    add(host, "Quiet");
    add(host, "Recorder");
    Object& after = engine().scene().createObject("after");
    add(after, "Recorder");
    frames(3);  // listed, and "Quiet" known to have no update

    struct Case {
        const char* what;
        std::function<void(Object&)> action;
        std::vector<std::string> updates;
    };
    const Case cases[] = {
        {"switches itself off", [](Object& o) { o.setActive(false); },
         {"host:act", "host:update", "after:update"}},
        {"adds a component to a later object",
         [this](Object&) { add(obj("after"), "Recorder"); },
         {"host:act", "host:update", "after:update"}},
        {"adds a component to itself", [this](Object& o) { add(o, "Recorder"); },
         {"host:act", "host:update", "after:update", "after:update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.setActive(true);
        frames(1);
        Act::action() = c.action;
        journal().clear();
        frames(1);
        Act::action() = nullptr;
        std::vector<std::string> updates;
        for (auto& e : journal())
            if ((e.starts_with("host:") || e.starts_with("after:")) && (e.ends_with(":update") || e.ends_with(":act")))
                updates.push_back(e);
        EXPECT_EQ(updates, c.updates);
    }
    // Added ones start with the next frame, then run in component order.
    host.setActive(true);
    journal().clear();
    frames(2);
    std::vector<std::string> second;
    for (auto& e : journal())
        if (e.ends_with(":update") || e.ends_with(":act")) second.push_back(e);
    const std::vector<std::string> tail(second.end() - 5, second.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"host:act", "host:update", "host:update", "after:update",
                                              "after:update"}));
}

// A part that counts the transform changes it hears of, and where the
// object stood at each.
struct PoseWatcher final : Part {
    using Part::Part;
    std::vector<std::pair<Vec3, Vec3>> seen;
    void onTransformChanged() override { seen.emplace_back(object().position(), object().rotation()); }
};

TEST_F(EngineTest, SetPoseMovesAndTurnsInOneChangeUnderATurnedParent) {
    load("order");
    Object& arm = engine().scene().createObject("arm");
    arm.setPose({4, 1, 0}, {0, 0, 90});
    Object& hand = engine().scene().createObject("hand", &arm);
    Object& twin = engine().scene().createObject("twin", &arm);
    auto watcher = std::make_unique<PoseWatcher>(hand);
    PoseWatcher& heard = *watcher;
    hand.addPart(std::move(watcher));

    hand.setPose({2, 3, 0}, {0, 0, 30});
    twin.setRotation({0, 0, 30});
    twin.setPosition({2, 3, 0});
    ASSERT_EQ(heard.seen.size(), 1u);
    for (const Object* o : {&hand, &twin}) {
        EXPECT_NEAR(o->position().x, 2.0f, 1e-5f) << o->name();
        EXPECT_NEAR(o->position().y, 3.0f, 1e-5f) << o->name();
        EXPECT_NEAR(o->rotation().z, 30.0f, 1e-5f) << o->name();
        EXPECT_NEAR(o->localRotation().z, -60.0f, 1e-5f) << o->name();
    }
    EXPECT_NEAR(hand.localPosition().x, twin.localPosition().x, 1e-5f);
    EXPECT_NEAR(hand.localPosition().y, twin.localPosition().y, 1e-5f);
    EXPECT_NEAR(heard.seen[0].first.x, 2.0f, 1e-5f) << "the part hears of the finished pose";
    EXPECT_NEAR(heard.seen[0].second.z, 30.0f, 1e-5f);
}

TEST_F(EngineTest, FixedStepsRunBeforeFrameUpdatesAndStopAtTimeScaleZero) {
    load("order");
    frames(1);
    EXPECT_EQ(entries("first:"), (std::vector<std::string>{"first:fixedUpdate", "first:update"}));
    EXPECT_DOUBLE_EQ(engine().time().time(), Time::kFixedStep);

    journal().clear();
    engine().time().setTimeScale(0);
    frames(3);
    EXPECT_EQ(entries("first:"), (std::vector<std::string>{"first:update", "first:update", "first:update"}));
    EXPECT_DOUBLE_EQ(engine().time().time(), Time::kFixedStep) << "the game clock stands still";
    EXPECT_EQ(engine().time().deltaTime(), 0.0f);
}

TEST_F(EngineTest, LongFrameCatchesUpAtMostFourSteps) {
    load("order");
    engine().frame(0.5f);
    EXPECT_EQ(entries("first:fixedUpdate").size(), 4u);
    journal().clear();
    frames(1);
    EXPECT_EQ(entries("first:fixedUpdate").size(), 1u) << "the lost time is not carried over";
}

TEST_F(EngineTest, HalfTimeScaleRunsAFixedStepEveryOtherFrame) {
    load("order");
    engine().time().setTimeScale(0.5f);
    frames(6);
    EXPECT_EQ(entries("first:fixedUpdate").size(), 3u);
}

TEST_F(EngineTest, RemovalTakesEffectAtTheEndOfTheFrame) {
    load("order");
    Object& second = obj("second");
    Ref<Object> handle(second);
    engine().scene().destroy(second);
    EXPECT_EQ(engine().scene().find("second"), &second) << "it exists until the frame ends";
    frames(1);
    EXPECT_FALSE(handle.valid());
    EXPECT_THROW(handle->name(), MissingReference);
    EXPECT_TRUE(entries("second:").size() >= 1) << "its hooks still ran in its last frame";
}

// A removed object takes everything under it along, however the family was
// put together, newest first; a due object under another due one goes once.
TEST_F(EngineTest, RemovalTakesTheWholeFamilyNewestFirst) {
    load("order");
    Scene& scene = engine().scene();
    Object& adopted = scene.createObject("adopted");  // older than its new parent
    Object& dad = scene.createObject("dad");
    Object& kid = scene.createObject("kid", &dad);
    scene.createObject("grandkid", &kid);
    Object& stranger = scene.createObject("stranger");
    adopted.setParent(&dad);
    engine().tracer().keepLines(true);
    engine().tracer().clear();
    scene.destroy(kid);
    scene.destroy(dad);
    frames(1);
    std::vector<std::string> removed;
    for (const std::string& line : engine().tracer().lines())
        if (line.find("remove ") != std::string::npos) removed.push_back(line.substr(line.find("remove ")));
    EXPECT_EQ(removed, (std::vector<std::string>{"remove grandkid", "remove kid", "remove dad", "remove adopted"}));
    for (const char* gone : {"adopted", "dad", "kid", "grandkid"}) EXPECT_EQ(scene.find(gone), nullptr) << gone;
    EXPECT_EQ(scene.find("stranger"), &stranger);
    EXPECT_NE(scene.find("first"), nullptr);
}

TEST_F(EngineTest, RepeatedDelayedRemovalDoesNotPostponeTheFirst) {
    load("order");
    Ref<Object> first(obj("first"));
    engine().scene().destroy(*first, 0.5f);
    frames(10);
    engine().scene().destroy(*first, 5.0f);
    frames(19);  // 29 frames < 0.5 s
    EXPECT_TRUE(first.valid());
    frames(2);
    EXPECT_FALSE(first.valid());
}

// The later removal still happens at its time after the earlier one went,
// also when it was asked for first.
TEST_F(EngineTest, StaggeredRemovalsEachGoAtTheirTime) {
    load("order");
    Ref<Object> first(obj("first")), second(obj("second"));
    engine().scene().destroy(*second, 0.5f);
    engine().scene().destroy(*first, 0.2f);
    frames(11);  // 0.18 s
    EXPECT_TRUE(first.valid());
    frames(2);
    EXPECT_FALSE(first.valid());
    EXPECT_TRUE(second.valid());
    frames(16);  // 0.48 s
    EXPECT_TRUE(second.valid());
    frames(2);
    EXPECT_FALSE(second.valid());
}

// A child asked to go later that leaves with its parent first is not looked
// for again, and objects made after it are untouched at its time.
TEST_F(EngineTest, ADelayedRemovalGoneWithItsParentLeavesTheRestAlone) {
    load("order");
    Scene& scene = engine().scene();
    Object& dad = scene.createObject("dad");
    Ref<Object> kid(scene.createObject("kid", &dad));
    scene.destroy(*kid, 0.3f);
    scene.destroy(dad);
    frames(1);
    EXPECT_FALSE(kid.valid());
    Ref<Object> late(scene.createObject("late")), first(obj("first"));
    scene.destroy(*first, 0.5f);
    frames(20);  // past the kid's time
    EXPECT_TRUE(late.valid());
    EXPECT_TRUE(first.valid());
    frames(12);
    EXPECT_FALSE(first.valid());
    EXPECT_TRUE(late.valid());
}

TEST_F(EngineTest, SceneLoadWaitsForTheEndOfTheFrame) {
    load("order");
    engine().load("second");
    EXPECT_EQ(engine().activeName(), "order");
    frames(1);
    EXPECT_EQ(engine().activeName(), "second");
    EXPECT_EQ(engine().activeIndex(), 2);
    EXPECT_FALSE(entries("first:update").empty()) << "the old scene finished its frame";
    EXPECT_EQ(entries("loaded:"), (std::vector<std::string>{"loaded:awake", "loaded:start"}));
}

TEST_F(EngineTest, LoadByPositionAndBadLoadsKeepTheCurrentScene) {
    load("order");
    engine().load(1);
    frames(1);
    EXPECT_EQ(engine().activeName(), "contacts");

    engine().engineLog().clear();
    engine().load(7);
    engine().load("nowhere");
    frames(1);
    EXPECT_EQ(engine().activeName(), "contacts");
    ASSERT_EQ(engine().engineLog().lines().size(), 2u);
    EXPECT_EQ(engine().engineLog().lines()[0].text,
              "scene position 7 is outside the scene list (3 scenes); nothing was loaded");
    EXPECT_EQ(engine().engineLog().lines()[1].text,
              "scene 'nowhere' was not loaded: it is not in the scene list; staying in 'contacts'");
}

// The fixture's scenes/dev/sandbox.json: loaded by name, restarted by its own
// position like a level, and never counted in the list the game steps through.
TEST_F(EngineTest, ADevelopmentSceneRestartsByPositionOutsideTheCount) {
    load("sandbox");
    EXPECT_EQ(engine().activeIndex(), 3);
    EXPECT_EQ(engine().count(), 3);
    engine().load(engine().activeIndex());
    frames(1);
    EXPECT_EQ(engine().activeName(), "sandbox");
    EXPECT_EQ(entries("loaded:awake").size(), 1u) << "loaded again";

    engine().engineLog().clear();
    engine().load(4);
    frames(1);
    EXPECT_EQ(engine().activeName(), "sandbox");
    ASSERT_EQ(engine().engineLog().lines().size(), 1u);
    EXPECT_EQ(engine().engineLog().lines()[0].text,
              "scene position 4 is outside the scene list (3 scenes); nothing was loaded");
}

TEST_F(EngineTest, GameClockIsNotResetByASceneChange) {
    load("order");
    frames(30);
    engine().load("second");
    frames(30);
    EXPECT_NEAR(engine().time().time(), 1.0, 1e-6);
}

TEST_F(EngineTest, MissingReferenceStopsOnlyThatHandlerAndIsLogged) {
    load("order");
    frames(2);
    // The unset reference throws after the first step of the handler; the
    // next object's update still runs, every frame.
    EXPECT_EQ(entries("second:before-ref").size(), 2u);
    EXPECT_TRUE(entries("second:target=").empty());
    EXPECT_EQ(entries("third:update").size(), 2u);
    const auto& log = engine().engineLog().lines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].level, LogLevel::Error);
    EXPECT_EQ(log[0].text, "missing reference 'target' in NeedsRef on 'second' (update); the handler stopped there");

    // A reference to an object that was removed fails the same way.
    auto* needs = obj("second").get<NeedsRef>();
    needs->target = &obj("first");
    frames(1);
    EXPECT_EQ(entries("second:target=first").size(), 1u);
    engine().scene().destroy(obj("first"));
    frames(2);
    EXPECT_EQ(entries("second:target=first").size(), 2u) << "still there during its last frame";
}

TEST_F(EngineTest, QuitRunsEveryQuitHookThenWritesTheStore) {
    load("order");
    engine().store().setInt("k", 7);
    engine().shutdown();
    EXPECT_EQ(entries("first:quit").size(), 1u);
    EXPECT_EQ(entries("sleeper:quit").size(), 0u) << "never awoken";
    EXPECT_TRUE(std::filesystem::exists(dataDir_)) << "the store was written";
}

}  // namespace
}  // namespace tt::test
