#include "levels/traps/TrapLevel10.hpp"

#include <array>

#include "levels/hazards/HazardParts.hpp"
#include "levels/traps/TrapRules.hpp"

namespace tt {
namespace {

using Rule = TrapRule<TrapLevel10>;

// Either of the two zones drops trap4. Entering the other while it falls runs
// again, but a repeated removal request never postpones the first, so trap4
// still goes 3 s after the first entry. Once trap4 is gone the first step
// finds no reference and the zone is left standing.
void dropTrap4(TrapLevel10& d, Object& zone) {
    required(d.trap4->body(), "trap4 body").setType(BodyType::Dynamic);
    removeZone(zone);
    removeAfter(*d.trap4, 3.0f);
}

const std::array<Rule, 13> kZones{{
    {MatchBy::Name, "trap1", [](TrapLevel10& d, Object& z) { switchOn(d.trap1); removeZone(z); }},
    {MatchBy::Name, "boxcoin1", [](TrapLevel10&, Object& z) { removeZone(z); }},
    {MatchBy::Name, "cointrap2", [](TrapLevel10& d, Object&) { switchOn(d.trap2); }},
    {MatchBy::Name, "trap2", [](TrapLevel10& d, Object& z) { switchOn(d.enemytrap2); switchOn(d.enemytrap22); removeZone(z); }},
    {MatchBy::Name, "e1", [](TrapLevel10& d, Object& z) { switchOn(d.e1); removeZone(z); }},
    {MatchBy::Name, "e3", [](TrapLevel10& d, Object& z) { switchOn(d.e2); removeZone(z); }},
    {MatchBy::Name, "e5", [](TrapLevel10& d, Object& z) { switchOn(d.e3); removeZone(z); }},
    {MatchBy::Name, "n1", [](TrapLevel10& d, Object& z) { switchOn(d.n1); removeZone(z); }},
    {MatchBy::Name, "secret", [](TrapLevel10& d, Object& z) { switchOn(d.trap3); switchOn(d.trap31); removeZone(z); }},
    {MatchBy::Name, "secret2", [](TrapLevel10&, Object& z) { removeZone(z); }},
    {MatchBy::Name, "secret3", dropTrap4},
    {MatchBy::Name, "secret4", dropTrap4},
    {MatchBy::Name, "coinhelp", [](TrapLevel10& d, Object&) { switchOn(d.help); }},
}};

}  // namespace

void TrapLevel10::onTriggerEnter(Object& other) { applyTrapRules<TrapLevel10>(kZones, *this, other); }

TT_REGISTER_COMPONENT(TrapLevel10);

}  // namespace tt
