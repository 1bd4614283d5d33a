/*
 * Two rule tables drive this director: trigger contacts go through kZones, matched by object name,
 * and collisions through kBodies, matched by tag. Both handlers hand the director itself to
 * applyTrapRules, so an effect reaches the objects to switch through its Ref fields.
 */
#include "levels/traps/TrapLevel6.hpp"

#include <array>

#include "levels/hazards/HazardParts.hpp"
#include "levels/traps/TrapRules.hpp"

namespace tt {
namespace {

using Rule = TrapRule<TrapLevel6>;

// A loose plank falls away under the character's hit and is cleared once
// it is long out of sight.
const std::array<Rule, 1> kBodies{{
    {MatchBy::Tag, "trap1", [](TrapLevel6&, Object& body) {
         required(body.body(), "body").setType(BodyType::Dynamic);
         removeAfter(body, 5.0f);
     }},
}};

// Names must match exactly, so "CoinTroll2" does not also spring "CoinTroll". "Traphidden" and
// "CoinTroll" keep their zones, so their effects run again on each entry, while the last two rules
// remove theirs.
const std::array<Rule, 4> kZones{{
    {MatchBy::Name, "Traphidden", [](TrapLevel6& d, Object&) { switchOff(d.trapHidden); switchOn(d.trapshow); }},
    {MatchBy::Name, "CoinTroll", [](TrapLevel6& d, Object&) {
         switchOn(d.enemy1);
         switchOn(d.enemy2);
         switchOn(d.enemy3);
         switchOn(d.enemy4);
         switchOn(d.enemy5);
         switchOn(d.enemy6);
     }},
    {MatchBy::Name, "CoinTroll2", [](TrapLevel6& d, Object& z) {
         switchOn(d.stone1);
         switchOn(d.stone2);
         switchOn(d.stone3);
         removeZone(z);
     }},
    {MatchBy::Name, "trapboom1", [](TrapLevel6& d, Object& z) { switchOn(d.trapboom123); removeZone(z); }},
}};

}  // namespace

void TrapLevel6::onTriggerEnter(Object& other) { applyTrapRules<TrapLevel6>(kZones, *this, other); }

void TrapLevel6::onCollisionEnter(Object& other) { applyTrapRules<TrapLevel6>(kBodies, *this, other); }

TT_REGISTER_COMPONENT(TrapLevel6);

}  // namespace tt
