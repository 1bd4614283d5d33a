// The physics of one scene on Box2D: bodies, colliders, contact events.
//
// Box2D reports contacts from inside its step, and also from SetEnabled and
// DestroyBody. Handlers may change the world (switch objects off, remove
// them, move bodies), which Box2D forbids while it is stepping, so the
// listener only copies events into a queue; the scene delivers them after
// the step, when the world is unlocked.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Object.hpp"
#include "platform/Physics.hpp"
#include "platform/Ref.hpp"

namespace tt {

struct ContactEvent {
    enum class Kind { CollisionEnter, TriggerEnter, TriggerExit };
    Kind kind;
    Ref<Object> a;
    Ref<Object> b;
};

struct PhysicsSettings {
    Vec2 gravity{0, -9.81f};
    // collides[i] has bit j set when layer i collides with layer j (kept symmetric).
    std::array<uint32_t, 32> collides{};
    int velocityIterations = 8;
    int positionIterations = 3;

    PhysicsSettings() { collides.fill(0xffffffffu); }
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The body of an object, placed at the object's world pose.
    std::unique_ptr<Body> createBody(Object& object, const BodyDef& def);
    // A collider on the object's body; the object must have a body (the
    // scene gives colliders without a designer body an implicit static one).
    std::unique_ptr<Collider> createCollider(Object& object, const ColliderDef& def);

    void step(float dt);
    // Writes the poses of moving bodies back to their objects.
    void syncPoses();
    // Events gathered since the last call, in the order they happened.
    std::vector<ContactEvent> takeEvents();
    // The same into `into`, whose storage (cleared) the world gathers the
    // next ones in: no allocation a frame once both have grown.
    void takeEvents(std::vector<ContactEvent>& into);

    const PhysicsSettings& settings() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tt
