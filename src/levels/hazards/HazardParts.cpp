#include "levels/hazards/HazardParts.hpp"

#include <array>

#include "platform/Context.hpp"
#include "platform/World.hpp"

namespace tt {

Collider& colliderOfShape(Object& object, ShapeType shape) {
    for (auto& c : object.colliders())
        if (c->def().shape == shape) return *c;
    throw MissingReference(shape == ShapeType::Box ? "box collider" : "circle collider");
}

Ref<Object> makeStompMarker(Object& hazard, const Template& markerTemplate) {
    Object& marker = hazard.ctx().world().instantiate(markerTemplate, hazard.position() + kMarkerOffset);
    // A hazard that never turns carries its marker on its own body: the
    // physics step moves both, and nothing re-seats the marker every step.
    Body* carrier = hazard.body();
    if (carrier && carrier->fixedRotation() && marker.body()) marker.body()->rideOn(*carrier, kMarkerOffset.xy());
    return Ref<Object>(marker);
}

bool markerStomped(Object& marker) { return !colliderOfShape(marker, ShapeType::Box).isTrigger(); }

void followStompMarker(Object& hazard, Ref<Object>& marker, bool& live) {
    if (!live) return;
    Object& g = *marker;
    // A marker riding on its hazard is already in place; one that does not is
    // put there, and only when it moved, since moving a body wakes it.
    const Vec3 place = hazard.position() + kMarkerOffset;
    if (g.position() != place) g.setPosition(place);
    if (!markerStomped(g)) return;
    hazard.ctx().world().destroy(g);
    live = false;
    required(hazard.animator(), "animator").setInteger("state", 1);
    // Harmless from this step on: the stomped animation would only reach its
    // stopdie after the coming physics step, in which a character that sank
    // onto the body while the bounce took hold would die of the stomp.
    hazard.sendOperation("stopdie");
}

bool hopContact(std::string_view otherTag, float& speed, float& turn) {
    static constexpr std::array<std::string_view, 5> kObstacles{"wall", "box", "stone", "enemy", "enemyboss"};
    for (auto tag : kObstacles)
        if (otherTag == tag) turn = 1;
    if (otherTag != "street") return false;
    if (turn == 1) {
        speed = -speed;
        turn = 0;
    }
    return true;
}

void stopAtWall(Object& hazard, std::string_view otherTag, float& turn) {
    if (otherTag != "wall") return;
    turn = 1;
    required(hazard.body(), "body").setVelocity({0, 0});
}

}  // namespace tt
