// Checked scene and template data: what the checker found valid, in the form
// the builder copies into a Scene without looking at JSON again (except the
// values of parts, which their own parsers build from).
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Scene.hpp"
#include "engine/scene/PartParsers.hpp"
#include "platform/Fields.hpp"
#include "platform/Physics.hpp"

namespace tt {

// The target of a reference: an object of the same scene or template by its
// position in a pre-order walk of the file's objects, or (in a template, for
// a name the template does not have) a name or path looked up in the scene
// the copy lands in.
struct RefTarget {
    int index = -1;
    std::string path;
    bool unset() const { return index < 0 && path.empty(); }
};

// One designer value that a file sets: a value kind holds it as the member's
// own type, ready to copy in; a reference kind holds one target per slot
// (one for a single reference), filled once the whole unit is read.
struct FieldValueDef {
    const FieldInfo* field = nullptr;
    std::any value;
    std::vector<RefTarget> refs;
};

struct ComponentDef {
    const ComponentType* type = nullptr;
    std::vector<FieldValueDef> values;  // only the fields the file sets
};

// A presentation part ("sprite", "animator", ...) kept as checked JSON for
// the parser that registered its key. Shared, because every copy of a
// checked template builds from the same values.
struct PartDef {
    const PartParser* parser = nullptr;
    std::shared_ptr<const DataJson> value;
};

struct ObjectDef {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Vec3 position;  // local to the parent
    Vec3 rotation;  // Euler degrees, local
    Vec2 scale{1, 1};
    bool active = true;
    bool survivesSceneChange = false;
    std::optional<BodyDef> body;  // colliders without one get a static body
    std::vector<ColliderDef> colliders;
    std::vector<PartDef> parts;
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;

    bool hasPart(std::string_view key) const;
    bool hasComponent(std::string_view type) const;
    // Objects in this tree, itself included.
    size_t count() const;
};

struct SceneDef {
    std::string name;
    int index = -1;
    std::string file;
    SceneSettings settings;
    std::optional<Vec2> gravity;  // the scene's own gravity, if it sets one
    std::vector<TileLayer> tiles;
    // The file's root objects in order, then one object per solid tile run.
    std::vector<ObjectDef> objects;
};

}  // namespace tt
