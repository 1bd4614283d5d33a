#include "levels/traps/Part2Level1.hpp"

#include <array>

#include "levels/traps/TrapRules.hpp"

namespace tt {
namespace {

using Rule = TrapRule<Part2Level1>;

// Only stopped at a blast: the coin collector beside this script takes the life.
const std::array<Rule, 3> kEnter{{
    {MatchBy::Name, "trapBoom", [](Part2Level1& d, Object& mine) {
         freezeCharacter(d.object());
         setOffMine(mine);
     }},
    {MatchBy::Name, "go1", [](Part2Level1& d, Object&) { switchOn(d.go1); }},
    {MatchBy::Name, "go2", [](Part2Level1& d, Object&) { switchOn(d.go2); }},
}};

// The zones stay: what they show follows the character in and out each time.
const std::array<Rule, 2> kLeave{{
    {MatchBy::Name, "go1", [](Part2Level1& d, Object&) { switchOff(d.go1); }},
    {MatchBy::Name, "go2", [](Part2Level1& d, Object&) { switchOff(d.go2); }},
}};

// A bumped body is switched off, not removed, so it fires once per load.
const std::array<Rule, 2> kBodies{{
    {MatchBy::Name, "activetrap1", [](Part2Level1& d, Object& body) { body.setActive(false); switchOn(d.trapboom1); }},
    {MatchBy::Name, "activetrap2", [](Part2Level1& d, Object& body) { body.setActive(false); switchOn(d.trapboom2); }},
}};

}  // namespace

void Part2Level1::onTriggerEnter(Object& other) { applyTrapRules<Part2Level1>(kEnter, *this, other); }

void Part2Level1::onTriggerExit(Object& other) { applyTrapRules<Part2Level1>(kLeave, *this, other); }

void Part2Level1::onCollisionEnter(Object& other) { applyTrapRules<Part2Level1>(kBodies, *this, other); }

TT_REGISTER_COMPONENT(Part2Level1);

}  // namespace tt
