// The rule tables of the trap directors: each rule matches the other party of
// a contact by exact name or tag and runs its effects in order.
#pragma once

#include <span>
#include <string_view>

#include "platform/Context.hpp"
#include "platform/Object.hpp"
#include "platform/Ref.hpp"
#include "platform/World.hpp"
#include "player/DeathSequence.hpp"

namespace tt {

enum class MatchBy { Name, Tag };

template <class Director>
struct TrapRule {
    MatchBy by;
    std::string_view text;
    void (*effects)(Director& director, Object& other);
};

// Every rule is tried for every contact, in table order: a match does not end
// the walk. A missing reference inside an effect throws, which ends the walk
// at that step, as the engine expects of a handler.
template <class Director>
void applyTrapRules(std::span<const TrapRule<Director>> rules, Director& director, Object& other) {
    for (const auto& rule : rules) {
        const std::string& key = rule.by == MatchBy::Name ? other.name() : other.tag();
        if (key == rule.text) rule.effects(director, other);
    }
}

// The effects the tables are written in.
inline void switchOn(const Ref<Object>& trap) { trap->setActive(true); }
inline void switchOff(const Ref<Object>& trap) { trap->setActive(false); }
// Taken out at the end of the frame, so the other components on the character
// still see the zone in this same contact (a zone may also be a coin).
inline void removeZone(Object& zone) { zone.ctx().world().destroy(zone); }
inline void removeAfter(Object& body, float seconds) { body.ctx().world().destroy(body, seconds); }
inline void switchZoneOff(Object& zone) { zone.setActive(false); }
// A buried mine that is touched goes off: its hidden blast child shows the
// explosion. The blast is not named "trapBoom", so it takes no second life.
// Both the level script and the coin collector call it; once is enough.
inline void setOffMine(Object& mine) {
    for (Object* part : mine.children()) part->setActive(true);
}

}  // namespace tt
