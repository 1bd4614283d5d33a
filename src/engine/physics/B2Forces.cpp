// Box2D clears the forces of every body after each step, the static ground
// included, though only dynamic bodies ever take a force. When the stepping
// world's moving bodies are known, only theirs are cleared. The library
// calls this function through its symbol table, so this definition takes
// the place of the packaged one.
#include <box2d/box2d.h>

#include "engine/physics/B2Shortcuts.hpp"

void b2World::ClearForces() {
    if (tt::stepping.world == this) {
        for (b2Body* body : *tt::stepping.movers) {
            body->m_force.SetZero();
            body->m_torque = 0.0f;
        }
        return;
    }
    for (b2Body* body = m_bodyList; body; body = body->GetNext()) {
        body->m_force.SetZero();
        body->m_torque = 0.0f;
    }
}
