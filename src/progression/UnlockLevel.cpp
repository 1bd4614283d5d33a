#include "progression/UnlockLevel.hpp"

#include "platform/Store.hpp"
#include "state/Keys.hpp"

namespace tt {
namespace {

const LevelPage::ChapterKeys kFirstChapter{keys::levelResult, keys::levelUnlock, keys::levelStars};

}  // namespace

// The counted stars are rebuilt from the results on the first frame; clearing
// them here drops whatever an earlier visit counted.
void UnlockLevel::start() {
    Store& store = ctx().store();
    clearCountedStars(store, kFirstChapter);
    showTotal(store, kFirstChapter);
}

void UnlockLevel::update() {
    Store& store = ctx().store();
    for (int level = 1; level <= kLevels; ++level) refreshLevel(store, kFirstChapter, level);
    showTotal(store, kFirstChapter);
    markBossLock(store, kFirstChapter);
}

void UnlockLevel::UnlockButtonBoss() { openBossLock(ctx().store(), kFirstChapter); }

TT_REGISTER_COMPONENT(UnlockLevel);

}  // namespace tt
