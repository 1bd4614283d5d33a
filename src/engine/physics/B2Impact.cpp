// At the end of every step Box2D computes a time of impact for each contact
// between a moving body and a fixed or kinematic one, to stop fast bodies
// passing through. Most such contacts are bodies resting or sliding on the
// ground, which keep their distance: for those a separating axis and a bound
// on how far each shape can move in the step show there is no impact, and
// the library's iterative search is skipped. The library calls this function
// through its symbol table, so this definition takes the place of the
// packaged one; whenever the shortcut is not certain the library's runs.
#include "engine/physics/B2Impact.hpp"

#include "engine/physics/B2Shortcuts.hpp"

#include <box2d/box2d.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tt {
namespace {

// Far above rounding at level coordinates, far below any distance that matters.
constexpr float kClear = 1e-3f;

using ImpactFn = void (*)(b2TOIOutput*, const b2TOIInput*);

ImpactFn packagedImpact() {
    static const ImpactFn fn = [] {
        auto* f = reinterpret_cast<ImpactFn>(dlsym(RTLD_NEXT, "_Z14b2TimeOfImpactP11b2TOIOutputPK10b2TOIInput"));
        // Finding this file's own definition would recurse forever.
        if (!f || f == &::b2TimeOfImpact) {
            std::fputs("physics: the Box2D library's time of impact was not found\n", stderr);
            std::abort();
        }
        return f;
    }();
    return fn;
}

struct Swept {
    b2Vec2 v[b2_maxPolygonVertices];  // core vertices at the start of the sweep
    int32 count = 0;
    float reach = 0;  // furthest core vertex from the centre of mass
    b2Vec2 lo{b2_maxFloat, b2_maxFloat}, hi{-b2_maxFloat, -b2_maxFloat};  // box of the core vertices
};

Swept start(const b2DistanceProxy& p, const b2Sweep& s) {
    Swept out;
    // Only a bound is needed here, not the library's rounding: an unturned
    // body (most of them) skips the sine and cosine.
    b2Transform xf;
    if (s.a0 == 0.0f) {
        xf.p = s.c0 - s.localCenter;
        xf.q.SetIdentity();
    } else {
        s.GetTransform(&xf, 0.0f);
    }
    out.count = p.m_count;
    for (int32 i = 0; i < out.count; ++i) {
        out.v[i] = b2Mul(xf, p.m_vertices[i]);
        out.lo = b2Min(out.lo, out.v[i]);
        out.hi = b2Max(out.hi, out.v[i]);
    }
    if (s.a != s.a0)
        for (int32 i = 0; i < out.count; ++i)
            out.reach = std::max(out.reach, (p.m_vertices[i] - s.localCenter).Length());
    return out;
}

}  // namespace

bool neverTouch(const b2TOIInput& in) {
    for (const b2DistanceProxy* p : {&in.proxyA, &in.proxyB})
        if (p->m_count < 1 || p->m_count > b2_maxPolygonVertices) return false;
    // The library reports touching once the cores come within target + tolerance.
    const float total = in.proxyA.m_radius + in.proxyB.m_radius;
    const float target = std::max(b2_linearSlop, total - 3.0f * b2_linearSlop);
    const float needed = target + 0.25f * b2_linearSlop + kClear;

    const Swept a = start(in.proxyA, in.sweepA), b = start(in.proxyB, in.sweepB);
    const float tMax = in.tMax;
    if (!(tMax >= 0.0f && tMax <= 1.0f)) return false;
    // Over the sweep each point moves with its centre, plus at most its
    // distance from the centre times the angle turned.
    const b2Vec2 drift = tMax * ((in.sweepB.c - in.sweepB.c0) - (in.sweepA.c - in.sweepA.c0));
    const float wobble = tMax * (std::fabs(in.sweepA.a - in.sweepA.a0) * a.reach +
                                 std::fabs(in.sweepB.a - in.sweepB.a0) * b.reach);

    // Along any unit axis the gap between the projections bounds the distance from below.
    auto clearBetween = [&](float loA, float hiA, float loB, float hiB, float along) {
        const float ahead = (loB - hiA) + std::min(0.0f, along - wobble);   // b beyond a along the axis
        const float behind = (loA - hiB) + std::min(0.0f, -along - wobble);  // b before a
        return std::max(ahead, behind) > needed;
    };
    // The world axes first: ground, crates and most things on it are not turned.
    if (clearBetween(a.lo.y, a.hi.y, b.lo.y, b.hi.y, drift.y) || clearBetween(a.lo.x, a.hi.x, b.lo.x, b.hi.x, drift.x))
        return true;
    auto clearAlong = [&](b2Vec2 n) {
        if (n.Normalize() < b2_epsilon) return false;
        float loA, hiA, loB, hiB;
        project(n, a.v, a.count, loA, hiA);
        project(n, b.v, b.count, loB, hiB);
        return clearBetween(loA, hiA, loB, hiB, b2Dot(drift, n));
    };
    auto faces = [&](const Swept& s) {
        if (s.count < 2) return false;
        const int32 edges = s.count == 2 ? 1 : s.count;
        for (int32 i = 0; i < edges; ++i)
            if (clearAlong(b2Cross(s.v[i + 1 < s.count ? i + 1 : 0] - s.v[i], 1.0f))) return true;
        return false;
    };
    b2Vec2 ca{0, 0}, cb{0, 0};
    for (int32 i = 0; i < a.count; ++i) ca += a.v[i];
    for (int32 i = 0; i < b.count; ++i) cb += b.v[i];
    if (clearAlong((1.0f / b.count) * cb - (1.0f / a.count) * ca)) return true;
    return faces(a) || faces(b);
}

void libraryImpact(b2TOIOutput* output, const b2TOIInput* input) { packagedImpact()(output, input); }

}  // namespace tt

void b2TimeOfImpact(b2TOIOutput* output, const b2TOIInput* input) {
    if (tt::earlyAnswers() && tt::neverTouch(*input)) {
        // What the library answers for shapes that never come close enough.
        output->state = b2TOIOutput::e_separated;
        output->t = input->tMax;
        return;
    }
    tt::libraryImpact(output, input);
}
