// Shared steps of the hazard components: finding a collider by shape, and the
// stomp marker that a stompable hazard carries above itself.
#pragma once

#include <string_view>

#include "platform/Assets.hpp"
#include "platform/Object.hpp"
#include "platform/Physics.hpp"
#include "platform/Ref.hpp"
#include "player/Required.hpp"

namespace tt {

// The object's first collider of that shape; a missing one stops the caller's
// handler like an unset designer reference.
Collider& colliderOfShape(Object& object, ShapeType shape);

// Where a hazard keeps its stomp marker: just above its own origin.
inline constexpr Vec3 kMarkerOffset{0, 0.5f, 0};

// A fresh marker copied from the template, already at its place above the
// hazard so that it never sits anywhere else, even for one physics step.
Ref<Object> makeStompMarker(Object& hazard, const Template& markerTemplate);

// Whether the character has landed on the marker: it then turned solid.
bool markerStomped(Object& marker);

// One physics step of a stompable hazard: the live marker follows the hazard;
// once stomped it is removed, `live` turns false and the hazard's "state"
// becomes 1 (its stomped animation).
void followStompMarker(Object& hazard, Ref<Object>& marker, bool& live);

// Travel of the hopping hazards at the start of a collision. An obstacle arms
// a turn (`turn` = 1) that happens only at the next ground contact, so a hop
// against a wall still lands before the hazard reverses. Returns whether the
// other body is ground, where the caller pushes again.
bool hopContact(std::string_view otherTag, float& speed, float& turn);

// A hopping hazard entering a "wall" area: the turn is armed as at an obstacle
// body, and the hazard stops on the spot.
void stopAtWall(Object& hazard, std::string_view otherTag, float& turn);

}  // namespace tt
