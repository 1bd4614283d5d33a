#include "player/fixjump.hpp"

#include <cmath>

namespace tt {
namespace {

constexpr int kTurnedLayer = 8;

}  // namespace

float fixjump::quaternionZ(Vec3 e) {
    // Turns about z, then x, then y; for a turn about z alone this is
    // sin(z / 2), negative for a clockwise turn of less than a full circle.
    const float hx = e.x * kDegToRad / 2, hy = e.y * kDegToRad / 2, hz = e.z * kDegToRad / 2;
    const float cx = std::cos(hx), sx = std::sin(hx);
    const float cy = std::cos(hy), sy = std::sin(hy);
    const float cz = std::cos(hz), sz = std::sin(hz);
    return cx * cy * sz - sx * sy * cz;
}

void fixjump::update() {
    if (quaternionZ(object().rotation()) < 0) object().setLayer(kTurnedLayer);
}

TT_REGISTER_COMPONENT(fixjump);

}  // namespace tt
