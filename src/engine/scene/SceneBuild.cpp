// The builder: copies checked scene and template data into a Scene. Every
// object is created before any value is filled, so references may point
// forwards as well as backwards.
#include <algorithm>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/EngineAccess.hpp"
#include "engine/scene/DataImpl.hpp"
#include "engine/scene/PartParsers.hpp"
#include "platform/Log.hpp"

namespace tt {
namespace {

// The first object of `candidates` named like the path's first segment that
// has the rest of the path below it.
template <class Range>
Object* findPath(const Range& candidates, std::string_view path) {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& c : candidates) {
        Object* o = &*c;
        if (o->name() != first) continue;
        if (rest.empty()) return o;
        if (Object* found = o->child(rest)) return found;
    }
    return nullptr;
}

class Builder final : public PartBuild {
public:
    explicit Builder(Scene& scene) : scene_(scene) {}

    Scene& scene() override { return scene_; }

    // Parts look targets up one by one: by name through an index of the
    // unit's objects, made on the first lookup, once every object exists.
    // The index is one list sorted by name (creation order among equal
    // names): a canvas names hundreds of objects, one list per name cost
    // more than the lookups it served.
    Object* find(std::string_view path) override {
        if (byName_.empty() && !objects_.empty()) {
            byName_.reserve(objects_.size());
            for (Object* o : objects_) byName_.push_back({o->name(), o});
            std::stable_sort(byName_.begin(), byName_.end(), Named::byName);
        }
        const size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto [from, to] = std::equal_range(byName_.begin(), byName_.end(), Named{first, nullptr}, Named::byName);
        for (auto it = from; it != to && !path.empty(); ++it) {
            if (rest.empty()) return it->object;
            if (Object* found = it->object->child(rest)) return found;
        }
        return findPath(scene_.objects(), path);
    }

    Object& create(const ObjectDef& def, Object* parent) {
        Object& o = scene_.createObject(def.name, parent);
        o.setTag(def.tag);
        o.setLayer(def.layer);
        o.setLocalPosition(def.position);
        o.setLocalRotation(def.rotation);
        o.setScale(def.scale);
        o.setSurvivesSceneChange(def.survivesSceneChange);
        objects_.push_back(&o);
        defs_.push_back(&def);
        for (auto& c : def.children) create(c, &o);
        return o;
    }

    // Parts and components of every object created so far, then their
    // designer values, then the inactive ones are switched off.
    void finish() {
        components_.assign(objects_.size(), {});
        for (size_t i = 0; i < objects_.size(); ++i) attach(i);
        for (size_t i = 0; i < objects_.size(); ++i) fill(i);
        for (size_t i = 0; i < objects_.size(); ++i)
            if (!defs_[i]->active) objects_[i]->setActive(false);
    }

private:
    void attach(size_t i) {
        Object& o = *objects_[i];
        const ObjectDef& def = *defs_[i];
        if (def.body || !def.colliders.empty()) {
            BodyDef body;
            if (def.body) body = *def.body;
            else body.type = BodyType::Static;
            EngineAccess::setBody(o, scene_.physics().createBody(o, body));
            for (auto& c : def.colliders) EngineAccess::addCollider(o, scene_.physics().createCollider(o, c));
        }
        for (auto& p : def.parts)
            if (p.parser && p.parser->build) p.parser->build(o, *p.value, *this);
        for (auto& cd : def.components) {
            auto c = cd.type->create();
            EngineAccess::attach(*c, o, *cd.type);
            components_[i].push_back(&EngineAccess::addComponent(o, std::move(c)));
        }
    }

    Object* target(const RefTarget& t) {
        if (t.index >= 0 && static_cast<size_t>(t.index) < objects_.size()) return objects_[static_cast<size_t>(t.index)];
        if (!t.path.empty()) return findPath(scene_.objects(), t.path);
        return nullptr;
    }

    void problem(Object& o, const ComponentDef& cd, const FieldInfo& f, const std::string& what) {
        o.ctx().log().error("object '" + o.name() + "': " + cd.type->name + "." + f.name + ": " + what);
    }

    void fill(size_t i) {
        Object& o = *objects_[i];
        const ObjectDef& def = *defs_[i];
        for (size_t k = 0; k < def.components.size(); ++k) {
            const ComponentDef& cd = def.components[k];
            Component& c = *components_[i][k];
            for (auto& v : cd.values) write(o, cd, c, v);
        }
    }

    // Value kinds copy what the checker read; references find their targets
    // among the built objects, then the field points at what each carries.
    void write(Object& o, const ComponentDef& cd, Component& c, const FieldValueDef& v) {
        const FieldInfo& f = *v.field;
        const FieldKindInfo& k = fieldKindInfo(f.kind);
        if (!k.reference) {
            if (f.address) k.write(f.address(c), v.value);
            return;
        }
        auto find = [&](const RefTarget& t) {
            Object* obj = target(t);
            if (!obj && !t.unset()) problem(o, cd, f, "no object '" + t.path + "' in the scene");
            return obj;
        };
        Object* lacking = nullptr;
        if (k.list()) {
            std::vector<Object*> targets;
            targets.reserve(v.refs.size());
            for (auto& t : v.refs) targets.push_back(find(t));
            if (f.assign) lacking = f.assign(c, targets);
        } else if (!v.refs.empty()) {
            Object* obj = find(v.refs.front());
            if (!obj) return;  // unset or gone: the default stays
            if (f.assign) lacking = f.assign(c, std::span<Object* const>(&obj, 1));
        }
        if (lacking) problem(o, cd, f, "object '" + lacking->name() + "' lacks the part or component");
    }

    Scene& scene_;
    std::vector<Object*> objects_;           // pre-order, as the checker numbered them
    std::vector<const ObjectDef*> defs_;
    std::vector<std::vector<Component*>> components_;
    struct Named {
        std::string_view name;
        Object* object;
        // By length first: most comparisons then never reach the characters.
        static bool byName(const Named& a, const Named& b) {
            return a.name.size() != b.name.size() ? a.name.size() < b.name.size() : a.name < b.name;
        }
    };
    std::vector<Named> byName_;
};

}  // namespace

void GameData::build(Scene& scene, const SceneDef& def) {
    scene.settings() = def.settings;
    scene.tiles() = def.tiles;
    Builder b(scene);
    for (auto& o : def.objects) b.create(o, nullptr);
    b.finish();
}

Object& GameData::instantiate(Scene& scene, const ObjectDef& def, Vec3 position) {
    Builder b(scene);
    Object& root = b.create(def, nullptr);
    root.setLocalPosition(position);
    root.setLocalRotation(Vec3{});
    b.finish();
    return root;
}

}  // namespace tt
