/*
 * Sends trigger entries and collisions through separate rule tables, so a name counts only for its
 * own kind of contact. What has been sprung is recorded in the scene objects, not in the script.
 */
#include "levels/traps/TrapLevel3.hpp"

#include <array>

#include "levels/hazards/HazardParts.hpp"
#include "levels/traps/TrapRules.hpp"

namespace tt {
namespace {

using Rule = TrapRule<TrapLevel3>;

// The two "activetrap" zones stay, "boxcoin" is removed and "troll2" is only switched off.
const std::array<Rule, 4> kZones{{
    {MatchBy::Name, "activetrap1", [](TrapLevel3& d, Object&) { switchOn(d.trap1); switchOn(d.trap12); }},
    {MatchBy::Name, "activetrap2", [](TrapLevel3& d, Object&) { switchOn(d.trap2); }},
    {MatchBy::Name, "boxcoin", [](TrapLevel3&, Object& z) { removeZone(z); }},
    {MatchBy::Name, "troll2", [](TrapLevel3& d, Object& z) { switchZoneOff(z); switchOn(d.troll21); }},
}};

// The hit object needs a body; further hits leave its rotation free.
const std::array<Rule, 1> kBodies{{
    {MatchBy::Name, "troll1", [](TrapLevel3&, Object& body) { required(body.body(), "body").setFixedRotation(false); }},
}};

}  // namespace

void TrapLevel3::onTriggerEnter(Object& other) { applyTrapRules<TrapLevel3>(kZones, *this, other); }

void TrapLevel3::onCollisionEnter(Object& other) { applyTrapRules<TrapLevel3>(kBodies, *this, other); }

TT_REGISTER_COMPONENT(TrapLevel3);

}  // namespace tt
