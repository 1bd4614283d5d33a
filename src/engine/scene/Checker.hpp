// The checker's parts, shared by the files that hold them: objects and
// template overlays (CheckObjects.cpp), designer values (CheckValues.cpp),
// references (CheckReferences.cpp), tiles (CheckTiles.cpp) and the reading of
// whole scene and template files (SceneCheck.cpp). Not for use outside
// src/engine/scene.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/JsonText.hpp"
#include "engine/scene/DataImpl.hpp"
#include "engine/scene/PartParsers.hpp"

namespace tt::data {

// Deep enough for any real hierarchy, shallow enough for the stack.
inline constexpr int kMaxDepth = 32;

// Splits "a/b/c"; nullopt for an empty segment.
std::optional<std::vector<std::string>> splitPath(std::string_view path);

// What a reference kind needs its target to carry, as named in errors; ""
// when the target has it.
std::string missingPart(FieldKind kind, const std::string& componentType, const ObjectDef& target);

// An object in the pre-order walk: its children follow it, each one's
// subtree ending where the next child starts.
struct FlatNode {
    ObjectDef* def = nullptr;
    int end = 0;  // one past the last object of its subtree
};

// How far an object's parents have taken it: the largest world coordinate
// they reach and their scales multiplied, per axis at most.
struct Reach {
    float offset = 0;
    float scale = 1;
};

inline float largest(Vec2 v) { return std::max(std::fabs(v.x), std::fabs(v.y)); }
inline float largest(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

class Checker {
public:
    Checker(GameData::Impl& impl, std::vector<LoadError>& errors, bool templateUnit)
        : impl_(impl), errors_(errors), templateUnit_(templateUnit) {}

    std::vector<std::string> chain;  // templates being expanded
    // The objects handed to object() belong to this check alone (the children
    // of a template copy's merged value), so values may move out of them.
    // Errors found later locate places through template overlays only, and
    // those are never handed over: a copy is checked from its merged value.
    bool ownsInput = false;
    // Keeps alive what the objects handed to object() belong to, when they
    // outlive the check (a template's source, a scene file): part values not
    // handed over then point into it instead of being copied.
    std::shared_ptr<const void> inputOwner;

    void error(const Path& at, const std::string& object, std::string message) {
        auto [file, pointer] = locate(at);
        errors_.push_back({std::move(file), std::move(pointer), object, std::move(message)});
    }

    const Project& project() const { return impl_.project; }
    GameData::Impl& impl() { return impl_; }

    std::optional<ObjectDef> object(const json& j, const Path& at, int depth, Reach reach = {});
    // Counts objects made outside object(), such as tile runs; false (with
    // one error) once the unit holds more than it may.
    bool spend(size_t objects, const Path& at);

    // Resolves every pending reference of the unit; `roots` are its objects.
    void resolve(std::vector<ObjectDef>& roots, size_t fileRoots);
    void resolve(ObjectDef& root);

    bool asset(const json& v, const Path& at, const std::string& obj, FieldKind kind);
    // Whether asset() would accept the value without a word, found cheaply.
    bool assetOk(const json& v, FieldKind kind);
    int layer(const json& v, const Path& at, const std::string& obj);
    bool reference(const json& v, const Path& at, const std::string& obj, int self, FieldKind kind,
                   const std::string& componentType, int component, int value, int element);

    bool pathResolves(std::string_view path);
    bool readColor(const json& v, Color& out);

    // A template unit's references to names it does not hold itself, which
    // only the scene its copy lands in can answer.
    std::vector<PendingRef>& outward() { return outward_; }

private:
    std::optional<ObjectDef> preparedCopy(const json& j, int depth, Reach reach);
    bool assetFound(const std::string& name, FieldKind kind);
    void body(const json& v, const Path& at, ObjectDef& def);
    void colliders(const json& v, const Path& at, ObjectDef& def);
    void components(const json& v, const Path& at, ObjectDef& def, int self);
    std::optional<ComponentDef> component(const ComponentType& type, const json& fields, const Path& at,
                                          const std::string& obj, int self, int index, bool listForm);
    std::optional<FieldValueDef> value(const FieldInfo& f, const json& v, const Path& at, const std::string& obj,
                                       int self, int component, int valueIndex);
    void resolveRoots(std::span<ObjectDef> roots);
    void flatten(ObjectDef& def);
    int find(int begin, int end, const std::vector<std::string>& segments);
    int childNamed(int parent, std::string_view name);
    void finish(size_t fileEnd);

    GameData::Impl& impl_;
    std::vector<LoadError>& errors_;
    bool templateUnit_;
    int next_ = 0;
    std::vector<int> scopes_;
    std::vector<PendingRef> pending_;
    std::vector<PendingRef> outward_;
    std::vector<FlatNode> flat_;
    bool overBudget_ = false;
    size_t made_ = 0;  // objects of the unit so far, tile runs included
    // Indexes over flat_, so resolving references takes a lookup each.
    struct ChildKey {
        int parent;
        std::string_view name;
        bool operator==(const ChildKey&) const = default;
    };
    struct ChildHash {
        size_t operator()(const ChildKey& k) const noexcept {
            return std::hash<std::string_view>{}(k.name) * 31 + static_cast<size_t>(k.parent);
        }
    };
    // Every object by name, then by pre-order position: one sorted list,
    // made once the unit's tree is flattened. Names are ordered by length
    // first, so most comparisons never reach the characters.
    struct Named {
        std::string_view name;
        int index;
        friend bool operator<(const Named& a, const Named& b) {
            if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
            if (int c = a.name.compare(b.name)) return c < 0;
            return a.index < b.index;
        }
    };
    std::vector<Named> byName_;
    std::unordered_map<ChildKey, int, ChildHash> firstChild_;
    bool childIndexMade_ = false;
    std::unordered_map<std::string, int> found_;  // "begin end path" -> target
};

// A part parser's view of the checker at one object key. Its place is
// worked out only when something needs it: most parts have nothing to report.
class PartCheckAt final : public PartCheck {
public:
    PartCheckAt(Checker& c, const Path& object, std::string_view key, const std::string& obj, int self)
        : c_(c), object_(object), key_(key), obj_(obj), self_(self) {}

    void error(std::string_view pointer, std::string message) override {
        c_.error(at().below(pointer), obj_, std::move(message));
    }
    bool sprite(const json& v, std::string_view p) override { return assetAt(v, p, FieldKind::Sprite); }
    bool clip(const json& v, std::string_view p) override { return assetAt(v, p, FieldKind::Clip); }
    bool templ(const json& v, std::string_view p) override { return assetAt(v, p, FieldKind::Template); }
    int layer(const json& v, std::string_view p) override { return c_.layer(v, at().below(p), obj_); }
    bool reference(const json& v, std::string_view p, FieldKind kind) override {
        if (v.is_null()) return true;
        return c_.reference(v, at().below(p), obj_, self_, kind, "", -1, -1, 0);
    }
    const Project& project() const override { return c_.project(); }
    const std::filesystem::path& gameDir() const override { return c_.impl().dir; }
    std::any& kept(std::string_view key) override {
        auto& slots = c_.impl().kept;
        auto it = slots.find(key);
        if (it == slots.end()) it = slots.emplace(std::string(key), std::any{}).first;
        return it->second;
    }

private:
    const Path& at() {
        if (!at_) at_ = object_ / key_;
        return *at_;
    }
    bool assetAt(const json& v, std::string_view p, FieldKind kind) {
        return c_.assetOk(v, kind) || c_.asset(v, at().below(p), obj_, kind);
    }

    Checker& c_;
    const Path& object_;
    std::string_view key_;
    std::optional<Path> at_;
    const std::string& obj_;
    int self_;
};

// A scene file's own keys beside its objects: settings, physics, tiles.
struct SceneReader {
    Checker& c;
    SceneDef& def;

    void settings(const json& v, const Path& at, std::vector<std::pair<std::string, Path>>& camera);
    void physics(const json& v, const Path& at);

    struct Cell {
        bool solid = false;
        std::string tag = "Untagged";
        int layer = 0;
    };

    void tiles(const json& v, const Path& at);
    void tileLayer(const json& v, const Path& at, size_t index);
    Cell legendEntry(const json& v, const Path& at, TileLayer& layer, char ch, bool& ok);
};

}  // namespace tt::data
