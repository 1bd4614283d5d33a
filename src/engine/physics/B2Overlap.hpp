// Box2D's sensor overlap test, answered early where the answer is certain.
#pragma once

#include <box2d/box2d.h>

#include <optional>

namespace tt {

// Whether two shapes (with their skins) overlap, when they are clearly
// apart or clearly overlapping; nothing when they are about to touch.
std::optional<bool> clearOverlap(const b2Shape& a, int32 indexA, const b2Shape& b, int32 indexB,
                                 const b2Transform& xfA, const b2Transform& xfB);

// The library's own test, which the early answers must always agree with.
bool libraryOverlap(const b2Shape& a, int32 indexA, const b2Shape& b, int32 indexB, const b2Transform& xfA,
                    const b2Transform& xfB);

}  // namespace tt
