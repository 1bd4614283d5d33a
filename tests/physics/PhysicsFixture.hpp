// A physics world with bare objects on it, no engine: bodies, colliders and
// the events they produce, stepped at the game's fixed step.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineAccess.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "platform/Context.hpp"
#include "platform/Object.hpp"

namespace tt::test {

// Objects need a context; physics never reaches for a service.
class NoServices final : public Context {
public:
    // The overrides return references yet need no return statement, because none() is declared
    // noreturn. A test that strays into a service ends in its exception.
    Time& time() override { none(); }
    Store& store() override { none(); }
    Input& input() override { none(); }
    OnScreenControls& controls() override { none(); }
    Audio& audio() override { none(); }
    Log& log() override { none(); }
    Random& random() override { none(); }
    WallClock& clock() override { none(); }
    Scenes& scenes() override { none(); }
    World& world() override { none(); }
    Ads& ads() override { none(); }

private:
    [[noreturn]] static void none() { throw std::logic_error("no services in physics tests"); }
};

// The size is the full width and height, not half of it: a box of height 1 centred at y -0.5 has
// its top at 0.
inline ColliderDef box(Vec2 size, Vec2 offset = {}) {
    ColliderDef d;
    d.shape = ShapeType::Box;
    d.size = size;
    d.offset = offset;
    return d;
}
inline ColliderDef circle(float radius, Vec2 offset = {}) {
    ColliderDef d;
    d.shape = ShapeType::Circle;
    d.radius = radius;
    d.offset = offset;
    return d;
}
inline ColliderDef trigger(ColliderDef d) {
    d.trigger = true;
    return d;
}
inline BodyDef body(BodyType type, float gravityScale = 1.0f) {
    BodyDef d;
    d.type = type;
    d.gravityScale = gravityScale;
    return d;
}

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    // Settings may be changed before the first object is made.
    PhysicsWorld& world() {
        if (!world_) world_ = std::make_unique<PhysicsWorld>(settings);
        return *world_;
    }

    // Layer, active flag and position are set before the body and colliders are created for the
    // object. The returned reference survives later calls, since a growing vector moves the
    // pointers and not the objects; it ends with destroy().
    Object& make(const std::string& name, Vec2 pos, const BodyDef& b, const std::vector<ColliderDef>& colliders,
                 int layer = 0, bool active = true) {
        auto o = std::make_unique<Object>(ctx_, name);
        o->setLayer(layer);
        o->setActive(active);
        o->setPosition(pos);
        EngineAccess::setBody(*o, world().createBody(*o, b));
        for (auto& c : colliders) EngineAccess::addCollider(*o, world().createCollider(*o, c));
        objects_.push_back(std::move(o));
        return *objects_.back();
    }
    Object& ground(const std::string& name, Vec2 pos, Vec2 size, int layer = 0) {
        return make(name, pos, body(BodyType::Static), {box(size)}, layer);
    }
    Object& zone(const std::string& name, Vec2 pos, Vec2 size, bool active = true) {
        return make(name, pos, body(BodyType::Static), {trigger(box(size))}, 0, active);
    }
public:
    // Empties the slot instead of erasing it, so objects_ can hold null entries afterwards. The
    // caller's reference dangles from here on.
    void destroy(Object& o) {
        for (auto& p : objects_)
            if (p.get() == &o) p.reset();
    }

protected:
    // Steps as the scene does and keeps every event.
    void run(float seconds) {
        // The added half rounds to the nearest whole step, so a quotient just under a whole number
        // loses none: 1.5 seconds gives 90 steps and kStep gives one.
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) {
            world().step(kStep);
            world().syncPoses();
            collect();
        }
    }
    // Called on its own, it picks up events raised between steps, such as the exits after a
    // collider is switched off.
    void collect() {
        for (auto& e : world().takeEvents()) events.push_back(e);
    }

    // Accepts the pair in either order, so tests need not know which object an event puts first.
    static bool between(const ContactEvent& e, const Object* x, const Object* y) {
        return (e.a.get() == x && e.b.get() == y) || (e.a.get() == y && e.b.get() == x);
    }
    // Counts over the whole test so far, because events is not cleared between runs: a second
    // enter shows as 2.
    int count(ContactEvent::Kind kind, const Object* x, const Object* y) const {
        int n = 0;
        for (auto& e : events) n += e.kind == kind && between(e, x, y);
        return n;
    }
    int count(ContactEvent::Kind kind) const {
        int n = 0;
        for (auto& e : events) n += e.kind == kind;
        return n;
    }

    PhysicsSettings settings;
    std::vector<ContactEvent> events;

private:
    // Declared first and so destroyed last: the objects are built on this context.
    NoServices ctx_;
    std::unique_ptr<PhysicsWorld> world_;
    std::vector<std::unique_ptr<Object>> objects_;  // destroyed before the world
};

using Kind = ContactEvent::Kind;

}  // namespace tt::test
