/*
 * Restores the chapter page chosen last, then rewrites the second chapter's page from stored
 * progress on every frame. The two move operations swap the page objects and store the choice that
 * start reads back on the next visit.
 */
#include "progression/UnlockLevelPart2.hpp"

#include "platform/Store.hpp"
#include "state/Keys.hpp"

namespace tt {
namespace {

const LevelPage::ChapterKeys kSecondChapter{keys::part2Result, keys::part2Unlock, keys::part2Stars};

constexpr int kFirstPage = 1;
constexpr int kSecondPage = 2;

}  // namespace

void UnlockLevelPart2::start() {
    Store& store = ctx().store();
    // Any stored value other than 2 opens the first page, and the move then writes 1 over it.
    if (store.getInt(keys::levelSelectPage) == kSecondPage) MoveToPart2();
    else MoveToPart1();
    clearCountedStars(store, kSecondChapter);
    showTotal(store, kSecondChapter);
}

void UnlockLevelPart2::update() {
    Store& store = ctx().store();
    for (int level = 1; level <= kRecordedLevels; ++level) refreshLevel(store, kSecondChapter, level);
    // Level 2's goal opens level 3, which does not record results yet.
    if (store.getInt(keys::part2Unlock(3)) == keys::unlocked) comingSoon->setActive(true);
    showTotal(store, kSecondChapter);
    markBossLock(store, kSecondChapter);
}

// Both pages are set on every move, so the outcome does not depend on which was showing.
void UnlockLevelPart2::MoveToPart1() {
    part1->setActive(true);
    part2->setActive(false);
    ctx().store().setInt(keys::levelSelectPage, kFirstPage);
}

void UnlockLevelPart2::MoveToPart2() {
    part1->setActive(false);
    part2->setActive(true);
    ctx().store().setInt(keys::levelSelectPage, kSecondPage);
}

void UnlockLevelPart2::UnlockButtonBoss() { openBossLock(ctx().store(), kSecondChapter); }

TT_REGISTER_COMPONENT(UnlockLevelPart2);

}  // namespace tt
