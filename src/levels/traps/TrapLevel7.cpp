/*
 * Turns each trigger contact into effects through one table: onTriggerEnter passes the other
 * object to applyTrapRules, which runs the rule whose text equals that object's name. Effects
 * switch on objects held in the director's Ref fields, then take the zone out.
 */
#include "levels/traps/TrapLevel7.hpp"

#include <array>

#include "levels/traps/TrapRules.hpp"

namespace tt {
namespace {

using Rule = TrapRule<TrapLevel7>;

// Zone names and field names are separate: zone "random1" switches on boom1, while the field
// random1 is switched on by zone "activerandom1". Zone "s1" springs nothing and is only removed.
const std::array<Rule, 10> kZones{{
    {MatchBy::Name, "1", [](TrapLevel7& d, Object& z) { switchOn(d.trap1); switchOn(d.help1); removeZone(z); }},
    {MatchBy::Name, "2", [](TrapLevel7& d, Object& z) { switchOn(d.trap2); removeZone(z); }},
    {MatchBy::Name, "3", [](TrapLevel7& d, Object& z) { switchOn(d.trap3); removeZone(z); }},
    {MatchBy::Name, "s1", [](TrapLevel7&, Object& z) { removeZone(z); }},
    {MatchBy::Name, "random1", [](TrapLevel7& d, Object& z) { switchOn(d.boom1); removeZone(z); }},
    {MatchBy::Name, "s3", [](TrapLevel7& d, Object& z) { switchOn(d.boom2); removeZone(z); }},
    {MatchBy::Name, "s7", [](TrapLevel7& d, Object& z) { switchOn(d.boom3); removeZone(z); }},
    {MatchBy::Name, "s9", [](TrapLevel7& d, Object& z) { switchOn(d.boom4); removeZone(z); }},
    {MatchBy::Name, "s5", [](TrapLevel7& d, Object& z) { switchOn(d.help3); switchOn(d.help2); removeZone(z); }},
    {MatchBy::Name, "activerandom1", [](TrapLevel7& d, Object& z) { switchOn(d.random1); removeZone(z); }},
}};

}  // namespace

void TrapLevel7::onTriggerEnter(Object& other) { applyTrapRules<TrapLevel7>(kZones, *this, other); }

TT_REGISTER_COMPONENT(TrapLevel7);

}  // namespace tt
