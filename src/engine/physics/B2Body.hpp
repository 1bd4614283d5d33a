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
    void glideTo(Vec2 position) override;
    void rideOn(Body& carrier, Vec2 offset) override;

    void onTransformChanged() override;
    void onActiveChanged(bool activeInHierarchy) override;

    // Physics side. b2() is nullptr once the world is gone.
    b2Body* b2() const { return body_; }
    // The body that holds this body's fixtures: the carrier's while riding,
    // none once the carrier is gone.
    b2Body* host() const { return carrier_ ? carrier_->body_ : orphaned_ ? nullptr : body_; }
    bool riding() const { return carrier_ != nullptr; }
    // Where a rider's colliders sit in the carrier's axes.
    b2Transform rideTransform() const { return ride_; }
    // Whether this body's colliders are in the world now.
    bool enabled() const { return enabled_; }
    PhysicsWorld::Impl* world() const { return world_; }
    void attach(B2Collider* c) { colliders_.push_back(c); }
    void detach(B2Collider* c);
    // Box2D recomputes mass from the fixtures on every change; put the designer mass back.
    void applyMass();
    // The same for the body that holds the fixtures.
    void applyHostMass();
    void worldGone();
    // Puts the riders' objects where the carrier's pose puts them.
    void placeRiders() {
        if (!riders_.empty()) placeEachRider();
    }
    // Stops riding: its own body takes over at the pose the carrier gave it.
    void getOff();

    size_t movingIndex = static_cast<size_t>(-1);
    bool awakeAtLastSync = false;
    // Asleep at the last sync, and where its fixtures were in the broad phase
    // then. A sleeping body does not move (a teleport wakes it), so the box
    // holds until it wakes.
    bool asleepAtLastSync = false;
    b2AABB sleepBox{};
    // A glide asked for before the last step, where it was to end.
    bool gliding = false;
    b2Vec2 glideEnd{};

private:
    void setEnabled(bool on);
    void carrierGone();
    void placeEachRider();
    void leaveCarrier();
    void refitRider();

    PhysicsWorld::Impl* world_;
    b2Body* body_ = nullptr;
    std::vector<B2Collider*> colliders_;
    B2Body* carrier_ = nullptr;
    bool orphaned_ = false;
    std::vector<B2Body*> riders_;
    b2Transform ride_;
    BodyType type_;
    bool simulated_;
    bool fixedRotation_;
    float mass_;
    float gravityScale_;
    // Simulated and active. A rider needs it: its own b2Body stays switched off.
    bool enabled_;
};

}  // namespace tt
