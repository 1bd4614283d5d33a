// A Box2D world driven directly: no objects, no events, no poses written
// back. Benchmarks measure the engine's physics against it, without
// including Box2D themselves.
#pragma once

#include <memory>

#include "platform/Math.hpp"
#include "platform/Physics.hpp"

namespace tt {

class BaselineWorld {
public:
    explicit BaselineWorld(Vec2 gravity, int velocityIterations = 8, int positionIterations = 3);
    ~BaselineWorld();
    BaselineWorld(const BaselineWorld&) = delete;
    BaselineWorld& operator=(const BaselineWorld&) = delete;

    void addStatic(Vec2 position, const ColliderDef& collider);
    // Density 1: its mass is its area. Returns the body's number.
    int addDynamic(Vec2 position, const ColliderDef& collider);
    // Teleports a dynamic body, at rest and awake.
    void place(int body, Vec2 position);
    void step(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tt
