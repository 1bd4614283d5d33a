// Chimes the first time the level select shows a level opened since the
// player last saw that page, and its button pops up out of the lock: the
// reward for a finished level is seeing the next one open.
//
// What was seen is kept on the component's object, which outlives scene
// changes; each new level select takes the memory over from the one before.
// A run's first level select has nothing to compare with and stays quiet.
#pragma once

#include <bitset>
#include <vector>

#include "platform/Fields.hpp"

namespace tt {

class UnlockChime final : public Component {
public:
    static constexpr const char* kTypeName = "UnlockChime";
    static void describe(Fields<UnlockChime>& f) {
        f.field("clip", &UnlockChime::clip).field("part1", &UnlockChime::part1).field("part2", &UnlockChime::part2);
    }

    AudioClip clip;
    Ref<Object> part1;  // the first chapter's page
    Ref<Object> part2;  // the second chapter's page

    void awake() override;
    void start() override;
    void update() override;

private:
    // Levels 1..10 of the first chapter, then 11..13 for the second's 1..3.
    using Levels = std::bitset<14>;
    Levels openNow() const;
    static Levels chapter(int part);

    // A newly opened level's button, grown and settling back to its size.
    struct Pop {
        Ref<UiLayout> button;
        Vec2 offset, size;  // its own placement
        float age = 0;
    };
    static constexpr float kPopSeconds = 0.4f, kPopGrowth = 0.3f;
    void startPops(Levels fresh);
    void settlePops();
    std::vector<Pop> pops_;

    Levels seen_;
    bool known_ = false;  // seen_ holds what an earlier level select showed
    static inline Ref<UnlockChime> latest_;
};

}  // namespace tt
