/*
 * Ties the level's zones and solid bumpers to the objects they show, hide or remove, using one
 * rule table for trigger entries and one for collisions. Separately it keeps one of two language
 * variants visible: start chooses it, and showLanguage chooses again from the same stored value.
 */
#include "levels/traps/TrapLevel1.hpp"

#include <array>

#include "levels/traps/TrapRules.hpp"
#include "platform/Store.hpp"
#include "player/DeathSequence.hpp"
#include "state/Keys.hpp"

namespace tt {
namespace {

using Rule = TrapRule<TrapLevel1>;

// None of these rules removes its zone, so a later entry runs the rule again; for the switches
// that repeats a state already set.
const std::array<Rule, 3> kZones{{
    {MatchBy::Name, "activetrap3", [](TrapLevel1& d, Object&) { switchOff(d.trap333); }},
    {MatchBy::Name, "block", [](TrapLevel1& d, Object&) { switchOff(d.trapblock); switchOn(d.block); }},
    {MatchBy::Name, "trapBoom", [](TrapLevel1& d, Object&) { runDeathSequence(d.object(), LivesCheck::Run); }},
}};

// Solid triggers: the character bumps into them, the traps appear at once and
// the bumper goes a moment later.
const std::array<Rule, 3> kBodies{{
    {MatchBy::Tag, "a", [](TrapLevel1&, Object& body) { body.setActive(false); }},
    {MatchBy::Name, "activewood", [](TrapLevel1& d, Object& body) {
         removeAfter(body, 0.2f);
         switchOn(d.wood);
         switchOn(d.wood2);
     }},
    {MatchBy::Name, "activetrap2", [](TrapLevel1& d, Object& body) {
         switchOn(d.trap2);
         removeAfter(body, 0.1f);
     }},
}};

}  // namespace

// Any stored language other than Korean shows `ukTrap`. Both variants must be set at this point.
void TrapLevel1::start() {
    an = object().animator();
    const bool korean = ctx().store().getInt(keys::language) == keys::korean;
    kTrap->setActive(korean);
    ukTrap->setActive(!korean);
}

void TrapLevel1::showLanguage() {
    // The hint may have been sent away by then.
    const bool korean = ctx().store().getInt(keys::language) == keys::korean;
    // Each variant is tested on its own, so losing one still lets the other switch.
    if (Object* k = kTrap.get()) k->setActive(korean);
    if (Object* e = ukTrap.get()) e->setActive(!korean);
}

void TrapLevel1::onTriggerEnter(Object& other) { applyTrapRules<TrapLevel1>(kZones, *this, other); }

void TrapLevel1::onCollisionEnter(Object& other) { applyTrapRules<TrapLevel1>(kBodies, *this, other); }

TT_REGISTER_COMPONENT(TrapLevel1);

}  // namespace tt
