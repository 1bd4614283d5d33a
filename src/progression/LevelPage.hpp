// What the two chapter pages of the level select screen share: their designer
// fields (lock covers, star images, star total, boss lock) and the steps that
// turn the stored progress of one level into what its button shows.
#pragma once

#include <string>

#include "platform/Fields.hpp"

namespace tt {

class Store;

class LevelPage {
public:
    static constexpr int kLevels = 10;
    static constexpr int kStarsToOpenBoss = 30;

    Ref<UiText> star;          // the chapter's star total, "N/30"
    SpriteAsset yellow;        // the boss lock's picture at 30 stars
    Ref<UiImage> unlockBoss1;  // lock cover over the boss button
    // Star images: lv<level><stars>, lv11 being level 1 with one star.
    Ref<Object> lv11, lv12, lv13, lv21, lv22, lv23, lv31, lv32, lv33, lv41, lv42, lv43, lv51, lv52, lv53;
    Ref<Object> lv61, lv62, lv63, lv71, lv72, lv73, lv81, lv82, lv83, lv91, lv92, lv93, lv101, lv102, lv103;
    // Lock covers of the buttons of levels 2 to 10; level 1 is always open.
    Ref<Object> Unlocklv2, Unlocklv3, Unlocklv4, Unlocklv5, Unlocklv6, Unlocklv7, Unlocklv8, Unlocklv9,
        Unlocklv10;

    // The stored keys of one chapter, by level number.
    struct ChapterKeys {
        using KeyOf = std::string (*)(int level);
        KeyOf result;  // best star result, 0 to 3
        KeyOf unlock;  // 2 = open
        KeyOf stars;   // stars counted on this page
    };

protected:
    // Registers the fields above under their own names.
    template <class T>
    static void describePage(Fields<T>& f);

    // Level `level` (1 to 10): skipped while locked (level 1 never is), else
    // its cover goes and the image of its star result shows and is counted.
    void refreshLevel(Store& store, const ChapterKeys& chapter, int level);
    // The counted stars of all ten levels.
    static int countedStars(Store& store, const ChapterKeys& chapter);
    static void clearCountedStars(Store& store, const ChapterKeys& chapter);
    // The total of the counted stars as "N/30".
    void showTotal(Store& store, const ChapterKeys& chapter);
    // At exactly 30 counted stars the boss lock takes its open picture.
    void markBossLock(Store& store, const ChapterKeys& chapter);
    // The boss lock's button: uncovers the boss button at exactly 30 stars.
    void openBossLock(Store& store, const ChapterKeys& chapter);
};

namespace detail {

struct PageField {
    const char* name;
    Ref<Object> LevelPage::*member;
};
// Every star image and lock cover of a page, in field order.
extern const PageField kPageObjectFields[39];

}  // namespace detail

template <class T>
void LevelPage::describePage(Fields<T>& f) {
    f.field("star", static_cast<Ref<UiText> T::*>(&LevelPage::star))
        .field("yellow", static_cast<SpriteAsset T::*>(&LevelPage::yellow))
        .field("unlockBoss1", static_cast<Ref<UiImage> T::*>(&LevelPage::unlockBoss1));
    for (const detail::PageField& pf : detail::kPageObjectFields)
        f.field(pf.name, static_cast<Ref<Object> T::*>(pf.member));
}

}  // namespace tt
