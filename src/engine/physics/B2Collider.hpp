// Collider on a Box2D fixture.
#pragma once

#include "engine/physics/PhysicsImpl.hpp"

namespace tt {

class B2Body;

class B2Collider final : public Collider {
public:
    B2Collider(Object& owner, B2Body& body, const ColliderDef& def);
    ~B2Collider() override;

    const ColliderDef& def() const override { return def_; }
    bool isTrigger() const override { return def_.trigger; }
    void setTrigger(bool on) override;
    bool touchesLayers(LayerMask layers) const override;
    void ignore(Collider& other, bool ignore = true) override;

    void onLayerChanged() override;

    b2Fixture* fixture() const { return fixture_; }
    // The body was destroyed first and took the fixture with it.
    void bodyGone();
    // On its body's host; a rider's only while the rider is switched on.
    void placeFixture();
    void dropFixture();
    // Rides on another object's body: meets only what its own body type meets.
    bool riding() const;
    bool ownBodyDynamic() const;

private:
    B2Body* body_;
    b2Fixture* fixture_ = nullptr;
    ColliderDef def_;
};

}  // namespace tt
