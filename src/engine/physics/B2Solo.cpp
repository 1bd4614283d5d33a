// Box2D solves every awake body as part of an island, and a body touching
// nothing (a character in the air, a lift wheel, a marker over its hazard)
// is an island of its own: the library still sets up a contact solver, runs
// its iterations over nothing and re-seats the body in the broad phase. This
// definition takes the place of the packaged step's solve (the library calls
// it through its symbol table). Such lone bodies are moved here, with the
// library's own arithmetic in the library's order, and hidden from the
// packaged solve, which does the rest. A lone body whose broad-phase box must
// be rebuilt is left to the library, so the broad phase changes in the order
// it always did; the results are bit for bit the packaged ones.
#include <box2d/box2d.h>
#include <box2d/b2_time_step.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/physics/B2Shortcuts.hpp"

namespace {

using SolveFn = void (*)(b2World*, const b2TimeStep&);

SolveFn packagedSolve() {
    static const SolveFn fn = [] {
        auto* f = reinterpret_cast<SolveFn>(dlsym(RTLD_NEXT, "_ZN7b2World5SolveERK10b2TimeStep"));
        if (!f) {
            std::fputs("physics: the Box2D library's island solve was not found\n", stderr);
            std::abort();
        }
        return f;
    }();
    return fn;
}

// The box b2Fixture::Synchronize gives a proxy swept from xf1 to xf2.
struct Swept {
    b2AABB box;
    b2Vec2 displacement;
};

Swept sweep(const b2Shape& shape, int32 child, const b2Transform& xf1, const b2Transform& xf2) {
    b2AABB aabb1, aabb2;
    shape.ComputeAABB(&aabb1, xf1, child);
    shape.ComputeAABB(&aabb2, xf2, child);
    Swept s;
    s.box.Combine(aabb1, aabb2);
    s.displacement = aabb2.GetCenter() - aabb1.GetCenter();
    return s;
}

// Whether b2DynamicTree::MoveProxy would leave the proxy where it is: its
// tree box still holds the swept box and is not too large for it.
bool staysInTree(const b2BroadPhase& broadPhase, int32 proxyId, const Swept& s) {
    const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
    b2AABB fat;
    fat.lowerBound = s.box.lowerBound - r;
    fat.upperBound = s.box.upperBound + r;
    const b2Vec2 d = b2_aabbMultiplier * s.displacement;
    if (d.x < 0.0f) fat.lowerBound.x += d.x;
    else fat.upperBound.x += d.x;
    if (d.y < 0.0f) fat.lowerBound.y += d.y;
    else fat.upperBound.y += d.y;
    const b2AABB& tree = broadPhase.GetFatAABB(proxyId);
    if (!tree.Contains(s.box)) return false;
    b2AABB huge;
    huge.lowerBound = fat.lowerBound - 4.0f * r;
    huge.upperBound = fat.upperBound + 4.0f * r;
    return huge.Contains(tree);
}

// b2Rot::Set without the sine and cosine for an unturned body (most are):
// both give exactly these numbers at zero, signed zero included.
void turnTo(b2Rot& q, float angle) {
    if (angle == 0.0f) {
        q.s = angle;
        q.c = 1.0f;
    } else {
        q.Set(angle);
    }
}

}  // namespace

tt::SteppingBodies tt::stepping;

void b2World::Solve(const b2TimeStep& step) {
    if (!tt::earlyAnswers()) {
        packagedSolve()(this, step);
        return;
    }
    // Kept from step to step (worlds are stepped on one thread). Lone bodies
    // moved here and still awake sit out the packaged solve.
    static std::vector<b2Body*> hidden;
    static std::vector<b2AABB> boxes;
    static std::vector<b2Body*> all;
    hidden.clear();
    const float h = step.dt;
    const bool positionSolved = step.positionIterations > 0;
    b2BroadPhase& broadPhase = m_contactManager.m_broadPhase;

    if (tt::stepping.world != this) {
        all.clear();
        for (b2Body* b = m_bodyList; b; b = b->m_next) all.push_back(b);
    }
    const std::vector<b2Body*>& movers = tt::stepping.world == this ? *tt::stepping.movers : all;
    for (b2Body* b : movers) {
        if (b->m_type == b2_staticBody || !(b->m_flags & b2Body::e_awakeFlag) || !(b->m_flags & b2Body::e_enabledFlag))
            continue;
        if (b->m_jointList) continue;
        bool alone = true;
        for (b2ContactEdge* ce = b->m_contactList; ce && alone; ce = ce->next) {
            const b2Contact* c = ce->contact;
            if ((c->m_flags & b2Contact::e_enabledFlag) && (c->m_flags & b2Contact::e_touchingFlag) &&
                !c->m_fixtureA->m_isSensor && !c->m_fixtureB->m_isSensor)
                alone = false;
        }
        if (!alone) continue;

        // The island's integration of one body with no constraints.
        b2Vec2 c = b->m_sweep.c;
        float a = b->m_sweep.a;
        b2Vec2 v = b->m_linearVelocity;
        float w = b->m_angularVelocity;
        if (b->m_type == b2_dynamicBody) {
            v += h * b->m_invMass * (b->m_gravityScale * b->m_mass * m_gravity + b->m_force);
            w += h * b->m_invI * b->m_torque;
            v *= 1.0f / (1.0f + h * b->m_linearDamping);
            w *= 1.0f / (1.0f + h * b->m_angularDamping);
        }
        const b2Vec2 translation = h * v;
        if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
            float ratio = b2_maxTranslation / translation.Length();
            v *= ratio;
        }
        const float rotation = h * w;
        if (rotation * rotation > b2_maxRotationSquared) {
            float ratio = b2_maxRotation / b2Abs(rotation);
            w *= ratio;
        }
        c += h * v;
        a += h * w;

        b2Transform xf2;
        turnTo(xf2.q, a);
        xf2.p = c - b2Mul(xf2.q, b->m_sweep.localCenter);

        float sleepTime = b->m_sleepTime;
        bool sleeps = false;
        if (m_allowSleep) {
            const float linTolSqr = b2_linearSleepTolerance * b2_linearSleepTolerance;
            const float angTolSqr = b2_angularSleepTolerance * b2_angularSleepTolerance;
            float minSleepTime = b2_maxFloat;
            if ((b->m_flags & b2Body::e_autoSleepFlag) == 0 || w * w > angTolSqr || b2Dot(v, v) > linTolSqr) {
                sleepTime = 0.0f;
                minSleepTime = 0.0f;
            } else {
                sleepTime += h;
                minSleepTime = b2Min(minSleepTime, sleepTime);
            }
            sleeps = minSleepTime >= b2_timeToSleep && positionSolved;
        }

        // The broad-phase update the packaged solve would make: only when no
        // box needs rebuilding can it be made now, out of the library's order.
        // A body put to sleep is synchronised where it stopped.
        b2Transform xf1 = xf2;
        if (!sleeps) {
            turnTo(xf1.q, b->m_sweep.a);
            xf1.p = b->m_sweep.c - b2Mul(xf1.q, b->m_sweep.localCenter);
        }
        boxes.clear();
        bool quiet = true;
        for (b2Fixture* f = b->m_fixtureList; f && quiet; f = f->m_next)
            for (int32 i = 0; i < f->m_proxyCount && quiet; ++i) {
                const Swept s = sweep(*f->m_shape, f->m_proxies[i].childIndex, xf1, xf2);
                quiet = staysInTree(broadPhase, f->m_proxies[i].proxyId, s);
                boxes.push_back(s.box);
            }
        if (!quiet) continue;

        b->m_sweep.c0 = b->m_sweep.c;
        b->m_sweep.a0 = b->m_sweep.a;
        b->m_sweep.c = c;
        b->m_sweep.a = a;
        b->m_linearVelocity = v;
        b->m_angularVelocity = w;
        b->m_xf = xf2;
        b->m_sleepTime = sleepTime;
        if (sleeps) b->SetAwake(false);
        size_t k = 0;
        for (b2Fixture* f = b->m_fixtureList; f; f = f->m_next)
            for (int32 i = 0; i < f->m_proxyCount; ++i) f->m_proxies[i].aabb = boxes[k++];
        if (!sleeps) {
            b->m_flags &= ~b2Body::e_awakeFlag;
            hidden.push_back(b);
        }
    }

    packagedSolve()(this, step);
    // Awake again before the continuous pass, which looks at who is awake.
    for (b2Body* b : hidden) b->m_flags |= b2Body::e_awakeFlag;
}
