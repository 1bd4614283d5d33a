// Box2D shapes for the tests that compare our physics shortcuts with the
// library's own answers, made in one line each.
#pragma once

#include <box2d/box2d.h>

#include <cmath>

namespace tt::test {

inline b2PolygonShape boxShape(float w, float h) {
    b2PolygonShape s;
    s.SetAsBox(w / 2, h / 2);
    return s;
}

inline b2PolygonShape offsetBox(float w, float h, b2Vec2 centre, float angle) {
    b2PolygonShape s;
    s.SetAsBox(w / 2, h / 2, centre, angle);
    return s;
}

inline b2PolygonShape hexagon(float r) {
    b2Vec2 v[6];
    for (int i = 0; i < 6; ++i) v[i] = {r * std::cos(i * 1.0471976f), r * std::sin(i * 1.0471976f)};
    b2PolygonShape s;
    s.Set(v, 6);
    return s;
}

inline b2CircleShape circleShape(float r, b2Vec2 centre = {0, 0}) {
    b2CircleShape s;
    s.m_radius = r;
    s.m_p = centre;
    return s;
}

inline b2EdgeShape edgeShape(b2Vec2 a, b2Vec2 b) {
    b2EdgeShape s;
    s.SetTwoSided(a, b);
    return s;
}

}  // namespace tt::test
