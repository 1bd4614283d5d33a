// The members of objects and components that only the engine may use:
// building, the physics write-back, creation order and hook bookkeeping.
// Game code includes no engine header, so it cannot reach them.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Component.hpp"
#include "platform/Object.hpp"

namespace tt {

class EngineAccess {
public:
    static Component& addComponent(Object& o, std::unique_ptr<Component> c) { return o.addComponent(std::move(c)); }
    static void setBody(Object& o, std::unique_ptr<Body> b) { o.setBody(std::move(b)); }
    static void addCollider(Object& o, std::unique_ptr<Collider> c) { o.addCollider(std::move(c)); }
    static void setPoseFromPhysics(Object& o, Vec2 worldPosition, float rotationZDegrees) {
        o.setPoseFromPhysics(worldPosition, rotationZDegrees);
    }
    static void attach(Component& c, Object& o, const ComponentType& type) { c.attach(o, type); }
};

}  // namespace tt
