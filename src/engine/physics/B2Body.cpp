#include "engine/physics/B2Body.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/EngineAccess.hpp"
#include "engine/physics/B2Collider.hpp"
#include "platform/Time.hpp"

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
      fixedRotation_(def.fixedRotation), mass_(validMass(def.mass)), gravityScale_(def.gravityScale),
      enabled_(def.simulated && owner.activeInHierarchy()) {
    ride_.SetIdentity();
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
    if (carrier_) leaveCarrier();
    // Colliders normally go first; any left lose their fixture with the body.
    for (B2Collider* c : colliders_) c->bodyGone();
    colliders_.clear();
    for (B2Body* r : std::exchange(riders_, {})) r->carrierGone();
    world_->untrack(this);
    // Ends this body's contacts, which reports trigger exits to the queue.
    world_->world.DestroyBody(body_);
}

void B2Body::detach(B2Collider* c) { colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end()); }

void B2Body::worldGone() {
    for (B2Collider* c : colliders_) c->bodyGone();
    colliders_.clear();
    riders_.clear();
    carrier_ = nullptr;
    body_ = nullptr;
    world_ = nullptr;
}

void B2Body::carrierGone() {
    leaveCarrier();
    orphaned_ = true;
}

void B2Body::leaveCarrier() {
    // Its fixtures sit on the carrier and go with the ride: before a going
    // carrier's own, so the rider's contacts end as its own.
    for (B2Collider* c : colliders_) c->dropFixture();
    auto& rs = carrier_->riders_;
    rs.erase(std::remove(rs.begin(), rs.end(), this), rs.end());
    --world_->filter.riders;
    carrier_ = nullptr;
}

void B2Body::applyHostMass() {
    if (carrier_) carrier_->applyMass();
    else applyMass();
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

Vec2 B2Body::velocity() const {
    const b2Body* b = carrier_ ? carrier_->body_ : body_;
    return b && !orphaned_ ? fromB2(b->GetLinearVelocity()) : Vec2{};
}

// A rider has no motion of its own: pushes on it reach nothing.
void B2Body::setVelocity(Vec2 v) {
    if (body_ && !carrier_) body_->SetLinearVelocity(tt::toB2(v));
}

float B2Body::angularVelocity() const {
    if (carrier_) return carrier_->angularVelocity();
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void B2Body::setAngularVelocity(float degreesPerSecond) {
    // Box2D would still integrate a spin on a body that must not turn.
    if (body_ && !carrier_ && !fixedRotation_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void B2Body::addForce(Vec2 force) {
    if (body_ && !carrier_) body_->ApplyForceToCenter(tt::toB2(force), true);
}

void B2Body::addImpulse(Vec2 impulse) {
    if (body_ && !carrier_) body_->ApplyLinearImpulseToCenter(tt::toB2(impulse), true);
}

void B2Body::setType(BodyType type) {
    if (type == type_) return;
    bool wasStatic = type_ == BodyType::Static;
    type_ = type;
    if (!body_) return;
    if (carrier_ || orphaned_) {
        // Only what the rider meets changes.
        for (B2Collider* c : colliders_)
            if (c->fixture()) c->fixture()->Refilter();
        return;
    }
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
    if (carrier_ || orphaned_) {
        if (on == enabled_) return;
        enabled_ = on;
        // Fixtures on the carrier come and go with the rider; its own body stays off.
        for (B2Collider* c : colliders_) on ? c->placeFixture() : c->dropFixture();
        return;
    }
    enabled_ = on;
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
    if (!body_ || orphaned_) return;
    if (carrier_) {
        refitRider();
        return;
    }
    Vec3 p = object().position();
    body_->SetTransform({p.x, p.y}, object().rotation().z * kDegToRad);
    placeRiders();
    if (!body_->IsEnabled()) return;
    // A teleported body must not hang asleep where it was put.
    if (type_ == BodyType::Dynamic) body_->SetAwake(true);
    world_->wakeAround(body_);
}

void B2Body::glideTo(Vec2 position) {
    if (!body_ || carrier_ || orphaned_) return;
    if (type_ != BodyType::Kinematic || !body_->IsEnabled()) {
        const Vec3 p = object().position();
        object().setPosition({position.x, position.y, p.z});
        return;
    }
    const b2Vec2 now = body_->GetPosition();
    glideEnd = tt::toB2(position);
    gliding = true;
    body_->SetLinearVelocity((1.0f / Time::kFixedStep) * (glideEnd - now));
}

void B2Body::rideOn(Body& carrier, Vec2 offset) {
    auto* c = dynamic_cast<B2Body*>(&carrier);
    if (!c || c == this || !body_ || c->world_ != world_ || !c->body_)
        throw std::logic_error("'" + object().name() + "' can only ride on another body of its physics world");
    if (carrier_ || orphaned_ || !riders_.empty() || c->carrier_ || c->orphaned_)
        throw std::logic_error("'" + object().name() + "' rides once, on a body that neither rides nor carries it");
    // Its own body leaves the world; contacts it had end now, reported as usual.
    for (B2Collider* col : colliders_) col->dropFixture();
    world_->untrack(this);
    body_->SetEnabled(false);
    carrier_ = c;
    c->riders_.push_back(this);
    ++world_->filter.riders;
    ride_.Set(tt::toB2(offset), 0.0f);
    enabled_ = simulated_ && object().activeInHierarchy();
    if (enabled_)
        for (B2Collider* col : colliders_) col->placeFixture();
    c->placeRiders();
}

void B2Body::getOff() {
    if (!carrier_) return;
    leaveCarrier();
    const Vec3 p = object().position();
    body_->SetTransform({p.x, p.y}, object().rotation().z * kDegToRad);
    body_->SetEnabled(enabled_);
    if (type_ != BodyType::Static) world_->track(this);
    for (B2Collider* c : colliders_) c->placeFixture();
}

void B2Body::placeEachRider() {
    const b2Transform& xf = body_->GetTransform();
    const float angle = body_->GetAngle();
    for (B2Body* r : riders_) {
        const b2Vec2 p = b2Mul(xf, r->ride_.p);
        EngineAccess::setPoseFromPhysics(r->object(), fromB2(p), (angle + r->ride_.q.GetAngle()) * kRadToDeg);
    }
}

void B2Body::refitRider() {
    // Moved by hand: the rider takes its new place on the carrier. Its pose
    // as the carrier last put it is not a move.
    const Vec3 p = object().position();
    const b2Vec2 rel = b2MulT(carrier_->body_->GetTransform(), b2Vec2(p.x, p.y));
    const float angle = object().rotation().z * kDegToRad - carrier_->body_->GetAngle();
    constexpr float kSame = 1e-5f;
    if (std::fabs(rel.x - ride_.p.x) < kSame && std::fabs(rel.y - ride_.p.y) < kSame &&
        std::fabs(angle - ride_.q.GetAngle()) < kSame)
        return;
    ride_.Set(rel, angle);
    for (B2Collider* c : colliders_) {
        if (!c->fixture()) continue;
        c->dropFixture();
        c->placeFixture();
    }
}

}  // namespace tt
