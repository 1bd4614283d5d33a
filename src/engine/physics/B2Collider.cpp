#include "engine/physics/B2Collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/B2Body.hpp"

namespace tt {
namespace {

// Box2D asserts on shapes without area.
float extent(float v) { return std::isfinite(v) ? std::max(std::fabs(v), 1e-3f) : 1e-3f; }

}  // namespace

B2Collider::B2Collider(Object& owner, B2Body& body, const ColliderDef& def)
    : Collider(owner), body_(&body), def_(def) {
    body.attach(this);
    placeFixture();
}

B2Collider::~B2Collider() {
    if (!body_) return;
    dropFixture();
    body_->detach(this);
    body_->applyHostMass();
    body_->world()->filter.forget(this);
}

bool B2Collider::riding() const { return body_ && body_->riding(); }

bool B2Collider::ownBodyDynamic() const { return body_ && body_->type() == BodyType::Dynamic; }

void B2Collider::bodyGone() {
    fixture_ = nullptr;
    body_ = nullptr;
}

void B2Collider::placeFixture() {
    if (fixture_) return;
    b2Body* b = body_->host();
    if (!b) return;
    const bool rider = body_->riding();
    if (rider && !body_->enabled()) return;
    // A rider's shapes sit where it rides in the carrier's axes.
    const b2Transform at = body_->rideTransform();
    const b2Vec2 centre = rider ? b2Mul(at, toB2(def_.offset)) : toB2(def_.offset);
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fd;
    if (def_.shape == ShapeType::Box) {
        box.SetAsBox(extent(def_.size.x) / 2, extent(def_.size.y) / 2, centre, rider ? at.q.GetAngle() : 0.0f);
        fd.shape = &box;
    } else {
        circle.m_radius = extent(def_.radius);
        circle.m_p = centre;
        fd.shape = &circle;
    }
    fd.friction = def_.friction;
    fd.restitution = def_.bounciness;
    fd.isSensor = def_.trigger;
    // Triggers carry no mass: a large zone must not move the centre of mass.
    // Nor do riders: they are along for the ride.
    fd.density = def_.trigger || rider ? 0.0f : 1.0f;
    fd.filter = body_->world()->filterFor(object().layer());
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = b->CreateFixture(&fd);
    if (rider) {
        // As a body of its own would: wake the sleepers it appears among, the
        // carrier included, and leave the carrier's mass alone.
        if (b->IsEnabled()) body_->world()->wakeAround(fixture_->GetAABB(0), nullptr);
        return;
    }
    body_->applyMass();
    if (b->IsEnabled()) {
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
        body_->world()->wakeAround(b);
    }
}

void B2Collider::dropFixture() {
    if (!fixture_) return;
    // Ends the fixture's contacts inside this call; trigger exits reach the queue.
    fixture_->GetBody()->DestroyFixture(fixture_);
    fixture_ = nullptr;
    // Box2D has just recomputed the host's mass from its fixtures.
    if (body_->riding()) body_->applyHostMass();
}

void B2Collider::setTrigger(bool on) {
    if (on == def_.trigger) return;
    def_.trigger = on;
    if (!body_ || !fixture_) return;
    if (!on && body_->riding()) {
        // A solid rider would load and push its carrier.
        body_->getOff();
        return;
    }
    // Box2D's SetSensor keeps a touching contact as it is, so a pair inside
    // would get an exit without an enter (or the reverse). A new fixture
    // ends the old contacts under the old kind and begins new ones under the new.
    dropFixture();
    placeFixture();
}

bool B2Collider::touchesLayers(LayerMask layers) const {
    if (!fixture_) return false;
    for (const b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        const b2Fixture* other;
        if (c->GetFixtureA() == fixture_) other = c->GetFixtureB();
        else if (c->GetFixtureB() == fixture_) other = c->GetFixtureA();
        else continue;
        const B2Collider* oc = colliderOf(other);
        if (oc && layers.contains(oc->object().layer())) return true;
    }
    return false;
}

void B2Collider::ignore(Collider& other, bool ignore) {
    auto* o = dynamic_cast<B2Collider*>(&other);
    if (!o || o == this || !body_ || !o->body_ || body_->world() != o->body_->world()) return;
    PairFilter& filter = body_->world()->filter;
    if (filter.ignored(this, o) == ignore) return;
    filter.set(this, o, ignore);
    // Refilter drops contacts the filter now refuses and looks for new pairs
    // at the next step; sleeping bodies would not notice either.
    for (B2Collider* c : {this, o}) {
        if (!c->fixture_) continue;
        c->fixture_->Refilter();
        c->fixture_->GetBody()->SetAwake(true);
    }
}

void B2Collider::onLayerChanged() {
    if (!fixture_) return;
    fixture_->SetFilterData(body_->world()->filterFor(object().layer()));  // refilters
    fixture_->GetBody()->SetAwake(true);
    body_->world()->wakeAround(fixture_->GetBody());
}

}  // namespace tt
