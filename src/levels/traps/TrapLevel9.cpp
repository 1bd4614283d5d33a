/*
 * Springs objects by zone name: onTriggerEnter runs the table through applyTrapRules, and each
 * rule switches on its targets before it removes the zone.
 */
#include "levels/traps/TrapLevel9.hpp"

#include <array>

#include "levels/traps/TrapRules.hpp"

namespace tt {
namespace {

using Rule = TrapRule<TrapLevel9>;

// The texts are names of scene objects, not of fields, even where the two agree. Renaming a zone
// in the scene without changing its text here leaves it without effect.
const std::array<Rule, 7> kZones{{
    {MatchBy::Name, "trap1", [](TrapLevel9& d, Object& z) { switchOn(d.trap1); removeZone(z); }},
    {MatchBy::Name, "trap2", [](TrapLevel9& d, Object& z) { switchOn(d.trap2); removeZone(z); }},
    {MatchBy::Name, "trap3", [](TrapLevel9& d, Object& z) { switchOn(d.trap3); removeZone(z); }},
    {MatchBy::Name, "trap5", [](TrapLevel9& d, Object& z) { switchOn(d.trap5); removeZone(z); }},
    {MatchBy::Name, "cointrap1", [](TrapLevel9& d, Object& z) { switchOn(d.enemy1); switchOn(d.enemy2); removeZone(z); }},
    {MatchBy::Name, "cointrap2", [](TrapLevel9& d, Object& z) { switchOn(d.stone1); removeZone(z); }},
    {MatchBy::Name, "cointrap3", [](TrapLevel9& d, Object& z) { switchOn(d.stone2); removeZone(z); }},
}};

}  // namespace

void TrapLevel9::onTriggerEnter(Object& other) { applyTrapRules<TrapLevel9>(kZones, *this, other); }

TT_REGISTER_COMPONENT(TrapLevel9);

}  // namespace tt
