/*
 * Each frame, turns the body's vertical speed and PlayerManager's ground contact into a drawing
 * scale, and plays dust when that contact starts or ends at speed. update() compares the contact
 * with the previous frame's, sends take-offs and landings to puff(), then applies the pose from
 * lookFor(). puff() creates nothing: it reuses in turn the objects start() made.
 */
#include "player/JumpFeel.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Context.hpp"
#include "platform/Physics.hpp"
#include "platform/Presentation.hpp"
#include "platform/Time.hpp"
#include "platform/World.hpp"
#include "player/PlayerManager.hpp"
#include "scenery/DustPuff.hpp"

namespace tt {

Vec2 JumpFeel::lookFor(float verticalSpeed, bool grounded, float squash) {
    if (grounded) {
        const float s = std::clamp(squash, 0.0f, 1.0f);
        return {1 + kSquash * 0.8f * s, 1 - kSquash * s};
    }
    // The speed cap is 7: stretch grows with the share of it.
    const float s = std::clamp(std::abs(verticalSpeed) / 7.0f, 0.0f, 1.0f);
    return {1 - kStretch * 0.6f * s, 1 + kStretch * s};
}

void JumpFeel::start() {
    if (dust.empty()) return;
    for (auto& p : puffs_) p = Ref<Object>(ctx().world().instantiate(dust, object().position()));
}

void JumpFeel::update() {
    Object& self = object();
    Body* body = self.body();
    // Components stay with their object, and a later one comes after it.
    if (!player_) player_ = self.get<PlayerManager>();
    PlayerManager* player = player_;
    const float dt = ctx().time().deltaTime();
    if (!body || !player || !body->simulated()) {
        // Dead or frozen: drawn as it is.
        self.setScale({1, 1});
        return;
    }
    if (dt <= 0) return;  // paused: keep the pose
    const float vy = body->velocity().y;
    const bool grounded = player->grounded;
    // Kept as a maximum over the whole time in the air, because on the landing frame the ground
    // may already have stopped the body.
    if (!grounded) fallSpeed_ = std::max(fallSpeed_, -vy);

    const Vec3 p = self.position();
    if (wasGrounded_ && !grounded && vy > kLandingSpeed) puff(lastStand_, 1.3f);
    if (!wasGrounded_ && grounded) {
        if (fallSpeed_ > kLandingSpeed) {
            squash_ = 1;
            puff(p, 1.7f);
        }
        fallSpeed_ = 0;
    }
    wasGrounded_ = grounded;
    // A body still in contact but already rising faster than 3 is not standing, so the spot stays
    // where the jump began.
    if (grounded && vy <= kLandingSpeed) lastStand_ = p;

    // Runs on the landing frame too: with dt 0.014, squash_ drops from 1 to 0.9 before it is first
    // drawn.
    squash_ = std::max(0.0f, squash_ - dt / kSquashTime);
    self.setScale(lookFor(vy, grounded, squash_));
}

void JumpFeel::puff(Vec3 at, float width) {
    if (dust.empty()) return;
    Ref<Object>& ref = puffs_[nextPuff_];
    nextPuff_ = (nextPuff_ + 1) % kPuffs;
    if (!ref.valid()) return;
    Object& d = *ref;
    d.setPosition({at.x, at.y - kFeet, at.z});
    if (auto* c = d.get<DustPuff>()) c->play({width, width});
}

TT_REGISTER_COMPONENT(JumpFeel);

}  // namespace tt
