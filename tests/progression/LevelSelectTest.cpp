// Both chapter pages of the level select screen, derived from the stored
// progress: lock covers, star images, star totals, boss locks, page choice.
#include <string>
#include <utility>
#include <vector>

#include "flow/FlowFixture.hpp"
#include "platform/Store.hpp"

namespace tt::test {
namespace {

using Stored = std::vector<std::pair<std::string, int>>;

// Each case puts raw progress keys in the store, loads the screen, runs a frame and reads the
// result back from which named objects are switched on. The helpers take a page name as a path
// prefix, because both pages use the same object names.
class LevelSelectTest : public FlowTest {
protected:
    void open(const Stored& stored) {
        // The tests loop over many cases, so whatever the last case stored must go first, or its
        // stars and unlocks would add to this one's.
        reinstall();
        for (auto& [key, value] : stored) store().setInt(key, value);
        load("LevelSelect");
        // The star total still reads 0/30 straight after loading; it takes a frame to show the
        // stored results.
        frames(1);
    }
    // Names of the star images of a page that are switched on.
    std::vector<std::string> starImagesOn(const std::string& page) {
        std::vector<std::string> out;
        for (int level = 1; level <= 10; ++level)
            for (int stars = 1; stars <= 3; ++stars) {
                // The level comes first, then the star count: "lv12" is level 1 with two stars,
                // "lv102" is level 10 with two. Expected lists must follow the same order, by
                // level and then by stars.
                std::string name = "lv" + std::to_string(level) + std::to_string(stars);
                if (on(page + "/" + name)) out.push_back(name);
            }
        return out;
    }
    // Levels whose lock cover is gone.
    std::vector<int> openLevels(const std::string& page) {
        std::vector<int> out;
        // Starts at 2 because level 1 is playable without an unlock key.
        for (int level = 2; level <= 10; ++level)
            if (!on(page + "/Unlocklv" + std::to_string(level))) out.push_back(level);
        return out;
    }
};

// Levels 1 to 9 get three stars each, 27 in all, and level 10 gets lastStars. Its result is stored
// even when lastUnlocked is false, so (3, false) holds 30 stars in the store while the page may
// count only 27.
Stored allLevels(int lastStars, bool lastUnlocked) {
    Stored s;
    for (int level = 1; level <= 10; ++level) {
        if (level > 1 && (level < 10 || lastUnlocked)) s.push_back({"level" + std::to_string(level), 2});
        s.push_back({"lv" + std::to_string(level), level == 10 ? lastStars : 3});
    }
    return s;
}

// Builds star image names, not store keys: the final 3 is the star count, so level 10 gives
// "lv103".
std::vector<std::string> threeStarsUpTo(int last) {
    std::vector<std::string> out;
    for (int level = 1; level <= last; ++level) out.push_back("lv" + std::to_string(level) + "3");
    return out;
}

std::vector<int> levelsFrom2To(int last) {
    std::vector<int> out;
    for (int level = 2; level <= last; ++level) out.push_back(level);
    return out;
}

// An empty images list means no star image is on, and an empty open list means every cover from
// level 2 to 10 is still in place.
struct FirstPageCase {
    const char* what;
    Stored stored;
    std::vector<std::string> images;
    std::vector<int> open;
    const char* total;
    bool bossOpens;
};

TEST_F(LevelSelectTest, FirstChapterPage) {
    auto nine = threeStarsUpTo(9);
    // Nine levels at three stars plus "lv102" for level 10 at two make 27 + 2 = 29, one short of
    // opening the boss.
    auto twentyNine = nine;
    twentyNine.push_back("lv102");
    // A result counts only if it lies in 1 to 3 and, from level 2 on, its unlock key is 2. So
    // "lv5" at 3 with "level5" at 1 adds nothing.
    const FirstPageCase cases[] = {
        {"fresh install", {}, {}, {}, "0/30", false},
        {"level 1 needs no unlock", {{"lv1", 2}}, {"lv12"}, {}, "2/30", false},
        {"opened, not finished", {{"level2", 2}}, {}, {2}, "0/30", false},
        {"a locked level's result is not shown", {{"lv5", 3}, {"level5", 1}}, {}, {}, "0/30", false},
        {"results outside 1 to 3",
         {{"lv1", 4}, {"level2", 2}, {"lv2", -1}, {"level3", 2}, {"lv3", 0}}, {}, {2, 3}, "0/30", false},
        {"counted stars of an earlier visit are dropped", {{"s1", 3}, {"s4", 3}}, {}, {}, "0/30", false},
        {"29 stars", allLevels(2, true), twentyNine, levelsFrom2To(10), "29/30", false},
        {"30 stars but level 10 locked", allLevels(3, false), nine, levelsFrom2To(9), "27/30", false},
        {"30 stars", allLevels(3, true), threeStarsUpTo(10), levelsFrom2To(10), "30/30", true},
    };
    for (const FirstPageCase& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.stored);
        EXPECT_EQ(starImagesOn("Part1"), c.images);
        EXPECT_EQ(openLevels("Part1"), c.open);
        EXPECT_EQ(text("Part1/StarText"), c.total);
        EXPECT_EQ(sprite("Part1/BossLock"), c.bossOpens ? "yellow" : "lock");

        // Pressed in every case, so a tap below 30 is shown to leave the lock in place. The
        // picture is checked before this, while the lock is still on.
        press("Chapter1", "UnlockButtonBoss");
        EXPECT_EQ(on("Part1/BossLock"), !c.bossOpens);
    }
}

TEST_F(LevelSelectTest, TotalReadsZeroBeforeTheFirstFrame) {
    store().setInt("lv1", 3);
    // Loads directly instead of through open(), which would already run the frame this test has to
    // look in front of.
    load("LevelSelect");
    EXPECT_EQ(text("Part1/StarText"), "0/30");
    EXPECT_EQ(text("Part2/StarText"), "0/30");
    frames(1);
    EXPECT_EQ(text("Part1/StarText"), "3/30");
}

// A better result recorded while the screen is open swaps the level's image.
TEST_F(LevelSelectTest, ImagesSwapAsResultsGrow) {
    open({{"lv1", 1}});
    EXPECT_EQ(starImagesOn("Part1"), (std::vector<std::string>{"lv11"}));
    // Written with the scene still loaded, so one frame must pick it up. The exact list afterwards
    // also proves that "lv11" was switched off.
    store().setInt("lv1", 3);
    frames(1);
    EXPECT_EQ(starImagesOn("Part1"), (std::vector<std::string>{"lv13"}));
    EXPECT_EQ(text("Part1/StarText"), "3/30");
}

struct SecondPageCase {
    const char* what;
    Stored stored;
    std::vector<std::string> images;
    std::vector<int> open;
    bool comingSoon;
    const char* total;
};

TEST_F(LevelSelectTest, SecondChapterPage) {
    // Store keys carry the "2-" prefix but image names do not: "2-lv1" at 2 lights "lv12" under
    // Part2. Two recorded levels give at most 6 stars, so no case reaches the boss.
    const SecondPageCase cases[] = {
        {"fresh install", {}, {}, {}, false, "0/30"},
        {"level 1 only", {{"2-lv1", 2}}, {"lv12"}, {}, false, "2/30"},
        {"both recorded levels at 3", {{"2-lv1", 3}, {"2-lv2", 3}, {"2-level2", 2}}, {"lv13", "lv23"}, {2}, false,
         "6/30"},
        {"level 2 locked", {{"2-lv2", 3}}, {}, {}, false, "0/30"},
        {"level 2 finished", {{"2-level2", 2}, {"2-lv2", 1}, {"2-level3", 2}}, {"lv21"}, {2}, true, "1/30"},
        // Only two levels record results: the rest of the page is never touched.
        {"levels 3 on are left alone", {{"2-level3", 2}, {"2-lv3", 3}, {"2-level4", 2}, {"2-lv4", 1}}, {}, {}, true,
         "0/30"},
        // The first chapter's keys feed only the first page.
        {"first chapter progress", allLevels(3, true), {}, {}, false, "0/30"},
    };
    for (const SecondPageCase& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.stored);
        EXPECT_EQ(starImagesOn("Part2"), c.images);
        EXPECT_EQ(openLevels("Part2"), c.open);
        EXPECT_EQ(on("Part2/ComingSoon"), c.comingSoon);
        EXPECT_EQ(text("Part2/StarText"), c.total);

        // Below 30 the chapter's boss lock keeps its picture and ignores taps.
        EXPECT_EQ(sprite("Part2/BossLock"), "lock");
        press("Chapter2", "UnlockButtonBoss");
        EXPECT_TRUE(on("Part2/BossLock"));
    }
}

TEST_F(LevelSelectTest, StoredPageChoice) {
    // Only 2 selects the second page. Other values, such as 0 or 5, fall back to the first page
    // and are written back as 1.
    const std::pair<int, bool> cases[] = {{2, true}, {1, false}, {0, false}, {5, false}};
    for (auto [stored, second] : cases) {
        SCOPED_TRACE("lvselect " + std::to_string(stored));
        open({{"lvselect", stored}});
        EXPECT_EQ(on("Part1"), !second);
        EXPECT_EQ(on("Part2"), second);
        EXPECT_EQ(store().getInt("lvselect"), second ? 2 : 1);
    }
}

TEST_F(LevelSelectTest, PageChoiceSurvivesARestart) {
    open({});
    press("Chapter2", "MoveToPart2");
    EXPECT_FALSE(on("Part1"));
    EXPECT_TRUE(on("Part2"));
    // Unlike reinstall(), a restart keeps the store, which is what carries the page choice over.
    // The page is checked right after loading, with no frame run.
    restart(kNewYear2024);
    load("LevelSelect");
    EXPECT_TRUE(on("Part2"));
    EXPECT_FALSE(on("Part1"));

    press("Chapter2", "MoveToPart1");
    restart(kNewYear2024);
    load("LevelSelect");
    EXPECT_TRUE(on("Part1"));
    EXPECT_FALSE(on("Part2"));
}

}  // namespace
}  // namespace tt::test
