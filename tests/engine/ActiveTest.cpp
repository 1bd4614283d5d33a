// Whether an object is active in its hierarchy is kept, not walked for: every
// switch and move in the hierarchy must leave the kept answers right for the
// whole family, and parts hearing of a switch must already see them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.hpp"

namespace tt::test {
namespace {

// Works the answer out afresh, climbing from the object itself to its topmost ancestor, so the
// kept answer has something independent to be checked against. One switched-off link on the way
// makes it false.
bool walked(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

// A part that notes, when told of a switch, what every watched object answers.
struct Witness final : Part {
    // Witnesses share one log by reference, so its lines also show the order in which they were
    // told.
    Witness(Object& owner, std::vector<Object*> watched, std::vector<std::string>& log)
        : Part(owner), watched_(std::move(watched)), log_(log) {}
    void onActiveChanged(bool now) override {
        std::string line = object().name() + (now ? " on:" : " off:");
        // Compares the kept answer with the walk at the very moment of the call. A part told
        // before the rest of the family was updated would write "stale" for the objects still
        // lagging.
        for (Object* o : watched_) line += o->activeInHierarchy() == walked(*o) ? " ok" : " stale";
        log_.push_back(line);
    }
    std::vector<Object*> watched_;
    std::vector<std::string>& log_;
};

struct Family {
    Object& grand;
    Object& parent;
    Object& child;
    Object& other;
};

struct Step {
    const char* what;
    std::function<void(Family&)> apply;
};

TEST_F(EngineTest, KeptActiveAnswersFollowEverySwitchAndMove) {
    load("order");
    Scene& scene = engine().scene();
    Family f{scene.createObject("grand"), scene.createObject("parent"), scene.createObject("child"),
             scene.createObject("other")};
    f.parent.setParent(&f.grand);
    f.child.setParent(&f.parent);
    // The steps build on each other, so their order matters: with parent off, turning grand on
    // again must leave parent and child inactive, and only the fourth step brings them back.
    const Step steps[] = {
        {"grand off", [](Family& f) { f.grand.setActive(false); }},
        {"parent off under an inactive grand", [](Family& f) { f.parent.setActive(false); }},
        {"grand on, parent still off", [](Family& f) { f.grand.setActive(true); }},
        {"parent on", [](Family& f) { f.parent.setActive(true); }},
        {"other off", [](Family& f) { f.other.setActive(false); }},
        {"parent moved under the inactive other", [](Family& f) { f.parent.setParent(&f.other); }},
        {"child moved out to the top", [](Family& f) { f.child.setParent(nullptr); }},
        {"child back under parent", [](Family& f) { f.child.setParent(&f.parent); }},
        {"other on", [](Family& f) { f.other.setActive(true); }},
        {"child off and on", [](Family& f) {
             f.child.setActive(false);
             f.child.setActive(true);
         }},
    };
    for (const Step& s : steps) {
        // All four objects are checked after each step, including those the step should not have
        // touched.
        s.apply(f);
        for (Object* o : {&f.grand, &f.parent, &f.child, &f.other})
            EXPECT_EQ(o->activeInHierarchy(), walked(*o)) << o->name() << " after " << s.what;
    }
}

TEST_F(EngineTest, PartsToldOfASwitchSeeTheWholeFamilyUpToDate) {
    load("order");
    Scene& scene = engine().scene();
    Object& top = scene.createObject("top");
    Object& mid = scene.createObject("mid", &top);
    Object& low = scene.createObject("low", &mid);
    std::vector<std::string> log;
    for (Object* o : {&top, &mid, &low})
        o->addPart(std::make_unique<Witness>(*o, std::vector<Object*>{&top, &mid, &low}, log));
    // Parts on the children are told too, although their own switches never change, parent before
    // child: three lines per switch.
    top.setActive(false);
    top.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"top off: ok ok ok", "mid off: ok ok ok", "low off: ok ok ok",
                                             "top on: ok ok ok", "mid on: ok ok ok", "low on: ok ok ok"}));
}

TEST_F(EngineTest, ChildrenOutlivingTheirParentAnswerForThemselves) {
    load("order");
    Scene& scene = engine().scene();
    // Made outside the scene, so that reset() below destroys it on the spot instead of at the end
    // of a frame.
    auto parent = std::make_unique<Object>(engine(), "parent");
    Object& kid = scene.createObject("kid");
    kid.setParent(parent.get());
    // The kid's own switch stays on; it is inactive through the parent alone and must turn active
    // once that is gone.
    parent->setActive(false);
    ASSERT_FALSE(kid.activeInHierarchy());
    parent.reset();
    EXPECT_EQ(kid.parent(), nullptr);
    EXPECT_TRUE(kid.activeInHierarchy());
}

}  // namespace
}  // namespace tt::test
