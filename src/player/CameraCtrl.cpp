/*
 * Each physics step pulls the object toward the followed one, after clamping the goal on x and y
 * to the limits switched on. The smoothing reads and rewrites vt, so speed carries over from step
 * to step. Clamping the goal rather than the result lets the camera ease into a limit.
 */
#include "player/CameraCtrl.hpp"

#include <algorithm>

#include "platform/Time.hpp"

namespace tt {
namespace {

float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

void CameraCtrl::describe(Fields<CameraCtrl>& f) {
    f.field("player", &CameraCtrl::player)
        .field("smoothTime", &CameraCtrl::smoothTime)
        .field("YMax", &CameraCtrl::YMax)
        .field("YMaxValue", &CameraCtrl::YMaxValue)
        .field("YMin", &CameraCtrl::YMin)
        .field("YMinValue", &CameraCtrl::YMinValue)
        .field("XMax", &CameraCtrl::XMax)
        .field("XMaxValue", &CameraCtrl::XMaxValue)
        .field("XMin", &CameraCtrl::XMin)
        .field("XMinValue", &CameraCtrl::XMinValue);
}

float CameraCtrl::limit(float value, bool useMin, float minValue, bool useMax, float maxValue) {
    if (useMin && value < minValue) return minValue;
    if (useMax && value > maxValue) return maxValue;
    return value;
}

Vec3 CameraCtrl::smoothStep(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when smoothTime is 0 or negative.
    const float s = std::max(smoothTime, 0.0001f);
    const float omega = 2 / s;
    const float x = omega * dt;
    // Approximates exp(-x), the decay over dt. With smoothTime 0.15 and dt 1/60, x is about 0.222
    // and k about 0.80; from rest, the first step closes about 2% of the gap.
    const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 d = current - target;
    const Vec3 m = (velocity + d * omega) * dt;
    velocity = (velocity - m * omega) * k;
    Vec3 next = target + (d + m) * k;
    // Stopping at the target keeps the camera from swinging past a character
    // that stands still.
    if (dot(target - current, next - target) > 0) {
        next = target;
        velocity = {0, 0, 0};
    }
    return next;
}

void CameraCtrl::fixedUpdate() {
    const Vec3 followed = player->position();
    const Vec3 here = object().position();
    // Taking z from the camera itself leaves its depth unchanged.
    const Vec3 target{limit(followed.x, XMin, XMinValue, XMax, XMaxValue),
                      limit(followed.y, YMin, YMinValue, YMax, YMaxValue), here.z};
    object().setPosition(smoothStep(here, target, vt, smoothTime, ctx().time().fixedDeltaTime()));
}

TT_REGISTER_COMPONENT(CameraCtrl);

}  // namespace tt
