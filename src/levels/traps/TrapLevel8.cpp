/*
 * Looks up the name of each object the director touches in a table of seventeen zones and runs the
 * matching effects on the director's Ref fields. Most rules switch objects on, while "5" and "6a"
 * switch one off, and "boxcoin" and "e6" only remove the zone. Removal is the last effect of every
 * rule, so a missing reference throws before it and leaves the zone in place.
 */
#include "levels/traps/TrapLevel8.hpp"

#include <array>

#include "levels/traps/TrapRules.hpp"

namespace tt {
namespace {

using Rule = TrapRule<TrapLevel8>;

// Zone names do not follow the field names: "trap61" springs trap81/trap811
// and the "e" zones spring trap881..trap886 in this table's order.
const std::array<Rule, 17> kZones{{
    {MatchBy::Name, "trap61", [](TrapLevel8& d, Object& z) { switchOn(d.trap81); switchOn(d.trap811); removeZone(z); }},
    {MatchBy::Name, "2", [](TrapLevel8& d, Object& z) { switchOn(d.trap82); removeZone(z); }},
    {MatchBy::Name, "3", [](TrapLevel8& d, Object& z) { switchOn(d.trap83); removeZone(z); }},
    {MatchBy::Name, "boxcoin", [](TrapLevel8&, Object& z) { removeZone(z); }},
    {MatchBy::Name, "box", [](TrapLevel8& d, Object& z) { switchOn(d.trap843); switchOn(d.trap84); removeZone(z); }},
    {MatchBy::Name, "4", [](TrapLevel8& d, Object& z) { switchOn(d.trap841); switchOn(d.trap842); removeZone(z); }},
    {MatchBy::Name, "5", [](TrapLevel8& d, Object& z) { switchOff(d.trap85); removeZone(z); }},
    {MatchBy::Name, "6", [](TrapLevel8& d, Object& z) { switchOn(d.trap86); removeZone(z); }},
    {MatchBy::Name, "6a", [](TrapLevel8& d, Object& z) { switchOff(d.trap861); removeZone(z); }},
    {MatchBy::Name, "7", [](TrapLevel8& d, Object& z) { switchOn(d.trap87); removeZone(z); }},
    {MatchBy::Name, "e2", [](TrapLevel8& d, Object& z) { switchOn(d.trap881); removeZone(z); }},
    {MatchBy::Name, "e4", [](TrapLevel8& d, Object& z) { switchOn(d.trap882); removeZone(z); }},
    {MatchBy::Name, "e7", [](TrapLevel8& d, Object& z) { switchOn(d.trap883); removeZone(z); }},
    {MatchBy::Name, "e6", [](TrapLevel8&, Object& z) { removeZone(z); }},
    {MatchBy::Name, "e1", [](TrapLevel8& d, Object& z) { switchOn(d.trap884); removeZone(z); }},
    {MatchBy::Name, "e3", [](TrapLevel8& d, Object& z) { switchOn(d.trap885); removeZone(z); }},
    {MatchBy::Name, "e5", [](TrapLevel8& d, Object& z) { switchOn(d.trap886); removeZone(z); }},
}};

}  // namespace

// The whole name is compared, so entering "6a" passes over rule "6", switches trap861 off and
// removes the zone; "box" and "boxcoin" are likewise kept apart. An object whose name is not in
// the table causes nothing.
void TrapLevel8::onTriggerEnter(Object& other) { applyTrapRules<TrapLevel8>(kZones, *this, other); }

TT_REGISTER_COMPONENT(TrapLevel8);

}  // namespace tt
