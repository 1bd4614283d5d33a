/*
 * Maps zone names to the objects they reveal. Every rule removes the zone that was entered, so
 * each is sprung once.
 */
#include "levels/traps/TrapLevel4.hpp"

#include <array>

#include "levels/traps/TrapRules.hpp"

namespace tt {
namespace {

using Rule = TrapRule<TrapLevel4>;

// Despite its name, "activetrap34" shows only `trap3`; `trap4` waits for "activetrap4".
const std::array<Rule, 4> kZones{{
    {MatchBy::Name, "activetrap1", [](TrapLevel4& d, Object& z) { removeZone(z); switchOn(d.trap1); switchOn(d.trap12); }},
    {MatchBy::Name, "activetrap34", [](TrapLevel4& d, Object& z) { switchOn(d.trap3); removeZone(z); }},
    {MatchBy::Name, "activetrap4", [](TrapLevel4& d, Object& z) { switchOn(d.trap4); removeZone(z); }},
    {MatchBy::Name, "boxcoin", [](TrapLevel4&, Object& z) { removeZone(z); }},
}};

}  // namespace

void TrapLevel4::onTriggerEnter(Object& other) { applyTrapRules<TrapLevel4>(kZones, *this, other); }

TT_REGISTER_COMPONENT(TrapLevel4);

}  // namespace tt
