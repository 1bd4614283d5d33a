/*
 * Turns a chapter's stored progress into star images, lifted lock covers, a star total and the
 * state of the boss lock. The Store links the steps: refreshLevel() writes a level's counted stars
 * there, and the total and both boss lock steps read them back through countedStars(). Levels
 * therefore have to be refreshed before the total or the lock is worked out.
 */
#include "progression/LevelPage.hpp"

#include <string>

#include "platform/Presentation.hpp"
#include "platform/Store.hpp"
#include "state/Keys.hpp"

namespace tt {
namespace {

// One row per level: its lock cover (none for level 1) and its images for
// one, two and three stars.
struct LevelRow {
    Ref<Object> LevelPage::*cover;
    Ref<Object> LevelPage::*images[3];
};

using P = LevelPage;
// Rows stand in level order, since refreshLevel() picks them by level - 1. A row left out at the
// end would still compile, but with null member pointers.
constexpr LevelRow kLevelRows[LevelPage::kLevels] = {
    {nullptr, {&P::lv11, &P::lv12, &P::lv13}},
    {&P::Unlocklv2, {&P::lv21, &P::lv22, &P::lv23}},
    {&P::Unlocklv3, {&P::lv31, &P::lv32, &P::lv33}},
    {&P::Unlocklv4, {&P::lv41, &P::lv42, &P::lv43}},
    {&P::Unlocklv5, {&P::lv51, &P::lv52, &P::lv53}},
    {&P::Unlocklv6, {&P::lv61, &P::lv62, &P::lv63}},
    {&P::Unlocklv7, {&P::lv71, &P::lv72, &P::lv73}},
    {&P::Unlocklv8, {&P::lv81, &P::lv82, &P::lv83}},
    {&P::Unlocklv9, {&P::lv91, &P::lv92, &P::lv93}},
    {&P::Unlocklv10, {&P::lv101, &P::lv102, &P::lv103}},
};

}  // namespace

namespace detail {

// 30 star images and 9 lock covers make the 39 entries; describePage() registers each under the
// name given here.
const PageField kPageObjectFields[39] = {
    {"lv11", &P::lv11},   {"lv12", &P::lv12},   {"lv13", &P::lv13},   {"lv21", &P::lv21},
    {"lv22", &P::lv22},   {"lv23", &P::lv23},   {"lv31", &P::lv31},   {"lv32", &P::lv32},
    {"lv33", &P::lv33},   {"lv41", &P::lv41},   {"lv42", &P::lv42},   {"lv43", &P::lv43},
    {"lv51", &P::lv51},   {"lv52", &P::lv52},   {"lv53", &P::lv53},   {"lv61", &P::lv61},
    {"lv62", &P::lv62},   {"lv63", &P::lv63},   {"lv71", &P::lv71},   {"lv72", &P::lv72},
    {"lv73", &P::lv73},   {"lv81", &P::lv81},   {"lv82", &P::lv82},   {"lv83", &P::lv83},
    {"lv91", &P::lv91},   {"lv92", &P::lv92},   {"lv93", &P::lv93},   {"lv101", &P::lv101},
    {"lv102", &P::lv102}, {"lv103", &P::lv103}, {"Unlocklv2", &P::Unlocklv2},
    {"Unlocklv3", &P::Unlocklv3}, {"Unlocklv4", &P::Unlocklv4}, {"Unlocklv5", &P::Unlocklv5},
    {"Unlocklv6", &P::Unlocklv6}, {"Unlocklv7", &P::Unlocklv7}, {"Unlocklv8", &P::Unlocklv8},
    {"Unlocklv9", &P::Unlocklv9}, {"Unlocklv10", &P::Unlocklv10},
};

}  // namespace detail

void LevelPage::refreshLevel(Store& store, const ChapterKeys& chapter, int level) {
    const LevelRow& row = kLevelRows[level - 1];
    if (row.cover) {
        // A locked level leaves before its result is read, so its cover, images and counted stars
        // stay as they were.
        if (store.getInt(chapter.unlock(level)) != keys::unlocked) return;
        (this->*row.cover)->setActive(false);
    }
    const int result = store.getInt(chapter.result(level));
    // 0 means not finished yet; values outside 1 to 3 are not star results.
    if (result < 1 || result > 3) return;
    // Result 2 shows the image at index 1 and hides the other two, so a better result replaces the
    // earlier image.
    for (int i = 0; i < 3; ++i) (this->*row.images[i])->setActive(i == result - 1);
    store.setInt(chapter.stars(level), result);
}

int LevelPage::countedStars(Store& store, const ChapterKeys& chapter) {
    int sum = 0;
    for (int level = 1; level <= kLevels; ++level) sum += store.getInt(chapter.stars(level));
    return sum;
}

// refreshLevel() writes no count for a locked or unfinished level, so without this an old count
// would stay in the sum.
void LevelPage::clearCountedStars(Store& store, const ChapterKeys& chapter) {
    for (int level = 1; level <= kLevels; ++level) store.setInt(chapter.stars(level), 0);
}

void LevelPage::showTotal(Store& store, const ChapterKeys& chapter) {
    star->setText(std::to_string(countedStars(store, chapter)) + "/30");
}

void LevelPage::markBossLock(Store& store, const ChapterKeys& chapter) {
    // Takes three stars on all ten levels: one level at two stars gives 29 and changes nothing.
    if (countedStars(store, chapter) == kStarsToOpenBoss) unlockBoss1->setSprite(yellow);
}

void LevelPage::openBossLock(Store& store, const ChapterKeys& chapter) {
    if (countedStars(store, chapter) == kStarsToOpenBoss) unlockBoss1->object().setActive(false);
}

}  // namespace tt
