// Body on a Box2D body.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/physics/PhysicsImpl.hpp"

namespace tt {

class B2Body final : public Body {
public:
    B2Body(Object& owner, PhysicsWorld::Impl& world, const BodyDef& def);
    ~B2Body() override;

    Vec2 velocity() const override;
    void setVelocity(Vec2 v) override;
    float angularVelocity() const override;
    void setAngularVelocity(float degreesPerSecond) override;
    void addForce(Vec2 force) override;
    void addImpulse(Vec2 impulse) override;
    BodyType type() const override { return type_; }
    void setType(BodyType type) override;
    bool simulated() const override { return simulated_; }
    void setSimulated(bool on) override;
    bool fixedRotation() const override { return fixedRotation_; }
    void setFixedRotation(bool on) override;
    float mass() const override { return mass_; }
    void setMass(float kg) override;
    float gravityScale() const override { return gravityScale_; }
    void setGravityScale(float scale) override;

    void onTransformChanged() override;
    void onActiveChanged(bool activeInHierarchy) override;

    // Physics side. b2() is nullptr once the world is gone.
    b2Body* b2() const { return body_; }
    PhysicsWorld::Impl* world() const { return world_; }
    void attach(B2Collider* c) { colliders_.push_back(c); }
    void detach(B2Collider* c);
    // Box2D recomputes mass from the fixtures on every change; put the designer mass back.
    void applyMass();
    void worldGone();

    size_t movingIndex = static_cast<size_t>(-1);
    bool awakeAtLastSync = false;
    // Asleep at the last sync, and where its fixtures were in the broad phase
    // then. A sleeping body does not move (a teleport wakes it), so the box
    // holds until it wakes.
    bool asleepAtLastSync = false;
    b2AABB sleepBox{};

private:
    void setEnabled(bool on);

    PhysicsWorld::Impl* world_;
    b2Body* body_ = nullptr;
    std::vector<B2Collider*> colliders_;
    BodyType type_;
    bool simulated_;
    bool fixedRotation_;
    float mass_;
    float gravityScale_;
};

}  // namespace tt
