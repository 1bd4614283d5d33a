/*
 * Keeps a plain Box2D world whose bodies each carry one fixture built from a ColliderDef. Dynamic
 * bodies are stored in creation order, and the index addDynamic returns is the handle place
 * expects; static bodies get no handle.
 */
#include "engine/physics/BaselineWorld.hpp"

#include <box2d/box2d.h>

#include <vector>

namespace tt {

struct BaselineWorld::Impl {
    b2World world;
    int velocityIterations, positionIterations;
    std::vector<b2Body*> dynamic;

    b2Body* add(b2BodyType type, Vec2 p, const ColliderDef& c) {
        b2BodyDef bd;
        bd.type = type;
        bd.position = {p.x, p.y};
        b2Body* b = world.CreateBody(&bd);
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef fd;
        if (c.shape == ShapeType::Box) {
            // SetAsBox takes half extents, so a 2 by 1 collider passes 1 and 0.5.
            box.SetAsBox(c.size.x / 2, c.size.y / 2, {c.offset.x, c.offset.y}, 0);
            fd.shape = &box;
        } else {
            circle.m_radius = c.radius;
            circle.m_p = {c.offset.x, c.offset.y};
            fd.shape = &circle;
        }
        fd.isSensor = c.trigger;
        fd.friction = c.friction;
        fd.restitution = c.bounciness;
        fd.density = 1;
        // Box2D clones the shape here, so the local box and circle may go out of scope on return.
        b->CreateFixture(&fd);
        return b;
    }
};

BaselineWorld::BaselineWorld(Vec2 gravity, int velocityIterations, int positionIterations)
    : impl_(new Impl{b2World({gravity.x, gravity.y}), velocityIterations, positionIterations, {}}) {}

BaselineWorld::~BaselineWorld() = default;

void BaselineWorld::addStatic(Vec2 position, const ColliderDef& collider) {
    impl_->add(b2_staticBody, position, collider);
}

int BaselineWorld::addDynamic(Vec2 position, const ColliderDef& collider) {
    impl_->dynamic.push_back(impl_->add(b2_dynamicBody, position, collider));
    // The first body gets 0; entries are never removed, so indices stay valid.
    return static_cast<int>(impl_->dynamic.size()) - 1;
}

void BaselineWorld::place(int body, Vec2 position) {
    // The index is not checked, so it must come from addDynamic on this world.
    b2Body* b = impl_->dynamic[static_cast<size_t>(body)];
    b->SetTransform({position.x, position.y}, 0);
    b->SetLinearVelocity({0, 0});
    b->SetAngularVelocity(0);
    // Neither SetTransform nor a zero velocity wakes a sleeping body, which would otherwise hang
    // where it was placed.
    b->SetAwake(true);
}

void BaselineWorld::step(float dt) { impl_->world.Step(dt, impl_->velocityIterations, impl_->positionIterations); }

}  // namespace tt
