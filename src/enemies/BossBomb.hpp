// A bomb of the boss approach's rain: falls as a deadly area (tag "BoomBoss")
// and bursts into its blast where it meets the ground.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class BossBomb final : public Component {
public:
    static constexpr const char* kTypeName = "BossBomb";
    static void describe(Fields<BossBomb>& f) { f.field("blast", &BossBomb::blast); }

    Template blast;  // left where the bomb lands; removes itself

    void onTriggerEnter(Object& other) override;

private:
    bool burst_ = false;
};

}  // namespace tt
