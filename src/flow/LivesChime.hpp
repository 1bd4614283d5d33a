// Chimes when the stored life count goes up while its scene runs: the
// countdown's refill or a rewarded advert's lives, which otherwise change
// only a number in a corner.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Fields.hpp"

namespace tt {

class LivesChime final : public Component {
public:
    static constexpr const char* kTypeName = "LivesChime";
    static void describe(Fields<LivesChime>& f) { f.field("clip", &LivesChime::clip); }

    AudioClip clip;

    void start() override;
    void update() override;

private:
    std::optional<int32_t> lives_;  // the count last seen
};

}  // namespace tt
