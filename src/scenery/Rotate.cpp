/*
 * Turns by frame count, not time: 60 frames give 48 degrees.
 */
#include "scenery/Rotate.hpp"

namespace tt {

void Rotate::update() { object().rotate({0, kDegreesPerFrame, 0}); }

TT_REGISTER_COMPONENT(Rotate);

}  // namespace tt
