// Base of everything attached to an object besides components: body,
// colliders, sprite renderer, animator, audio source, user-interface element.
#pragma once

#include "platform/Ref.hpp"

namespace tt {

class Object;

class Part : public Handled {
public:
    explicit Part(Object& owner) : owner_(&owner) {}
    Object& object() const { return *owner_; }

    // Engine notifications; parts that mirror the transform or the active
    // state elsewhere (a physics body, a drawn element) override them.
    virtual void onTransformChanged() {}
    virtual void onActiveChanged(bool /*activeInHierarchy*/) {}
    virtual void onLayerChanged() {}

private:
    Object* owner_;
};

}  // namespace tt
