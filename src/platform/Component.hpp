// Base of every game component and the hooks the engine calls.
#pragma once

#include <functional>

#include "platform/Context.hpp"
#include "platform/Object.hpp"
#include "platform/Ref.hpp"

namespace tt {

struct ComponentType;

class Component : public Handled {
public:
    Component() = default;
    ~Component() override = default;

    Object& object() const { return *object_; }
    Context& ctx() const { return object_->ctx(); }
    const ComponentType& type() const { return *type_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) {
        if (on != enabled_) Object::noteActivation();
        enabled_ = on;
    }

    // Hooks, called only while the object is active in the hierarchy.
    // The per-frame ones note when they were not overridden, so the frame
    // loop stops calling them; overrides never call these.
    virtual void awake() {}
    virtual void start() {}
    virtual void update() { updateIsEmpty = true; }
    virtual void fixedUpdate() { fixedUpdateIsEmpty = true; }
    virtual void onCollisionEnter(Object& /*other*/) {}
    virtual void onTriggerEnter(Object& /*other*/) {}
    virtual void onTriggerExit(Object& /*other*/) {}
    virtual void onApplicationQuit() {}

private:
    // The engine attaches components and keeps which hooks have run.
    friend class EngineAccess;
    friend class Scene;
    void attach(Object& object, const ComponentType& type) {
        object_ = &object;
        type_ = &type;
    }
    bool awoken = false;
    bool started = false;
    bool updateIsEmpty = false;
    bool fixedUpdateIsEmpty = false;

    Object* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
};

}  // namespace tt

namespace tt {

// The log line for the exception being handled (a missing reference or any
// other standard error); one of another kind goes on up. Only called from a
// catch block.
void reportStoppedHandler(Component& c, const char* hook);

// Runs one hook or operation of a component. A missing reference (or any
// other error it throws) stops that handler at that step: one error line
// naming the object, the component, the field and the hook goes to the log,
// and the game goes on. Returns false when the handler was stopped.
// A template, since the frame passes run it for every hook of every frame.
template <class Fn>
bool runGuarded(Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        reportStoppedHandler(c, hook);
    }
    return false;
}

}  // namespace tt
