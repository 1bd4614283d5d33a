// Box2D re-seats a body placed by hand as if it stood still: its broad-phase
// box gets only the fixed margin, so a body moved a little every frame (a
// rolling ramming box, a lift gear) leaves that margin every other frame and
// is taken out of the tree and put back, with a pair search after each time.
// The library's steps widen the box of a moving body along its motion; this
// definition does the same for a small hand move, so the box lasts several
// frames. Only kinematic bodies and bodies of triggers alone get it, the ones
// levels move by hand; teleports and every other body are seated exactly as
// the library does. The library calls this function through its symbol
// table, so this definition takes the place of the packaged one.
#include <box2d/box2d.h>

#include <cmath>

namespace {

// Larger moves are teleports: widening along them would only bloat the box.
constexpr float kLargestGlide = 0.5f;

bool glides(const b2Body& body) {
    if (body.GetType() == b2_kinematicBody) return true;
    if (body.GetType() != b2_dynamicBody || !body.GetFixtureList()) return false;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        if (!f->IsSensor()) return false;
    return true;
}

}  // namespace

void b2Body::SetTransform(const b2Vec2& position, float angle) {
    if (m_world->IsLocked()) return;

    m_xf.q.Set(angle);
    m_xf.p = position;
    m_sweep.c = b2Mul(m_xf, m_sweep.localCenter);
    m_sweep.a = angle;
    m_sweep.c0 = m_sweep.c;
    m_sweep.a0 = angle;

    const bool widen = glides(*this);
    b2BroadPhase* broadPhase = &m_world->m_contactManager.m_broadPhase;
    for (b2Fixture* f = m_fixtureList; f; f = f->m_next) {
        for (int32 i = 0; i < f->m_proxyCount; ++i) {
            b2FixtureProxy* proxy = f->m_proxies + i;
            b2AABB aabb;
            f->m_shape->ComputeAABB(&aabb, m_xf, proxy->childIndex);
            b2Vec2 displacement(0.0f, 0.0f);
            if (widen) {
                const b2Vec2 d = aabb.GetCenter() - proxy->aabb.GetCenter();
                if (std::fabs(d.x) <= kLargestGlide && std::fabs(d.y) <= kLargestGlide) displacement = d;
            }
            proxy->aabb = aabb;
            broadPhase->MoveProxy(proxy->proxyId, aabb, displacement);
        }
    }

    // Contacts are looked for at the start of the next step.
    m_world->m_newContacts = true;
}
