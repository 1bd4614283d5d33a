// The first chapter's page of the level select screen: lock covers, star
// images and the star total follow the stored progress; 30 stars open the boss.
#pragma once

#include "platform/Fields.hpp"
#include "progression/LevelPage.hpp"

namespace tt {

class UnlockLevel final : public Component, public LevelPage {
public:
    static constexpr const char* kTypeName = "UnlockLevel";
    static void describe(Fields<UnlockLevel>& f) {
        describePage(f);
        f.op("UnlockButtonBoss", &UnlockLevel::UnlockButtonBoss);
    }

    void start() override;
    void update() override;

    void UnlockButtonBoss();
};

}  // namespace tt
