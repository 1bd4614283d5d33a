/*
 * Reacts to zone entries from a single rule table. The entered zone goes to applyTrapRules, and
 * the matching rule switches the referenced objects. Most rules also remove the zone, so they run
 * once.
 */
#include "levels/traps/TrapLevel2.hpp"

#include <array>

#include "levels/traps/TrapRules.hpp"

namespace tt {
namespace {

using Rule = TrapRule<TrapLevel2>;

// "cointrap" and "Activebox" keep their zones, where another entry repeats the same switch.
// "troll1" only removes its zone.
const std::array<Rule, 7> kZones{{
    {MatchBy::Name, "box1", [](TrapLevel2& d, Object& z) { removeZone(z); switchOn(d.wood); switchOff(d.woodlock); }},
    {MatchBy::Name, "troll1", [](TrapLevel2&, Object& z) { removeZone(z); }},
    {MatchBy::Name, "box2", [](TrapLevel2& d, Object& z) { removeZone(z); switchOn(d.troll2); }},
    {MatchBy::Name, "cointrap", [](TrapLevel2& d, Object&) { switchOff(d.destroybox); }},
    {MatchBy::Name, "box3", [](TrapLevel2& d, Object& z) { removeZone(z); switchOn(d.troll3); }},
    {MatchBy::Name, "Activebox", [](TrapLevel2& d, Object&) { switchOn(d.Activebox); }},
    {MatchBy::Name, "trap", [](TrapLevel2& d, Object& z) { switchOn(d.trap1); switchOn(d.trap2); removeZone(z); }},
}};

}  // namespace

void TrapLevel2::onTriggerEnter(Object& other) { applyTrapRules<TrapLevel2>(kZones, *this, other); }

TT_REGISTER_COMPONENT(TrapLevel2);

}  // namespace tt
