/*
 * Turns the character's contacts into scene changes through three rule tables, one for each kind
 * of contact. Each handler passes its table, this script and the other object to applyTrapRules,
 * and the matching rule does the work. The script itself stores no progress: that shows only in
 * which objects are on.
 */
#include "levels/traps/Part2Level2.hpp"

#include <array>

#include "levels/traps/TrapRules.hpp"

namespace tt {
namespace {

using Rule = TrapRule<Part2Level2>;

// Only stopped at a blast: the coin collector beside this script takes the life.
const std::array<Rule, 2> kEnter{{
    {MatchBy::Name, "trapBoom", [](Part2Level2& d, Object& mine) {
         freezeCharacter(d.object());
         setOffMine(mine);
     }},
    {MatchBy::Name, "go1", [](Part2Level2& d, Object&) { switchOn(d.go1); }},
}};

const std::array<Rule, 1> kLeave{{
    {MatchBy::Name, "go1", [](Part2Level2& d, Object&) { switchOff(d.go1); }},
}};

const std::array<Rule, 1> kBodies{{
    {MatchBy::Name, "box1", [](Part2Level2& d, Object& body) {
         // With the crate off it cannot be bumped again, so the swap runs once.
         body.setActive(false);
         switchOn(d.wood1);
         switchOff(d.wood2);
     }},
}};

}  // namespace

void Part2Level2::onTriggerEnter(Object& other) { applyTrapRules<Part2Level2>(kEnter, *this, other); }

void Part2Level2::onTriggerExit(Object& other) { applyTrapRules<Part2Level2>(kLeave, *this, other); }

void Part2Level2::onCollisionEnter(Object& other) { applyTrapRules<Part2Level2>(kBodies, *this, other); }

TT_REGISTER_COMPONENT(Part2Level2);

}  // namespace tt
