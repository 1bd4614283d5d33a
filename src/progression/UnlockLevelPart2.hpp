// The second chapter's page of the level select screen and the switch between
// the two chapter pages, whose choice is kept across visits and runs.
#pragma once

#include "platform/Fields.hpp"
#include "progression/LevelPage.hpp"

namespace tt {

class UnlockLevelPart2 final : public Component, public LevelPage {
public:
    static constexpr const char* kTypeName = "UnlockLevelPart2";
    static void describe(Fields<UnlockLevelPart2>& f) {
        f.field("part1", &UnlockLevelPart2::part1).field("part2", &UnlockLevelPart2::part2);
        describePage(f);
        f.field("comingSoon", &UnlockLevelPart2::comingSoon);
        f.op("MoveToPart1", &UnlockLevelPart2::MoveToPart1)
            .op("MoveToPart2", &UnlockLevelPart2::MoveToPart2)
            .op("UnlockButtonBoss", &UnlockLevelPart2::UnlockButtonBoss);
    }

    // Only the first two levels of the chapter record results; the page's
    // objects of levels 3 to 10 are placed but never touched.
    static constexpr int kRecordedLevels = 2;

    Ref<Object> part1;       // the first chapter's page
    Ref<Object> part2;       // the second chapter's page
    Ref<Object> comingSoon;  // notice shown once level 2 of the chapter is finished

    void start() override;
    void update() override;

    void MoveToPart1();
    void MoveToPart2();
    void UnlockButtonBoss();
};

}  // namespace tt
