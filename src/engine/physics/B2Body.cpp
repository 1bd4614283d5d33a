#include "engine/physics/B2Body.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/B2Collider.hpp"

namespace tt {
namespace {

b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

// Box2D turns a zero mass into 1 kg; keep designer typos from doing that silently.
float validMass(float kg) { return std::isfinite(kg) && kg > 1e-4f ? kg : 1e-4f; }

}  // namespace

B2Body::B2Body(Object& owner, PhysicsWorld::Impl& world, const BodyDef& def)
    : Body(owner), world_(&world), type_(def.type), simulated_(def.simulated),
      fixedRotation_(def.fixedRotation), mass_(validMass(def.mass)), gravityScale_(def.gravityScale) {
    b2BodyDef bd;
    bd.type = toB2(def.type);
    Vec3 p = owner.position();
    bd.position = {p.x, p.y};
    bd.angle = owner.rotation().z * kDegToRad;
    bd.linearVelocity = tt::toB2(def.velocity);
    bd.linearDamping = def.linearDamping;
    bd.angularDamping = def.angularDamping;
    bd.allowSleep = def.canSleep;
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.bullet;
    bd.enabled = def.simulated && owner.activeInHierarchy();
    bd.gravityScale = def.gravityScale;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.world.CreateBody(&bd);
    applyMass();
    if (type_ != BodyType::Static) world.track(this);
}

B2Body::~B2Body() {
    if (!body_) return;
    // Colliders normally go first; any left lose their fixture with the body.
    for (B2Collider* c : colliders_) c->bodyGone();
    colliders_.clear();
    world_->untrack(this);
    // Ends this body's contacts, which reports trigger exits to the queue.
    world_->world.DestroyBody(body_);
}

void B2Body::detach(B2Collider* c) { colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end()); }

void B2Body::worldGone() {
    for (B2Collider* c : colliders_) c->bodyGone();
    colliders_.clear();
    body_ = nullptr;
    world_ = nullptr;
}

void B2Body::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Solid fixtures have density 1, so this scales their shares to the designer mass
    // and keeps the centre and the spread of inertia the shapes give.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float k = mass_ / md.mass;
    md.mass = mass_;
    md.I *= k;
    body_->SetMassData(&md);
}

Vec2 B2Body::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : Vec2{}; }

void B2Body::setVelocity(Vec2 v) {
    if (body_) body_->SetLinearVelocity(tt::toB2(v));
}

float B2Body::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f; }

void B2Body::setAngularVelocity(float degreesPerSecond) {
    // Box2D would still integrate a spin on a body that must not turn.
    if (body_ && !fixedRotation_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void B2Body::addForce(Vec2 force) {
    if (body_) body_->ApplyForceToCenter(tt::toB2(force), true);
}

void B2Body::addImpulse(Vec2 impulse) {
    if (body_) body_->ApplyLinearImpulseToCenter(tt::toB2(impulse), true);
}

void B2Body::setType(BodyType type) {
    if (type == type_) return;
    bool wasStatic = type_ == BodyType::Static;
    type_ = type;
    if (!body_) return;
    body_->SetType(toB2(type));
    applyMass();
    if (wasStatic) world_->track(this);
    else if (type == BodyType::Static) world_->untrack(this);
    world_->wakeAround(body_);
}

void B2Body::setSimulated(bool on) {
    simulated_ = on;
    setEnabled(on && object().activeInHierarchy());
}

void B2Body::onActiveChanged(bool activeInHierarchy) { setEnabled(activeInHierarchy && simulated_); }

void B2Body::setEnabled(bool on) {
    if (!body_ || body_->IsEnabled() == on) return;
    // Switching off ends its contacts inside this call; the queue gets the trigger exits.
    body_->SetEnabled(on);
    if (on) {
        if (type_ == BodyType::Dynamic) body_->SetAwake(true);
        world_->wakeAround(body_);
    }
}

void B2Body::setFixedRotation(bool on) {
    fixedRotation_ = on;
    if (!body_) return;
    body_->SetFixedRotation(on);
    applyMass();
}

void B2Body::setMass(float kg) {
    mass_ = validMass(kg);
    applyMass();
}

void B2Body::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    body_->SetAwake(true);
}

void B2Body::onTransformChanged() {
    if (!body_) return;
    Vec3 p = object().position();
    body_->SetTransform({p.x, p.y}, object().rotation().z * kDegToRad);
    if (!body_->IsEnabled()) return;
    // A teleported body must not hang asleep where it was put.
    if (type_ == BodyType::Dynamic) body_->SetAwake(true);
    world_->wakeAround(body_);
}

}  // namespace tt
