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
    createFixture();
}

B2Collider::~B2Collider() {
    if (!body_) return;
    destroyFixture();
    body_->detach(this);
    body_->applyMass();
    body_->world()->filter.forget(this);
}

void B2Collider::bodyGone() {
    fixture_ = nullptr;
    body_ = nullptr;
}

void B2Collider::createFixture() {
    b2Body* b = body_->b2();
    if (!b) return;
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fd;
    if (def_.shape == ShapeType::Box) {
        box.SetAsBox(extent(def_.size.x) / 2, extent(def_.size.y) / 2, toB2(def_.offset), 0.0f);
        fd.shape = &box;
    } else {
        circle.m_radius = extent(def_.radius);
        circle.m_p = toB2(def_.offset);
        fd.shape = &circle;
    }
    fd.friction = def_.friction;
    fd.restitution = def_.bounciness;
    fd.isSensor = def_.trigger;
    // Triggers carry no mass: a large zone must not move the centre of mass.
    fd.density = def_.trigger ? 0.0f : 1.0f;
    fd.filter = body_->world()->filterFor(object().layer());
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = b->CreateFixture(&fd);
    body_->applyMass();
    if (b->IsEnabled()) {
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
        body_->world()->wakeAround(b);
    }
}

void B2Collider::destroyFixture() {
    if (!fixture_) return;
    // Ends the fixture's contacts inside this call; trigger exits reach the queue.
    body_->b2()->DestroyFixture(fixture_);
    fixture_ = nullptr;
}

void B2Collider::setTrigger(bool on) {
    if (on == def_.trigger) return;
    def_.trigger = on;
    if (!body_ || !fixture_) return;
    // Box2D's SetSensor keeps a touching contact as it is, so a pair inside
    // would get an exit without an enter (or the reverse). A new fixture
    // ends the old contacts under the old kind and begins new ones under the new.
    destroyFixture();
    createFixture();
}

bool B2Collider::touchesLayers(LayerMask layers) const {
    if (!fixture_) return false;
    for (const b2ContactEdge* e = body_->b2()->GetContactList(); e; e = e->next) {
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
