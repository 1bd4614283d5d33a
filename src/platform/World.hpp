// The objects of the active scene: finding, copying templates, removing.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/Assets.hpp"
#include "platform/Math.hpp"

namespace tt {

class Object;

class World {
public:
    virtual ~World() = default;

    // The first object with that exact name (active or not), or nullptr.
    virtual Object* find(std::string_view name) const = 0;
    // The first active object with that tag, or nullptr.
    virtual Object* findWithTag(std::string_view tag) const = 0;
    // Every active object with that tag.
    virtual std::vector<Object*> findAllWithTag(std::string_view tag) const = 0;
    // Calls fn for every object (active or not, children included) in
    // creation order; objects fn creates on the way are visited too.
    virtual void forEachObject(const std::function<void(Object&)>& fn) const = 0;

    // A copy of a template at a position with no rotation. Throws
    // MissingReference for an empty template.
    virtual Object& instantiate(const Template& templ, Vec3 position) = 0;
    // Removal at the end of the frame, or after a delay in game seconds. A
    // repeated request never postpones an earlier one.
    virtual void destroy(Object& object, float delaySeconds = 0) = 0;

    // Layer number by its name in the project, or -1.
    virtual int layerNamed(std::string_view name) const = 0;
};

}  // namespace tt
