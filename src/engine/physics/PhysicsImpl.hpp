// Inside of PhysicsWorld, shared by the body and collider implementations.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.hpp"

namespace tt {

class B2Body;
class B2Collider;

// Fixture user data holds the collider, body user data the body part
// (Box2D 2.4.1 only has non-const getters for them).
inline B2Collider* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<B2Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline B2Body* bodyOf(const b2Body* b) {
    return reinterpret_cast<B2Body*>(const_cast<b2Body*>(b)->GetUserData().pointer);
}

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// Copies contact begin/end into the event queue; never touches the world,
// which Box2D keeps locked while it reports from inside the step.
class ContactRecorder final : public b2ContactListener {
public:
    explicit ContactRecorder(std::vector<ContactEvent>& out) : out_(out) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    void record(ContactEvent::Kind kind, b2Contact* contact);
    std::vector<ContactEvent>& out_;
};

// Layer filtering as Box2D does it, plus collider pairs told to ignore each
// other, plus riders meeting only what their own body type would meet.
class PairFilter final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void set(const B2Collider* a, const B2Collider* b, bool ignored);
    bool ignored(const B2Collider* a, const B2Collider* b) const;
    // A collider is going away: its pairs must not carry over to a new one at the same address.
    void forget(const B2Collider* c);
    // Bodies riding on others in this world; with none, no pair needs their rule.
    int riders = 0;

private:
    using Key = std::pair<const B2Collider*, const B2Collider*>;
    static Key key(const B2Collider* a, const B2Collider* b) { return a < b ? Key{a, b} : Key{b, a}; }
    std::set<Key> pairs_;
};

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsSettings& s);
    ~Impl();

    b2Filter filterFor(int layer) const;
    // Box2D leaves a sleeping body alone when shapes appear around it
    // (enabled, created, teleported, turned into a sensor), so it would
    // neither get pushed out nor see a sensor: wake the ones nearby.
    void wakeAround(b2Body* body);
    // The sleepers overlapping a box, all but `self`.
    void wakeAround(const b2AABB& box, const b2Body* self);
    // The broad-phase boxes of a body's fixtures, joined: what a query must
    // overlap to report the body.
    b2AABB treeBoxOf(b2Body* body) const;

    void track(B2Body* body);
    void untrack(B2Body* body);

    PhysicsSettings settings;
    b2World world;
    std::vector<ContactEvent> events;
    ContactRecorder recorder{events};
    PairFilter filter;
    // Kinematic and dynamic bodies: the ones whose poses go back to objects.
    std::vector<B2Body*> moving;
    // Their Box2D bodies, gathered for each step.
    std::vector<b2Body*> movers;
    // Where the dynamic bodies asleep after the last step are in the broad
    // phase. Only a step puts a body to sleep, so a wakeAround whose box
    // misses all of these has nobody to wake and skips its query: a moving
    // platform asks for one every step, and the query costs more than the step.
    std::vector<b2AABB> sleeperBoxes;
};

}  // namespace tt
