// Every step, Box2D asks whether each sensor still overlaps each shape whose
// broad-phase box it meets, and answers with a full distance computation.
// Nearly all of those pairs are plainly inside each other (a character in a
// zone) or plainly apart; here they are answered from the shapes themselves
// and only pairs within a millimetre of touching go to the library's own
// test. The library calls this test through its symbol table, so this
// definition takes the place of the packaged one; every answer is the one
// the library would give.
#include "engine/physics/B2Overlap.hpp"

#include "engine/physics/B2Shortcuts.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tt {
namespace {

// Far above the library's rounding at level coordinates, far below any shape.
constexpr float kClear = 1e-3f;

using OverlapTest = bool (*)(const b2Shape*, int32, const b2Shape*, int32, const b2Transform&, const b2Transform&);

OverlapTest packagedTest() {
    static const OverlapTest test = [] {
        auto* f = reinterpret_cast<OverlapTest>(
            dlsym(RTLD_NEXT, "_Z13b2TestOverlapPK7b2ShapeiS1_iRK11b2TransformS4_"));
        // Finding this file's own definition would recurse forever.
        if (!f || f == static_cast<OverlapTest>(&::b2TestOverlap)) {
            std::fputs("physics: the Box2D library's overlap test was not found\n", stderr);
            std::abort();
        }
        return f;
    }();
    return test;
}

// Compares a distance between cores with the skins' reach.
std::optional<bool> against(float distance, float reach) {
    if (distance < reach - kClear) return true;
    if (distance > reach + kClear) return false;
    return std::nullopt;
}

// Bounds on the distance from a point to a polygon's core, both in the
// polygon's frame. The face the point lies furthest outside of bounds it
// from below, and the nearest point of that face from above; where those
// leave the answer open, every edge is measured.
struct Bounds {
    float lower, upper;
};

Bounds distanceToCore(const b2PolygonShape& p, b2Vec2 q, float reach) {
    int32 face = 0;
    float outside = -b2_maxFloat;
    for (int32 i = 0; i < p.m_count; ++i) {
        const float s = b2Dot(p.m_normals[i], q - p.m_vertices[i]);
        if (s > outside) {
            outside = s;
            face = i;
        }
    }
    if (outside <= 0.0f) return {0.0f, 0.0f};  // inside the core
    auto next = [&](int32 i) { return p.m_vertices[i + 1 < p.m_count ? i + 1 : 0]; };
    const b2Vec2 v1 = p.m_vertices[face], v2 = next(face);
    Bounds d{outside, outside};
    if (b2Dot(q - v1, v2 - v1) <= 0.0f) d.upper = b2Distance(q, v1);
    else if (b2Dot(q - v2, v1 - v2) <= 0.0f) d.upper = b2Distance(q, v2);
    if (d.upper < reach - kClear || d.lower > reach + kClear) return d;
    float nearest = b2_maxFloat;
    for (int32 i = 0; i < p.m_count; ++i) {
        const b2Vec2 a = p.m_vertices[i], e = next(i) - a;
        const float len2 = b2Dot(e, e);
        const float t = len2 > 0.0f ? std::clamp(b2Dot(q - a, e) / len2, 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, (q - (a + t * e)).LengthSquared());
    }
    const float exact = std::sqrt(nearest);
    return {exact, exact};
}

std::optional<bool> polygonCircle(const b2PolygonShape& p, const b2Transform& xp, const b2CircleShape& c,
                                  const b2Transform& xc) {
    const float reach = p.m_radius + c.m_radius;
    const Bounds d = distanceToCore(p, b2MulT(xp, b2Mul(xc, c.m_p)), reach);
    if (d.upper < reach - kClear) return true;
    if (d.lower > reach + kClear) return false;
    return std::nullopt;
}

// Separating axes: convex cores that overlap by more than the margin along
// every edge normal of both intersect; a gap wider than the reach along any
// one of them keeps the skins apart.
std::optional<bool> polygonPolygon(const b2PolygonShape& pa, const b2Transform& xa, const b2PolygonShape& pb,
                                   const b2Transform& xb) {
    const b2Transform xf = b2MulT(xa, xb);  // b in a's frame
    b2Vec2 vb[b2_maxPolygonVertices], nb[b2_maxPolygonVertices];
    for (int32 i = 0; i < pb.m_count; ++i) {
        vb[i] = b2Mul(xf, pb.m_vertices[i]);
        nb[i] = b2Mul(xf.q, pb.m_normals[i]);
    }
    const float reach = pa.m_radius + pb.m_radius;
    bool deep = true;
    auto axis = [&](b2Vec2 n) {
        float loA, hiA, loB, hiB;
        project(n, pa.m_vertices, pa.m_count, loA, hiA);
        project(n, vb, pb.m_count, loB, hiB);
        const float overlap = std::min(hiA, hiB) - std::max(loA, loB);
        if (overlap <= kClear) deep = false;
        return -overlap > reach + kClear;  // apart along this axis
    };
    for (int32 i = 0; i < pa.m_count; ++i)
        if (axis(pa.m_normals[i])) return false;
    for (int32 i = 0; i < pb.m_count; ++i)
        if (axis(nb[i])) return false;
    if (deep) return true;
    // Skins overlapping where the cores do not, as with a box resting flush
    // on another: a corner of one core within reach of the other core.
    float nearest = b2_maxFloat;
    for (int32 i = 0; i < pb.m_count; ++i) nearest = std::min(nearest, distanceToCore(pa, vb[i], reach).upper);
    for (int32 i = 0; i < pa.m_count; ++i)
        nearest = std::min(nearest, distanceToCore(pb, b2MulT(xf, pa.m_vertices[i]), reach).upper);
    if (nearest < reach - kClear) return true;
    return std::nullopt;
}

bool early = true;

}  // namespace

void setEarlyAnswers(bool on) { early = on; }
bool earlyAnswers() { return early; }

std::optional<bool> clearOverlap(const b2Shape& a, int32 indexA, const b2Shape& b, int32 indexB,
                                 const b2Transform& xfA, const b2Transform& xfB) {
    const auto ta = a.GetType(), tb = b.GetType();
    using S = b2Shape;
    if (ta == S::e_polygon && tb == S::e_circle)
        return polygonCircle(static_cast<const b2PolygonShape&>(a), xfA, static_cast<const b2CircleShape&>(b), xfB);
    if (ta == S::e_circle && tb == S::e_polygon)
        return polygonCircle(static_cast<const b2PolygonShape&>(b), xfB, static_cast<const b2CircleShape&>(a), xfA);
    if (ta == S::e_circle && tb == S::e_circle) {
        const auto& ca = static_cast<const b2CircleShape&>(a);
        const auto& cb = static_cast<const b2CircleShape&>(b);
        return against(b2Distance(b2Mul(xfA, ca.m_p), b2Mul(xfB, cb.m_p)), ca.m_radius + cb.m_radius);
    }
    if (ta == S::e_polygon && tb == S::e_polygon)
        return polygonPolygon(static_cast<const b2PolygonShape&>(a), xfA, static_cast<const b2PolygonShape&>(b), xfB);
    // Edges and chains: only boxes that are well apart.
    b2AABB boxA, boxB;
    a.ComputeAABB(&boxA, xfA, indexA);
    b.ComputeAABB(&boxB, xfB, indexB);
    const b2Vec2 gapAB = boxB.lowerBound - boxA.upperBound, gapBA = boxA.lowerBound - boxB.upperBound;
    if (std::max(std::max(gapAB.x, gapAB.y), std::max(gapBA.x, gapBA.y)) > kClear) return false;
    return std::nullopt;
}

bool libraryOverlap(const b2Shape& a, int32 indexA, const b2Shape& b, int32 indexB, const b2Transform& xfA,
                    const b2Transform& xfB) {
    return packagedTest()(&a, indexA, &b, indexB, xfA, xfB);
}

}  // namespace tt

bool b2TestOverlap(const b2Shape* shapeA, int32 indexA, const b2Shape* shapeB, int32 indexB, const b2Transform& xfA,
                   const b2Transform& xfB) {
    if (!tt::earlyAnswers()) return tt::libraryOverlap(*shapeA, indexA, *shapeB, indexB, xfA, xfB);
    if (auto clear = tt::clearOverlap(*shapeA, indexA, *shapeB, indexB, xfA, xfB)) return *clear;
    return tt::libraryOverlap(*shapeA, indexA, *shapeB, indexB, xfA, xfB);
}
