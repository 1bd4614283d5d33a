// The steps the two ramming boxes share. Both classes carry the same field
// names, so each step is written once as a template over the box class; the
// vehicle test is the only step one of them lacks.
#pragma once

#include <cmath>
#include <string_view>

#include "levels/hazards/HazardParts.hpp"
#include "platform/Context.hpp"
#include "platform/Store.hpp"
#include "platform/World.hpp"
#include "state/Keys.hpp"

namespace tt::rambox {

// How far the character may be for a charge: behind the box's x by up to
// this while rolling toward negative x, ahead of it by up to kAheadRange
// while rolling toward positive x.
inline constexpr float kBehindRange = 5.5f;
inline constexpr float kAheadRange = 5.0f;
// A vehicle this close along x and at least this fast knocks the box loose.
inline constexpr float kVehicleRange = 5.0f;
inline constexpr float kVehicleSpeed = 6.0f;
// A box that has stopped simulating (stomped or wrecked) goes this long after.
inline constexpr float kRemoveDelay = 2.0f;

enum State { Rolling = 0, Charging = 1, Stomped = 2, Wrecked = 3 };

inline bool isObstacle(std::string_view tag) { return tag == "wall" || tag == "box" || tag == "stone"; }

inline void setState(Object& box, int state) { required(box.animator(), "animator").setInteger("state", state); }

template <class Box>
void setUp(Box& b) {
    b.right = true;
    b.set = false;
    b.left = false;
    b.test = false;
    b.angle = b.angleNomal;
    b.speed = b.speedNomal;
    required(b.object().sprite(), "sprite").setFlipX(true);
    b.g = makeStompMarker(b.object(), b.deadPoint);
}

// A charge at most once between two turns; the first one also starts the
// charge animation.
template <class Box>
void beginCharge(Box& b, float angle, float speed) {
    b.test = true;
    if (!b.set) {
        setState(b.object(), Charging);
        b.set = true;
    }
    b.angle = angle;
    b.speed = speed;
}

template <class Box>
void attRight(Box& b) {
    // No upper bound: rolling toward negative x, a character anywhere to the
    // right of the box (ahead of its back edge or behind it) sets it off.
    if (b.die || !(b.mc->position().x > b.object().position().x - kBehindRange) || b.right || b.test) return;
    beginCharge(b, -b.angleQuick, -b.speedQuick);
}

template <class Box>
void attLeft(Box& b) {
    const float x = b.object().position().x;
    const float mx = b.mc->position().x;
    if (b.die || !(mx > x && mx < x + kAheadRange) || b.left || b.test) return;
    beginCharge(b, b.angleQuick, b.speedQuick);
}

// Stomped on its marker: stops at once; the remaining steps of the frame
// still run, so it moves one last step.
template <class Box>
void stomp(Box& b) {
    Object& box = b.object();
    box.ctx().world().destroy(*b.g);
    b.kt = false;
    box.setRotation({0, 0, 0});
    required(box.body(), "body").setSimulated(false);
    setState(box, Stomped);
    b.die = true;
}

// The frame update up to the vehicle test; returns false when the box is
// held (paused, or no longer alive) and the frame ends there.
template <class Box>
bool frameSteps(Box& b) {
    Object& box = b.object();
    Body& body = required(box.body(), "body");
    // Asked every frame; the first request's time stands.
    if (!body.simulated()) box.ctx().world().destroy(box, kRemoveDelay);
    // Moved by fixed steps, which a frozen time scale does not stop.
    if (box.ctx().store().getInt(keys::pause) != 0 || !b.kt) return false;
    const bool stomped = markerStomped(*b.g);
    if (stomped) stomp(b);
    const Vec3 r = box.rotation();
    const Vec3 p = box.position();
    // One move for the turn and the roll: each move re-seats the body.
    box.setPose({p.x + b.speed, p.y, 0}, {r.x, r.y, r.z - b.angle});
    // The marker keeps a frame behind the box: during the coming step it
    // glides from above the box's old place to above the new one, so the
    // step starts with it where the box was.
    if (!stomped) required(b.g->body(), "marker body").glideTo((box.position() + kMarkerOffset).xy());
    return true;
}

template <class Box>
void turn(Box& b) {
    b.test = false;
    b.set = false;
    setState(b.object(), Rolling);
    const bool oldRight = b.right;
    b.left = oldRight;
    b.right = !oldRight;
    b.speedNomal = -b.speedNomal;
    b.angleNomal = -b.angleNomal;
    b.angle = b.angleNomal;
    b.speed = b.speedNomal;
}

template <class Box>
void wreck(Box& b) {
    Object& box = b.object();
    // Two obstacle contacts in one step would wreck it twice; the marker is
    // gone after the first.
    if (b.g.valid()) box.ctx().world().destroy(*b.g);
    b.kt = false;
    box.setRotation({0, 0, 0});
    required(box.body(), "body").setSimulated(false);
    setState(box, Wrecked);
}

template <class Box>
void collide(Box& b, Object& other) {
    if (!isObstacle(other.tag())) return;
    turn(b);
    if (b.die) wreck(b);
}

// A "wall" trigger area only turns the box: it never wrecks it.
template <class Box>
void enterTrigger(Box& b, Object& other) {
    if (other.tag() == "wall") turn(b);
}

// The stomped animation's last event: a loose rolling box takes its place.
template <class Box>
void dieIntoRollBox(Box& b) {
    Object& box = b.object();
    World& world = box.ctx().world();
    Object& copy = world.instantiate(b.rollbox, box.position());
    copy.setPosition(box.position());
    world.destroy(box);
}

}  // namespace tt::rambox
