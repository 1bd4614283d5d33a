// The boss approach: the twelve volleys and their waits, where bombs and keys
// appear, the keys and doors, and the bombs bursting on the ground.
#include <cmath>
#include <map>

#include "bosses/BossFixture.hpp"
#include "enemies/ComeBoss.hpp"

namespace tt::test {
namespace {

// Runs the boss approach in a headless engine and counts what it throws by object name, since
// thrown bombs and keys are ordinary scene objects. The timing and seeded tests let the per-frame
// update throw by itself; the others first set `i` to kVolleys, which stops the update, and then
// call the throw methods or place keys, doors and bombs by hand. The scene is loaded before the
// component is touched, because settings such as the bomb template belong to the loaded scene's
// own character.
class ComeBossTest : public BossFixture {
protected:
    ComeBoss& director() { return component<ComeBoss>("MC"); }
    // Throws land as objects that stay put, so every one can be counted.
    void countThrows() {
        director().boom = Template{"thrown"};
    }
    int keysLying() {
        return static_cast<int>(all("keyblue").size() + all("keygreen").size() + all("keyyellow").size());
    }
};

TEST_F(ComeBossTest, TwelveVolleysThrowThirtyBombsAndThreeKeysOneSecondApart) {
    load("approach");
    countThrows();
    // With both ends of the wait range equal, the random wait can only be one second, which is 60
    // frames.
    director().minTime = director().maxTime = 1;

    struct Volley {
        int frame;
        int bombs;
        std::string key;
    };
    std::vector<Volley> seen;
    size_t bombs = 0;
    std::map<std::string, size_t> keys{{"keyblue", 0}, {"keygreen", 0}, {"keyyellow", 0}};
    // The twelfth volley falls on frame 661, so the remaining frames of the 1200 show that no
    // thirteenth follows.
    for (int f = 1; f <= 60 * 20; ++f) {
        frames();
        const size_t now = all("thrown").size();
        std::string newKey;
        // `n` is a reference into the map, so assigning to it stores the new count for the next
        // frame's comparison.
        for (auto& [name, n] : keys)
            if (all(name).size() != n) {
                n = all(name).size();
                newKey = name;
            }
        if (now != bombs) seen.push_back({f, static_cast<int>(now - bombs), newKey});
        else EXPECT_EQ(newKey, "") << "a key without bombs at frame " << f;
        bombs = now;
    }

    const int wantBombs[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    // This has to stop the test on a mismatch, because the loop below indexes the twelve entries
    // of wantBombs by volley.
    ASSERT_EQ(seen.size(), 12u);
    for (size_t v = 0; v < seen.size(); ++v) {
        SCOPED_TRACE("volley " + std::to_string(v + 1));
        EXPECT_EQ(seen[v].bombs, wantBombs[v]);
        // `v` counts from zero, so the keys come with the fourth, sixth and tenth volleys.
        const char* key = v == 3 ? "keyblue" : v == 5 ? "keygreen" : v == 9 ? "keyyellow" : "";
        EXPECT_EQ(seen[v].key, key);
        // The first volley comes on the first frame; each wait is one second.
        EXPECT_EQ(seen[v].frame, 1 + 60 * static_cast<int>(v));
    }
    EXPECT_EQ(bombs, 30u);
    EXPECT_EQ(director().i, 12);
}

TEST_F(ComeBossTest, NothingIsThrownWhileTimeStandsStill) {
    load("approach");
    countThrows();
    director().minTime = director().maxTime = 0.5f;
    frames();
    ASSERT_EQ(director().i, 1);
    engine().time().setTimeScale(0);
    frames(120);
    EXPECT_EQ(director().i, 1);
    engine().time().setTimeScale(1);
    // Half a second is 30 frames. The 29 here plus the one below make exactly that, so the 120
    // frozen frames added nothing to the wait.
    frames(29);
    EXPECT_EQ(director().i, 1);
    frames();
    EXPECT_EQ(director().i, 2);
}

// Positions are whole hundredths (bombs) and tenths (keys) within their ranges,
// both ends reachable; the waits lie within [minTime, maxTime].
TEST_F(ComeBossTest, ThrowsLandOnTheirGridWithinTheirRanges) {
    load("approach");
    ComeBoss& d = director();
    d.i = ComeBoss::kVolleys;  // the update throws nothing more
    countThrows();
    d.minTime = 0.25f;
    d.maxTime = 0.75f;
    float minX = 99, maxX = -99, minY = 99, maxY = -99;
    // There are 1040 possible x values and 50 y values, so it takes thousands of throws to meet
    // both ends. No frame runs in between, which leaves each bomb where it was thrown.
    for (int n = 0; n < 4000; ++n) {
        d.ThrowBoom();
        EXPECT_GE(d.boomTime, 0.25f);
        EXPECT_LE(d.boomTime, 0.75f);
    }
    for (Object* b : all("thrown")) {
        const Vec3 p = b->position();
        // Scaling by 100 turns a position on the grid into a whole number, and the tolerance
        // absorbs float rounding: 4.39 becomes about 439.
        EXPECT_NEAR(p.x * 100, std::round(p.x * 100), 1e-3);
        EXPECT_NEAR(p.y * 100, std::round(p.y * 100), 1e-3);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_FLOAT_EQ(minX, -6.0f);
    EXPECT_FLOAT_EQ(maxX, 4.39f);
    EXPECT_FLOAT_EQ(minY, 6.0f);
    EXPECT_FLOAT_EQ(maxY, 6.49f);

    minX = 99, maxX = -99;
    for (int n = 0; n < 1000; ++n) d.ThrowKeyBlue();
    for (Object* k : all("keyblue")) {
        const Vec3 p = k->position();
        EXPECT_NEAR(p.x * 10, std::round(p.x * 10), 1e-3);
        EXPECT_FLOAT_EQ(p.y, 5.0f);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    }
    EXPECT_FLOAT_EQ(minX, -5.8f);
    EXPECT_FLOAT_EQ(maxX, 4.0f);
}

TEST_F(ComeBossTest, ASeededRunThrowsTheSameRain) {
    auto rain = [&] {
        load("approach");
        countThrows();
        frames(60 * 12);
        std::vector<float> xs;
        for (Object* b : all("thrown")) xs.push_back(b->position().x);
        return xs;
    };
    const auto first = rain();
    freshDataDir();
    start();
    EXPECT_EQ(rain(), first);
    // Guards the comparison above against passing on two empty or partial lists: all twelve
    // volleys must have fallen within the 12 seconds.
    EXPECT_EQ(first.size(), 30u);
}

// Each key opens only the doors of its colour, and only once it is held; it
// is never used up.
TEST_F(ComeBossTest, KeysOpenTheDoorsOfTheirColour) {
    struct Colour {
        const char* key;
        const char* templ;
        const char* door;
        const char* counter;
        // A pointer to member lets one loop read a different flag for each colour.
        bool ComeBoss::*have;
    };
    const Colour colours[] = {
        {"keyblue", "key_blue", "unlockblue", "BlueText", &ComeBoss::haveblue},
        {"keygreen", "key_green", "unlockgreen", "GreenText", &ComeBoss::havegreen},
        {"keyyellow", "key_yellow", "unlockyellow", "YellowText", &ComeBoss::haveyellow},
    };
    for (const Colour& c : colours) {
        SCOPED_TRACE(c.key);
        load("approach");
        // Keeps the volleys from dropping bombs and keys of their own, which could open doors or
        // add sounds.
        director().i = ComeBoss::kVolleys;

        touch(obj(c.door));
        EXPECT_FALSE(obj(c.door).removalPending()) << "opened without its key";
        EXPECT_EQ(sounds("door on MC"), 0);

        // The copy starts far off to the left, and touch then moves the character to it, not the
        // key to the character.
        Object& key = copy(c.templ, {-20, 5, 0});
        touch(key);
        EXPECT_TRUE(director().*c.have);
        EXPECT_FALSE(key.activeSelf());
        EXPECT_EQ(obj(c.counter).text()->text(), "1/1");
        EXPECT_EQ(sounds("key on MC"), 1);
        for (const Colour& other : colours)
            if (&other != &c) {
                EXPECT_EQ(obj(other.counter).text()->text(), "0/1");
            }

        for (const Colour& other : colours) {
            // Comparing the pointers is enough, since both come from the same table and each
            // colour has its own door name.
            if (other.door == c.door) continue;
            touch(obj(other.door));
            EXPECT_FALSE(obj(other.door).removalPending()) << other.door << " opened by the wrong key";
        }
        touch(obj(c.door));
        // A removed object stays in the scene while its removal is pending; the extra frame lets
        // it go before find looks for it.
        frames();
        EXPECT_EQ(find(c.door), nullptr);
        EXPECT_EQ(sounds("door on MC"), 1);

        // A second door of the same colour opens with the same key.
        Object& second = copy("minion", {60, 0, 0});
        // The minion copy becomes a door just by taking the door's name.
        second.setName(c.door);
        touch(second);
        frames();
        EXPECT_EQ(find(c.door), nullptr);
        EXPECT_EQ(sounds("door on MC"), 2);
    }
}

TEST_F(ComeBossTest, AMissingCounterStopsThePickupBeforeItsSound) {
    load("approach");
    director().i = ComeBoss::kVolleys;
    director().blue.reset();
    mark();
    touch(copy("key_blue", {-20, 5, 0}));
    // The pickup sets its flag first, then writes the counter, then plays the sound, so an unset
    // counter leaves the key held but silent.
    EXPECT_TRUE(director().haveblue);
    EXPECT_EQ(sounds("key on MC"), 0);
    EXPECT_EQ(errorsMentioning("'blue'"), 1) << errors();
}

TEST_F(ComeBossTest, BombsBurstWhereTheyMeetTheGround) {
    load("approach");
    director().i = ComeBoss::kVolleys;
    copy("bomb", {2, 3, 0});
    // `all` skips objects whose removal is pending, so the wait ends as soon as the bomb is marked
    // for removal, and gives up after five seconds.
    ASSERT_TRUE(runUntil([&] { return all("bomb").empty(); }, 300));
    const auto blasts = all("trapBoom");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_NEAR(blasts[0]->position().x, 2, 1e-3);
    EXPECT_LT(blasts[0]->position().y, 0.5f);
    EXPECT_GT(blasts[0]->position().y, -0.2f);
}

}  // namespace
}  // namespace tt::test
