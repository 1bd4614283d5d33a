// 2D rigid bodies and colliders as the game components see them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Part.hpp"

namespace tt {

enum class BodyType { Static, Kinematic, Dynamic };

// A set of layers (0..31) as a bit mask.
struct LayerMask {
    uint32_t bits = 0;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};

// Designer values of a body, as read from a scene.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    bool simulated = true;
    bool fixedRotation = false;
    float mass = 1.0f;          // kilograms; the density is derived from the colliders' area
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool bullet = false;        // continuous collision against other moving bodies
    bool canSleep = true;
    Vec2 velocity;
};

enum class ShapeType { Box, Circle };

struct ColliderDef {
    ShapeType shape = ShapeType::Box;
    Vec2 size{1, 1};            // box width and height
    float radius = 0.5f;        // circle
    Vec2 offset;                // from the object's origin, in its local axes
    bool trigger = false;
    float friction = 0.4f;
    float bounciness = 0.0f;
};

class Body : public Part {
public:
    using Part::Part;

    virtual Vec2 velocity() const = 0;
    virtual void setVelocity(Vec2 v) = 0;
    // Degrees per second, counter-clockwise positive.
    virtual float angularVelocity() const = 0;
    virtual void setAngularVelocity(float degreesPerSecond) = 0;

    // A force applied for the coming physics step.
    virtual void addForce(Vec2 force) = 0;
    virtual void addImpulse(Vec2 impulse) = 0;

    virtual BodyType type() const = 0;
    virtual void setType(BodyType type) = 0;
    // A body that does not simulate neither moves nor collides.
    virtual bool simulated() const = 0;
    virtual void setSimulated(bool on) = 0;
    virtual bool fixedRotation() const = 0;
    virtual void setFixedRotation(bool on) = 0;
    virtual float mass() const = 0;
    virtual void setMass(float kg) = 0;
    virtual float gravityScale() const = 0;
    virtual void setGravityScale(float scale) = 0;

    // Moves a kinematic body to `position` during the coming physics step, by
    // velocity, and stops it there: the step carries it without re-seating it
    // in the collision tree or waking what is around it. A body of another
    // type is simply put there.
    virtual void glideTo(Vec2 position) = 0;

    // Stops moving on its own and rides on `carrier`, `offset` from its origin
    // in its axes: this body's colliders become part of the carrier's body, so
    // the physics step carries them for free instead of this object being
    // re-seated every step. Contacts are still reported to this object, which
    // keeps meeting only what its own body type would meet (a kinematic rider
    // only meets dynamic bodies) and adds no mass to the carrier. Its pose
    // follows the carrier's; moving it by hand moves it on the carrier. Its
    // own velocity is the carrier's, and pushes on it do nothing. A collider of
    // it turned solid makes it get off where it is: its own body stands firm
    // instead of loading the carrier. The carrier going away leaves it without
    // colliders in the world.
    virtual void rideOn(Body& carrier, Vec2 offset) = 0;
};

class Collider : public Part {
public:
    using Part::Part;
    virtual const ColliderDef& def() const = 0;

    virtual bool isTrigger() const = 0;
    virtual void setTrigger(bool on) = 0;

    // Whether this collider currently touches any collider on a layer in the mask.
    virtual bool touchesLayers(LayerMask layers) const = 0;
    // Stop (or resume) collisions between this collider and another one.
    virtual void ignore(Collider& other, bool ignore = true) = 0;
};

}  // namespace tt
