// The shipped screens' own sounds: lives coming back chime wherever the lives
// show, and a level select chimes once on the first sight of a newly opened
// level, on the page that shows it, as the level's button pops up.
#include "engine/Engine.hpp"
#include "platform/Presentation.hpp"
#include "platform/Store.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {
namespace {

class ScreenCuesTest : public EngineHarness {
protected:
    ScreenCuesTest() : EngineHarness("../game", "screencues") {}
    void SetUp() override {
        freshDataDir();
        start();
    }
    int heard(const std::string& clip, const std::string& on) { return traceEndingWith("sound " + clip + " on " + on); }
};

// The countdown runs out a second after arrival; only a count it raises chimes.
TEST_F(ScreenCuesTest, ARefillChimesOnlyWhenItRaisesTheLives) {
    struct Case {
        const char* scene;
        int lives;
        int chimes;
    } cases[] = {{"LevelSelect", 2, 1}, {"LevelSelect", -1, 1}, {"LevelSelect", 5, 0}, {"LevelSelect", 7, 0},
                 {"level1", 3, 1}, {"level1", 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " with " + std::to_string(c.lives) + " lives");
        store().setInt("yourlife", c.lives);
        store().setFloat("countdownTime", 2.0f);
        load(c.scene);
        clearTrace();
        frames(90);
        EXPECT_EQ(heard("refill", "RefillSound"), c.chimes);
        EXPECT_EQ(store().getInt("yourlife"), std::max(c.lives, 5));
        EXPECT_EQ(errors(), "");
    }
}

// Lives from anywhere (an advert's reward) chime; a count that falls, or is
// already there when the screen opens, does not.
TEST_F(ScreenCuesTest, EveryRiseChimesOnce) {
    store().setInt("yourlife", 3);
    load("LevelSelect");
    frames(2);
    EXPECT_EQ(heard("refill", "RefillSound"), 0);
    store().setInt("yourlife", 1);
    frames(2);
    EXPECT_EQ(heard("refill", "RefillSound"), 0);
    store().setInt("yourlife", 4);
    frames(2);
    EXPECT_EQ(heard("refill", "RefillSound"), 1);
}

class UnlockChimeTest : public ScreenCuesTest {
protected:
    // A visit to the level select on `page`, a few frames long.
    void visit(int page) {
        store().setInt("lvselect", page);
        load("LevelSelect");
        frames(3);
    }
    void away() {
        load("level1");
        frames(2);
    }
    int chimes() { return heard("unlock", "UnlockSound"); }
};

TEST_F(UnlockChimeTest, ALevelOpenedSinceTheLastVisitChimesOnceOnItsPage) {
    store().setInt("level2", 2);
    store().setInt("level3", 2);
    visit(1);
    EXPECT_EQ(chimes(), 0) << "the run's first visit cannot tell what is new";

    away();
    store().setInt("level4", 2);  // as level 3's goal does
    store().setInt("lvselect", 1);
    load("LevelSelect");
    const UiLayout& button = *obj("btnLevel4").part<UiLayout>();
    const Vec2 size = button.size(), at = button.offset();
    frames(3);
    EXPECT_EQ(chimes(), 1);
    // Its button pops out of the lock about its centre and settles back.
    EXPECT_GT(button.size().x, size.x * 1.2f);
    EXPECT_FLOAT_EQ(button.offset().x + button.size().x / 2, at.x + size.x / 2);
    EXPECT_EQ(obj("btnLevel3").part<UiLayout>()->size(), size) << "only the new one";
    frames(30);
    EXPECT_EQ(button.size(), size);
    EXPECT_EQ(button.offset(), at);

    away();
    visit(1);
    EXPECT_EQ(chimes(), 1) << "seen already";
    EXPECT_EQ(errors(), "");
}

// A level opened on the other chapter is not seen until its page is shown.
TEST_F(UnlockChimeTest, AHiddenPageWaitsUntilItIsShown) {
    visit(1);
    away();
    store().setInt("2-level2", 2);
    store().setInt("2-level3", 2);
    visit(1);
    EXPECT_EQ(chimes(), 0);
    ASSERT_EQ(obj("Chapter2").sendOperation("MoveToPart2"), 1);
    frames(2);
    EXPECT_EQ(chimes(), 1) << "both levels of the page in one chime";
    ASSERT_EQ(obj("Chapter2").sendOperation("MoveToPart1"), 1);
    frames(1);
    ASSERT_EQ(obj("Chapter2").sendOperation("MoveToPart2"), 1);
    frames(2);
    EXPECT_EQ(chimes(), 1);
}

// The memory rides from one level select to the next without piling up
// copies of itself.
TEST_F(UnlockChimeTest, OneMemoryLivesOn) {
    for (int i = 0; i < 3; ++i) {
        visit(1);
        away();
    }
    visit(1);
    int copies = 0;
    for (auto& o : engine().scene().objects())
        if (o->name() == "UnlockSound") ++copies;
    EXPECT_EQ(copies, 1);
}

}  // namespace
}  // namespace tt::test
