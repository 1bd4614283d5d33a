/*
 * Runs one-shot zones: the name of the entered zone selects a rule, which removes the zone and,
 * except for "s3", shows one or two objects. The script keeps no flags for this.
 */
#include "levels/traps/TrapLevel5.hpp"

#include <array>

#include "levels/traps/TrapRules.hpp"

namespace tt {
namespace {

using Rule = TrapRule<TrapLevel5>;

// Zone and field names do not always agree: "s2" shows `help1`, "trap151" shows `help2` and
// `help3`, and "trap35" shows `trap35a`.
const std::array<Rule, 8> kZones{{
    {MatchBy::Name, "trap15", [](TrapLevel5& d, Object& z) { switchOn(d.trap15); removeZone(z); }},
    {MatchBy::Name, "s3", [](TrapLevel5&, Object& z) { removeZone(z); }},
    {MatchBy::Name, "s2", [](TrapLevel5& d, Object& z) { switchOn(d.help1); removeZone(z); }},
    {MatchBy::Name, "trap25", [](TrapLevel5& d, Object& z) { switchOn(d.trap25); removeZone(z); }},
    {MatchBy::Name, "trap151", [](TrapLevel5& d, Object& z) { removeZone(z); switchOn(d.help2); switchOn(d.help3); }},
    {MatchBy::Name, "trap35", [](TrapLevel5& d, Object& z) { removeZone(z); switchOn(d.trap35a); }},
    {MatchBy::Name, "trap351", [](TrapLevel5& d, Object& z) { removeZone(z); switchOn(d.trap351a); }},
    {MatchBy::Name, "trap352", [](TrapLevel5& d, Object& z) { removeZone(z); switchOn(d.trap352a); }},
}};

}  // namespace

void TrapLevel5::onTriggerEnter(Object& other) { applyTrapRules<TrapLevel5>(kZones, *this, other); }

TT_REGISTER_COMPONENT(TrapLevel5);

}  // namespace tt
