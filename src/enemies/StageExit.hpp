// An exit area that leads the character on to a named scene, without looking
// at the lives (the way on from the second chapter's boss approach).
#pragma once

#include <string>

#include "platform/Fields.hpp"

namespace tt {

class StageExit final : public Component {
public:
    static constexpr const char* kTypeName = "StageExit";
    static void describe(Fields<StageExit>& f) { f.field("scene", &StageExit::scene); }

    std::string scene;

    void onTriggerEnter(Object& other) override;
};

}  // namespace tt
