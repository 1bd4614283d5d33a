// The one death sequence of the character and its out-of-lives check, shared
// by every component on the character that can kill it.
#pragma once

namespace tt {

class Context;
class Object;

// Whether a death ends with the out-of-lives check. Most deaths run it; a few
// (stones, the "waterDie" area) skip it, so the scene restarts even at 0 lives.
enum class LivesCheck { Run, Skip };

// On the character's own object, in this order: rotation (0, 0, 0), body stops
// simulating, animation parameter "state" = 7, one life taken, then the check
// if asked. A missing body or animator stops the sequence at that step.
void runDeathSequence(Object& character, LivesCheck check);

// The sequence's first two steps alone: rotation (0, 0, 0), then the body
// stops simulating. A missing body stops it there.
void freezeCharacter(Object& character);

// Only the life part: "yourlife" minus 1 (no lower bound), then the check if
// asked. For deaths that keep the character moving (water).
void takeLifeAndCheck(Context& ctx, LivesCheck check);

// With 0 or fewer lives stored: "pause" = 0, load "LevelSelect", time scale 1.
// Returns whether it fired.
bool outOfLivesCheck(Context& ctx);

}  // namespace tt
