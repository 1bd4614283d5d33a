// The way out of a level that records no result: when the character walks
// into the exit, the completion panel opens and the game stops, as at a goal,
// so the panel's "Next level" carries the player on through the scene list.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class LevelExit final : public Component {
public:
    static constexpr const char* kTypeName = "LevelExit";
    static void describe(Fields<LevelExit>& f) { f.field("panel", &LevelExit::panel); }

    Ref<Object> panel;

    void onTriggerEnter(Object& other) override;
};

}  // namespace tt
