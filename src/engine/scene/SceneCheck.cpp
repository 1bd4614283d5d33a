// The checker: turns scene and template JSON into SceneDef / ObjectDef,
// collecting every problem instead of stopping at the first.
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "engine/JsonText.hpp"
#include "engine/scene/DataImpl.hpp"
#include "engine/scene/PartParsers.hpp"

namespace tt {

bool ObjectDef::hasPart(std::string_view key) const {
    for (auto& p : parts)
        if (p.parser && p.parser->key == key) return true;
    return false;
}

bool ObjectDef::hasComponent(std::string_view type) const {
    for (auto& c : components)
        if (c.type && c.type->name == type) return true;
    return false;
}

size_t ObjectDef::count() const {
    size_t n = 1;
    for (auto& c : children) n += c.count();
    return n;
}

namespace {

using namespace data;

// Deep enough for any real hierarchy, shallow enough for the stack.
constexpr int kMaxDepth = 32;


FieldKind elementKind(FieldKind list) {
    switch (list) {
        case FieldKind::FloatList: return FieldKind::Float;
        case FieldKind::IntList: return FieldKind::Int;
        case FieldKind::StringList: return FieldKind::String;
        case FieldKind::SpriteList: return FieldKind::Sprite;
        case FieldKind::ClipList: return FieldKind::Clip;
        case FieldKind::TemplateList: return FieldKind::Template;
        case FieldKind::ObjectList: return FieldKind::ObjectRef;
        default: return list;
    }
}

// Splits "a/b/c"; nullopt for an empty segment.
std::optional<std::vector<std::string>> splitPath(std::string_view path) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view seg = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (seg.empty()) return std::nullopt;
        out.emplace_back(seg);
        if (slash == std::string_view::npos) return out;
        start = slash + 1;
    }
}

// What a reference kind needs its target to carry, as named in errors; ""
// when the target has it.
std::string missingPart(FieldKind kind, const std::string& componentType, const ObjectDef& target) {
    switch (kind) {
        case FieldKind::BodyRef: return target.body || !target.colliders.empty() ? "" : "body";
        case FieldKind::ColliderRef: return target.colliders.empty() ? "collider" : "";
        case FieldKind::SpriteRendererRef: return target.hasPart("sprite") ? "" : "sprite";
        case FieldKind::AnimatorRef: return target.hasPart("animator") ? "" : "animator";
        case FieldKind::AudioSourceRef: return target.hasPart("audio") ? "" : "audio source";
        case FieldKind::TextRef: return target.hasPart("text") ? "" : "text";
        case FieldKind::ImageRef: return target.hasPart("image") ? "" : "image";
        case FieldKind::ComponentRef:
            return target.hasComponent(componentType) ? "" : "component " + componentType;
        default: return "";
    }
}

struct PendingRef {
    int object = -1;      // pre-order index of the object that refers
    int component = -1;   // -1: a part's reference, only checked
    int value = -1;
    int element = 0;
    FieldKind kind = FieldKind::ObjectRef;
    std::string componentType;
    std::string text;
    std::vector<std::string> segments;
    Path at;
    std::string objectName;
    std::vector<int> scopes;  // roots of enclosing template copies, innermost first
};

struct FlatNode {
    ObjectDef* def = nullptr;
    std::vector<int> children;
    int end = 0;  // one past the last object of its subtree
};

// How far an object's parents have taken it: the largest world coordinate
// they reach and their scales multiplied, per axis at most.
struct Reach {
    float offset = 0;
    float scale = 1;
};

float largest(Vec2 v) { return std::max(std::fabs(v.x), std::fabs(v.y)); }
float largest(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

class Checker {
public:
    Checker(GameData::Impl& impl, std::vector<LoadError>& errors, bool templateUnit)
        : impl_(impl), errors_(errors), templateUnit_(templateUnit) {}

    std::vector<std::string> chain;  // templates being expanded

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
    int layer(const json& v, const Path& at, const std::string& obj);
    bool reference(const json& v, const Path& at, const std::string& obj, int self, FieldKind kind,
                   const std::string& componentType, int component, int value, int element);

    bool pathResolves(std::string_view path);
    bool readColor(const json& v, Color& out);

private:
    void body(const json& v, const Path& at, ObjectDef& def);
    void colliders(const json& v, const Path& at, ObjectDef& def);
    void components(const json& v, const Path& at, ObjectDef& def, int self);
    std::optional<ComponentDef> component(const ComponentType& type, const json& fields, const Path& at,
                                          const std::string& obj, int self, int index, bool listForm);
    std::optional<FieldData> value(const FieldInfo& f, const json& v, const Path& at, const std::string& obj,
                                   int self, int component, int valueIndex);
    void flatten(ObjectDef& def);
    int find(int begin, int end, const std::vector<std::string>& segments);
    int childNamed(int parent, std::string_view name) const;
    void finish(size_t fileEnd);

    GameData::Impl& impl_;
    std::vector<LoadError>& errors_;
    bool templateUnit_;
    int next_ = 0;
    std::vector<int> scopes_;
    std::vector<PendingRef> pending_;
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
    std::unordered_map<std::string_view, std::vector<int>> byName_;
    std::unordered_map<ChildKey, int, ChildHash> firstChild_;
    std::unordered_map<std::string, int> found_;  // "begin end path" -> target
};

// A part parser's view of the checker at one object key.
class PartCheckAt final : public PartCheck {
public:
    PartCheckAt(Checker& c, Path at, std::string obj, int self)
        : c_(c), at_(std::move(at)), obj_(std::move(obj)), self_(self) {}

    void error(std::string_view pointer, std::string message) override {
        c_.error(at_.below(pointer), obj_, std::move(message));
    }
    bool sprite(const json& v, std::string_view p) override {
        return c_.asset(v, at_.below(p), obj_, FieldKind::Sprite);
    }
    bool clip(const json& v, std::string_view p) override {
        return c_.asset(v, at_.below(p), obj_, FieldKind::Clip);
    }
    bool templ(const json& v, std::string_view p) override {
        return c_.asset(v, at_.below(p), obj_, FieldKind::Template);
    }
    int layer(const json& v, std::string_view p) override { return c_.layer(v, at_.below(p), obj_); }
    bool reference(const json& v, std::string_view p, FieldKind kind) override {
        if (v.is_null()) return true;
        return c_.reference(v, at_.below(p), obj_, self_, kind, "", -1, -1, 0);
    }
    const Project& project() const override { return c_.project(); }
    const std::filesystem::path& gameDir() const override { return c_.impl().dir; }

private:
    Checker& c_;
    Path at_;
    std::string obj_;
    int self_;
};

bool Checker::readColor(const json& v, Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    uint8_t parts[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < v.size(); ++i) {
        int n = 0;
        if (!readInt(v[i], n) || n < 0 || n > 255) return false;
        parts[i] = static_cast<uint8_t>(n);
    }
    out = Color{parts[0], parts[1], parts[2], parts[3]};
    return true;
}

bool Checker::asset(const json& v, const Path& at, const std::string& obj, FieldKind kind) {
    if (!v.is_string()) {
        error(at, obj, std::string("expected ") + fieldKindName(kind));
        return false;
    }
    const std::string& name = v.get_ref<const std::string&>();
    if (name.empty()) return true;
    const char* what = kind == FieldKind::Sprite ? "sprite" : kind == FieldKind::Clip ? "sound" : "template";
    if (!validAssetName(name)) {
        error(at, obj, std::string("bad ") + what + " name " + inQuotes(name));
        return false;
    }
    std::string file = kind == FieldKind::Sprite  ? impl_.display("art/" + name + ".png")
                       : kind == FieldKind::Clip ? impl_.display("audio/" + name + ".wav")
                                                 : impl_.templateFile(name);
    if (!impl_.fileExists(file)) {
        error(at, obj, std::string("missing ") + what + " " + inQuotes(name) + " (" + impl_.whyNoFile(file) + ")");
        return false;
    }
    return true;
}

int Checker::layer(const json& v, const Path& at, const std::string& obj) {
    int n = -1;
    if (v.is_string()) {
        n = impl_.project.layerIndex(v.get_ref<const std::string&>());
        if (n < 0) error(at, obj, "unknown layer " + inQuotes(v.get_ref<const std::string&>()));
        return n;
    }
    if (readInt(v, n) && n >= 0 && n <= 31) return n;
    error(at, obj, "expected a layer name or a number from 0 to 31");
    return -1;
}

bool Checker::reference(const json& v, const Path& at, const std::string& obj, int self, FieldKind kind,
                        const std::string& componentType, int component, int value, int element) {
    if (!v.is_string()) {
        error(at, obj, std::string("expected ") + fieldKindName(kind));
        return false;
    }
    const std::string& text = v.get_ref<const std::string&>();
    auto segments = splitPath(text);
    if (!segments) {
        error(at, obj, "bad object path " + inQuotes(text));
        return false;
    }
    PendingRef r;
    r.object = self;
    r.component = component;
    r.value = value;
    r.element = element;
    r.kind = kind;
    r.componentType = componentType;
    r.text = text;
    r.segments = std::move(*segments);
    r.at = at;
    r.objectName = obj;
    r.scopes.assign(scopes_.rbegin(), scopes_.rend());
    pending_.push_back(std::move(r));
    return true;
}

std::optional<FieldData> Checker::value(const FieldInfo& f, const json& v, const Path& at,
                                        const std::string& obj, int self, int component, int valueIndex) {
    auto fail = [&]() -> std::optional<FieldData> {
        error(at, obj, std::string("expected ") + fieldKindName(f.kind));
        return std::nullopt;
    };
    if (v.is_null()) return std::nullopt;  // unset: the component keeps its default
    switch (f.kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) return fail();
            return FieldData{v.get<bool>()};
        case FieldKind::Int: {
            int n = 0;
            if (!readInt(v, n)) return fail();
            return FieldData{n};
        }
        case FieldKind::Float: {
            float x = 0;
            if (!readFloat(v, x)) return fail();
            return FieldData{x};
        }
        case FieldKind::String:
            if (!v.is_string()) return fail();
            return FieldData{v.get<std::string>()};
        case FieldKind::Vec2: {
            Vec2 p;
            if (!readVec2(v, p)) return fail();
            return FieldData{p};
        }
        case FieldKind::Vec3: {
            Vec3 p;
            if (!readVec3(v, p)) return fail();
            return FieldData{p};
        }
        case FieldKind::Color: {
            Color c;
            if (!readColor(v, c)) return fail();
            return FieldData{c};
        }
        case FieldKind::Layers: {
            if (!v.is_array()) return fail();
            LayerMask mask;
            bool ok = true;
            for (size_t i = 0; i < v.size(); ++i) {
                int n = layer(v[i], at / i, obj);
                if (n < 0) ok = false;
                else mask.bits |= 1u << n;
            }
            if (!ok) return std::nullopt;
            return FieldData{mask};
        }
        case FieldKind::Sprite:
        case FieldKind::Clip:
        case FieldKind::Template:
            if (!asset(v, at, obj, f.kind)) return std::nullopt;
            return FieldData{v.get<std::string>()};
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::BodyRef:
        case FieldKind::ColliderRef:
        case FieldKind::SpriteRendererRef:
        case FieldKind::AnimatorRef:
        case FieldKind::AudioSourceRef:
        case FieldKind::TextRef:
        case FieldKind::ImageRef:
            if (v.is_string() && v.get_ref<const std::string&>().empty()) return std::nullopt;
            if (!reference(v, at, obj, self, f.kind, f.componentType, component, valueIndex, 0))
                return std::nullopt;
            return FieldData{std::vector<RefTarget>(1)};
        case FieldKind::FloatList:
        case FieldKind::IntList:
        case FieldKind::StringList:
        case FieldKind::SpriteList:
        case FieldKind::ClipList:
        case FieldKind::TemplateList:
        case FieldKind::ObjectList: {
            if (!v.is_array()) return fail();
            FieldKind ek = elementKind(f.kind);
            bool ok = true;
            std::vector<float> floats;
            std::vector<int> ints;
            std::vector<std::string> texts;
            std::vector<RefTarget> refs;
            for (size_t i = 0; i < v.size(); ++i) {
                const json& e = v[i];
                Path ep = at / i;
                auto bad = [&] {
                    error(ep, obj, std::string("expected ") + fieldKindName(ek));
                    ok = false;
                };
                switch (ek) {
                    case FieldKind::Float: {
                        float x = 0;
                        if (readFloat(e, x)) floats.push_back(x);
                        else bad();
                        break;
                    }
                    case FieldKind::Int: {
                        int n = 0;
                        if (readInt(e, n)) ints.push_back(n);
                        else bad();
                        break;
                    }
                    case FieldKind::String:
                        if (e.is_string()) texts.push_back(e.get<std::string>());
                        else bad();
                        break;
                    case FieldKind::Sprite:
                    case FieldKind::Clip:
                    case FieldKind::Template:
                        if (asset(e, ep, obj, ek)) texts.push_back(e.get<std::string>());
                        else ok = false;
                        break;
                    default:  // ObjectList: null or "" keeps an empty slot
                        refs.emplace_back();
                        if (e.is_null() || (e.is_string() && e.get_ref<const std::string&>().empty())) break;
                        if (!reference(e, ep, obj, self, FieldKind::ObjectRef, "", component, valueIndex,
                                       static_cast<int>(i)))
                            ok = false;
                        break;
                }
            }
            if (!ok) return std::nullopt;
            if (ek == FieldKind::Float) return FieldData{std::move(floats)};
            if (ek == FieldKind::Int) return FieldData{std::move(ints)};
            if (ek == FieldKind::ObjectRef) return FieldData{std::move(refs)};
            return FieldData{std::move(texts)};
        }
    }
    return fail();
}

std::optional<ComponentDef> Checker::component(const ComponentType& type, const json& fields, const Path& at,
                                               const std::string& obj, int self, int index, bool listForm) {
    if (!fields.is_object()) {
        error(at, obj, "expected an object of field values");
        return std::nullopt;
    }
    ComponentDef def;
    def.type = &type;
    for (auto& [key, v] : fields.items()) {
        if (listForm && key == "type") continue;
        const FieldInfo* f = type.field(key);
        if (!f) {
            error(at / key, obj, "unknown field " + inQuotes(key) + " of " + type.name);
            continue;
        }
        size_t mark = pending_.size();
        auto data = value(*f, v, at / key, obj, self, index, static_cast<int>(def.values.size()));
        if (data) def.values.push_back({f, std::move(*data)});
        else  // nothing to fill, but the targets are still checked
            for (size_t i = mark; i < pending_.size(); ++i) pending_[i].component = -1;
    }
    return def;
}

void Checker::components(const json& v, const Path& at, ObjectDef& def, int self) {
    auto add = [&](const std::string& typeName, const json& fields, const Path& cp, const Path& typeAt,
                   bool listForm) {
        const ComponentType* type = ComponentRegistry::instance().find(typeName);
        if (!type) {
            error(typeAt, def.name, "unknown component type " + inQuotes(typeName));
            return;
        }
        auto c = component(*type, fields, cp, def.name, self, static_cast<int>(def.components.size()), listForm);
        if (c) def.components.push_back(std::move(*c));
    };
    if (v.is_object()) {
        for (auto& [key, fields] : v.items()) add(key, fields, at / key, at / key, false);
    } else if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) {
            const json& e = v[i];
            auto t = e.is_object() ? e.find("type") : json::const_iterator{};
            if (!e.is_object() || t == e.end() || !t->is_string()) {
                error(at / i, def.name, "expected an object with a \"type\"");
                continue;
            }
            add(t->get<std::string>(), e, at / i, at / i / "type", true);
        }
    } else {
        error(at, def.name, "expected an object of component types or a list of components");
    }
}

void Checker::body(const json& v, const Path& at, ObjectDef& def) {
    if (!v.is_object()) {
        error(at, def.name, "expected an object");
        return;
    }
    BodyDef b;
    for (auto& item : v.items()) {
        const std::string& key = item.key();
        const json& val = item.value();  // named: lambdas cannot capture bindings
        Path kp = at / key;
        auto flag = [&](bool& out) {
            if (val.is_boolean()) out = val.get<bool>();
            else error(kp, def.name, "expected a boolean");
        };
        auto number = [&](float& out, float min, bool strict) {
            float x = 0;
            if (!readFloat(val, x) || !(strict ? x > min : x >= min))
                error(kp, def.name, strict ? "expected a positive number" : "expected a number of at least 0");
            else if (x > kMaxFactor) error(kp, def.name, outOfRange(kMaxFactor));
            else out = x;
        };
        if (key == "type") {
            std::string t = val.is_string() ? val.get<std::string>() : "";
            if (t == "dynamic") b.type = BodyType::Dynamic;
            else if (t == "kinematic") b.type = BodyType::Kinematic;
            else if (t == "static") b.type = BodyType::Static;
            else error(kp, def.name, "expected \"dynamic\", \"kinematic\" or \"static\"");
        } else if (key == "simulated") flag(b.simulated);
        else if (key == "fixedRotation") flag(b.fixedRotation);
        else if (key == "bullet") flag(b.bullet);
        else if (key == "canSleep") flag(b.canSleep);
        else if (key == "mass") number(b.mass, 0, true);
        else if (key == "linearDamping") number(b.linearDamping, 0, false);
        else if (key == "angularDamping") number(b.angularDamping, 0, false);
        else if (key == "gravityScale") {
            if (!readFloat(val, b.gravityScale)) error(kp, def.name, "expected a number");
            else if (!within(b.gravityScale, kMaxFactor)) error(kp, def.name, outOfRange(kMaxFactor));
        } else if (key == "velocity") {
            if (!readVec2(val, b.velocity)) error(kp, def.name, "expected an array of 2 numbers");
            else if (!within(b.velocity, kMaxSpeed)) error(kp, def.name, outOfRange(kMaxSpeed));
        } else {
            error(kp, def.name, "unknown key " + inQuotes(key));
        }
    }
    def.body = b;
}

void Checker::colliders(const json& v, const Path& at, ObjectDef& def) {
    if (!v.is_array()) {
        error(at, def.name, "expected a list of colliders");
        return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        const json& e = v[i];
        Path cp = at / i;
        if (!e.is_object()) {
            error(cp, def.name, "expected an object");
            continue;
        }
        ColliderDef c;
        bool box = false, circle = false, ok = true;
        for (auto& [key, val] : e.items()) {
            Path kp = cp / key;
            auto bad = [&](const char* what) {
                error(kp, def.name, what);
                ok = false;
            };
            if (key == "box") {
                box = true;
                if (!readVec2(val, c.size) || c.size.x <= 0 || c.size.y <= 0)
                    bad("expected [width, height], both positive");
                else if (!within(c.size, kMaxSize))
                    bad(outOfRange(kMaxSize).c_str());
                c.shape = ShapeType::Box;
            } else if (key == "circle") {
                circle = true;
                if (!readFloat(val, c.radius) || c.radius <= 0) bad("expected a positive number");
                else if (c.radius > kMaxSize) bad(outOfRange(kMaxSize).c_str());
                c.shape = ShapeType::Circle;
            } else if (key == "offset") {
                if (!readVec2(val, c.offset)) bad("expected an array of 2 numbers");
                else if (!within(c.offset, kMaxCoordinate)) bad(outOfRange(kMaxCoordinate).c_str());
            } else if (key == "trigger") {
                if (val.is_boolean()) c.trigger = val.get<bool>();
                else bad("expected a boolean");
            } else if (key == "friction" || key == "bounciness") {
                float& out = key == "friction" ? c.friction : c.bounciness;
                if (!readFloat(val, out) || out < 0) bad("expected a number of at least 0");
                else if (out > kMaxFactor) bad(outOfRange(kMaxFactor).c_str());
            } else {
                error(kp, def.name, "unknown key " + inQuotes(key));
                ok = false;
            }
        }
        if (box == circle) {
            error(cp, def.name, box ? "a collider is a box or a circle, not both"
                                    : "a collider needs \"box\" or \"circle\"");
            ok = false;
        }
        if (ok) def.colliders.push_back(c);
    }
}

bool Checker::spend(size_t objects, const Path& at) {
    if (overBudget_) return false;
    if (made_ + objects <= kMaxObjects) {
        made_ += objects;
        return true;
    }
    overBudget_ = true;
    error(at, "", "more than " + std::to_string(kMaxObjects) + " objects in one " +
                      (templateUnit_ ? "template" : "scene"));
    return false;
}

std::optional<ObjectDef> Checker::object(const json& j0, const Path& at0, int depth, Reach reach) {
    if (!j0.is_object()) {
        error(at0, "", "expected an object");
        return std::nullopt;
    }
    if (depth > kMaxDepth) {
        error(at0, "", "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return std::nullopt;
    }
    if (!spend(1, at0)) return std::nullopt;

    // A copy of a template: the template's object with this one's keys laid over it.
    const json* j = &j0;
    Path at = at0;
    json merged;
    bool copy = false;
    if (auto t = j0.find("template"); t != j0.end()) {
        merged = j0;
        merged.erase("template");
        j = &merged;
        std::string name = t->is_string() ? t->get<std::string>() : "";
        if (!validAssetName(name)) {
            error(at0 / "template", "", "expected a template name");
        } else if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
            error(at0 / "template", "", "template " + inQuotes(name) + " contains itself");
        } else if (chain.size() >= static_cast<size_t>(kMaxTemplateDepth)) {
            error(at0 / "template", "", "templates nested deeper than " + std::to_string(kMaxTemplateDepth) +
                                            " levels");
        } else if (!impl_.fileExists(impl_.templateFile(name))) {
            error(at0 / "template", "", "missing template " + inQuotes(name) + " (" +
                                            impl_.whyNoFile(impl_.templateFile(name)) + ")");
        } else {
            auto src = impl_.source(name, chain);
            errors_.insert(errors_.end(), src->errors.begin(), src->errors.end());
            if (src->ok) {
                json patch = std::move(merged);
                merged = src->value;
                merged.merge_patch(patch);
                auto o = std::make_shared<Origin>();
                o->patch = &j0;
                o->patchAt = at0;
                o->baseAt = src->at;
                at = Path{std::move(o), {}};
                copy = true;
                // Counted before a single copy is made: templates that each
                // hold two of the next double with every level.
                const size_t objects = impl_.objectsIn(merged, depth, static_cast<int>(chain.size()) + 1);
                if (made_ - 1 + objects > kMaxObjects) {  // this object is counted already
                    overBudget_ = true;
                    error(at0 / "template", "", "template " + inQuotes(name) + " expands to " +
                                                    (objects > kMaxObjects ? "more than " + std::to_string(kMaxObjects)
                                                                           : std::to_string(objects)) +
                                                    " objects; one " + (templateUnit_ ? "template" : "scene") +
                                                    " holds at most " + std::to_string(kMaxObjects));
                    return std::nullopt;
                }
            }
        }
    }

    // A copy whose template failed has no name of its own to require; its
    // template's errors say what is wrong.
    bool nameOptional = j != &j0 && !copy;
    ObjectDef def;
    int self = next_++;
    if (copy) {
        chain.push_back(j0.at("template").get<std::string>());
        scopes_.push_back(self);
    }

    if (auto n = j->find("name"); n == j->end()) {
        if (!nameOptional) error(at, "", "missing key 'name'");
    } else if (!n->is_string() || n->get_ref<const std::string&>().empty()) {
        error(at / "name", "", "expected a non-empty text");
    } else if (n->get_ref<const std::string&>().find('/') != std::string::npos) {
        def.name = n->get<std::string>();
        error(at / "name", def.name, "an object name cannot contain '/'");
    } else {
        def.name = n->get<std::string>();
    }
    const std::string& obj = def.name;

    for (auto& [key, v] : j->items()) {
        Path kp = at / key;
        if (key == "name" || key == "children") {
            continue;
        } else if (key == "tag") {
            if (!v.is_string()) error(kp, obj, "expected a tag");
            else {
                const std::string& tag = v.get_ref<const std::string&>();
                auto& tags = impl_.project.tags;
                if (tag != "Untagged" && std::find(tags.begin(), tags.end(), tag) == tags.end())
                    error(kp, obj, "unknown tag " + inQuotes(tag));
                else def.tag = tag;
            }
        } else if (key == "layer") {
            int n = layer(v, kp, obj);
            if (n >= 0) def.layer = n;
        } else if (key == "position") {
            if (!readVec3(v, def.position)) error(kp, obj, "expected an array of 2 or 3 numbers");
            else if (!within(def.position, kMaxCoordinate)) error(kp, obj, outOfRange(kMaxCoordinate));
            if (!within(def.position, kMaxCoordinate)) def.position = Vec3{};
        } else if (key == "rotation") {
            float z = 0;
            if (readFloat(v, z)) def.rotation = Vec3{0, 0, z};
            else if (!v.is_array() || v.size() != 3 || !readVec3(v, def.rotation))
                error(kp, obj, "expected a number or an array of 3 numbers");
            if (!within(def.rotation, kMaxRotation)) {
                error(kp, obj, outOfRange(kMaxRotation));
                def.rotation = Vec3{};
            }
        } else if (key == "scale") {
            if (!readVec2(v, def.scale)) error(kp, obj, "expected an array of 2 numbers");
            else if (!within(def.scale, kMaxScale)) error(kp, obj, outOfRange(kMaxScale));
            if (!within(def.scale, kMaxScale)) def.scale = Vec2{1, 1};
        } else if (key == "active" || key == "survivesSceneChange") {
            if (!v.is_boolean()) error(kp, obj, "expected a boolean");
            else (key == "active" ? def.active : def.survivesSceneChange) = v.get<bool>();
        } else if (key == "body") {
            body(v, kp, def);
        } else if (key == "colliders") {
            colliders(v, kp, def);
        } else if (key == "components") {
            components(v, kp, def, self);
        } else if (const PartParser* parser = PartParsers::instance().find(key)) {
            PartCheckAt check(*this, kp, obj, self);
            if (parser->check) parser->check(v, check);
            def.parts.push_back({parser, v});
        } else {
            error(kp, obj, "unknown key " + inQuotes(key));
        }
    }

    // In the world, parents' offsets add up and their scales multiply.
    Reach mine{reach.offset + largest(def.position) * reach.scale, reach.scale * largest(def.scale)};
    if (mine.offset > kMaxCoordinate) {
        error(at / "position", obj, "lies more than " + std::to_string(static_cast<long>(kMaxCoordinate)) +
                                        " units from the world origin once its parents' positions are added");
        mine.offset = reach.offset;
    }
    if (mine.scale > kMaxScale) {
        error(at / "scale", obj, "scales more than " + std::to_string(static_cast<long>(kMaxScale)) +
                                     " times once its parents' scales are multiplied");
        mine.scale = reach.scale;
    }
    for (const ColliderDef& c : def.colliders) {
        const float size = c.shape == ShapeType::Box ? largest(c.size) : c.radius;
        if (size * mine.scale > kMaxSize || mine.offset + largest(c.offset) * mine.scale > kMaxCoordinate)
            error(at / "colliders", obj, "a collider reaches more than " +
                                             std::to_string(static_cast<long>(kMaxSize)) +
                                             " units in the world once scaled");
    }

    if (auto c = j->find("children"); c != j->end()) {
        Path cp = at / "children";
        if (!c->is_array()) {
            error(cp, obj, "expected a list of objects");
        } else {
            for (size_t i = 0; i < c->size(); ++i)
                if (auto child = object((*c)[i], cp / i, depth + 1, mine)) def.children.push_back(std::move(*child));
        }
    }

    if (copy) {
        chain.pop_back();
        scopes_.pop_back();
    }
    return def;
}

// Depth is bounded by the nesting limit the checker enforces.
void Checker::flatten(ObjectDef& def) {
    int self = static_cast<int>(flat_.size());
    flat_.push_back({&def, {}, 0});
    byName_[def.name].push_back(self);  // in pre-order, so each list is sorted
    for (auto& c : def.children) {
        int child = static_cast<int>(flat_.size());
        flatten(c);
        flat_[static_cast<size_t>(self)].children.push_back(child);
        firstChild_.try_emplace(ChildKey{self, c.name}, child);
    }
    flat_[static_cast<size_t>(self)].end = static_cast<int>(flat_.size());
}

int Checker::childNamed(int parent, std::string_view name) const {
    auto it = firstChild_.find(ChildKey{parent, name});
    return it == firstChild_.end() ? -1 : it->second;
}

// The first object in [begin, end) named segments[0] that has the rest of
// the path below it. Answers are kept: many references name the same target.
int Checker::find(int begin, int end, const std::vector<std::string>& segments) {
    auto named = byName_.find(segments[0]);
    if (named == byName_.end()) return -1;
    const std::vector<int>& candidates = named->second;
    auto first = std::lower_bound(candidates.begin(), candidates.end(), begin);
    if (segments.size() == 1) return first != candidates.end() && *first < end ? *first : -1;

    std::string key = std::to_string(begin) + ' ' + std::to_string(end);
    for (const std::string& seg : segments) key += '/' + seg;
    if (auto it = found_.find(key); it != found_.end()) return it->second;
    int result = -1;
    for (auto c = first; c != candidates.end() && *c < end && result < 0; ++c) {
        int cur = *c;
        for (size_t s = 1; s < segments.size() && cur >= 0; ++s) cur = childNamed(cur, segments[s]);
        result = cur;
    }
    found_.emplace(std::move(key), result);
    return result;
}

bool Checker::pathResolves(std::string_view path) {
    auto segments = splitPath(path);
    return segments && find(0, static_cast<int>(flat_.size()), *segments) >= 0;
}

void Checker::finish(size_t fileEnd) {
    for (auto& r : pending_) {
        int target = -1;
        for (int root : r.scopes) {
            target = find(root, flat_[static_cast<size_t>(root)].end, r.segments);
            if (target >= 0) break;
        }
        if (target < 0) target = find(0, static_cast<int>(fileEnd), r.segments);
        RefTarget result;
        if (target >= 0) {
            std::string missing = missingPart(r.kind, r.componentType, *flat_[static_cast<size_t>(target)].def);
            if (!missing.empty()) {
                error(r.at, r.objectName, "object " + inQuotes(r.text) + " has no " + missing);
                continue;
            }
            result.index = target;
        } else if (templateUnit_) {
            result.path = r.text;  // looked up in the scene the copy lands in
        } else {
            error(r.at, r.objectName, "no object " + inQuotes(r.text) + " in the scene");
            continue;
        }
        if (r.component < 0) continue;
        auto& comp = flat_[static_cast<size_t>(r.object)].def->components[static_cast<size_t>(r.component)];
        auto& refs = std::get<std::vector<RefTarget>>(comp.values[static_cast<size_t>(r.value)].data);
        refs[static_cast<size_t>(r.element)] = std::move(result);
    }
    pending_.clear();
}

void Checker::resolve(std::vector<ObjectDef>& roots, size_t fileRoots) {
    flat_.clear();
    byName_.clear();
    firstChild_.clear();
    found_.clear();
    for (size_t i = 0; i < fileRoots && i < roots.size(); ++i) flatten(roots[i]);
    finish(flat_.size());
}

void Checker::resolve(ObjectDef& root) {
    flat_.clear();
    byName_.clear();
    firstChild_.clear();
    found_.clear();
    flatten(root);
    finish(flat_.size());
}

// ---------------------------------------------------------------------------
// Scene files

struct SceneReader {
    Checker& c;
    SceneDef& def;

    void settings(const json& v, const Path& at, std::vector<std::pair<std::string, Path>>& camera) {
        if (!v.is_object()) {
            c.error(at, "", "expected an object");
            return;
        }
        SceneSettings& s = def.settings;
        for (auto& [key, val] : v.items()) {
            Path kp = at / key;
            if (key == "camera") {
                if (!val.is_string()) c.error(kp, "", "expected an object name");
                else {
                    s.camera = val.get<std::string>();
                    if (!s.camera.empty()) camera.emplace_back(s.camera, kp);
                }
            } else if (key == "viewHeight") {
                float h = 0;
                if (!readFloat(val, h) || h <= 0) c.error(kp, "", "expected a positive number");
                else if (h > kMaxSize) c.error(kp, "", outOfRange(kMaxSize));
                else s.viewHeight = h;
            } else if (key == "background") {
                if (!c.readColor(val, s.background))
                    c.error(kp, "", std::string("expected ") + fieldKindName(FieldKind::Color));
            } else if (key == "parallax") {
                if (!val.is_array()) {
                    c.error(kp, "", "expected a list of sprite names");
                    continue;
                }
                s.parallax.clear();
                for (size_t i = 0; i < val.size(); ++i)
                    if (c.asset(val[i], kp / i, "", FieldKind::Sprite) && !val[i].get_ref<const std::string&>().empty())
                        s.parallax.push_back(val[i].get<std::string>());
            } else if (key == "music") {
                if (c.asset(val, kp, "", FieldKind::Clip)) s.music = val.get<std::string>();
            } else {
                c.error(kp, "", "unknown key " + inQuotes(key));
            }
        }
    }

    void physics(const json& v, const Path& at) {
        if (!v.is_object()) {
            c.error(at, "", "expected an object");
            return;
        }
        for (auto& [key, val] : v.items()) {
            Path kp = at / key;
            Vec2 g;
            if (key != "gravity") c.error(kp, "", "unknown key " + inQuotes(key));
            else if (!readVec2(val, g)) c.error(kp, "", "expected an array of 2 numbers");
            else if (!within(g, kMaxSpeed)) c.error(kp, "", outOfRange(kMaxSpeed));
            else def.gravity = g;
        }
    }

    struct Cell {
        bool solid = false;
        std::string tag = "Untagged";
        int layer = 0;
    };

    void tiles(const json& v, const Path& at) {
        if (!v.is_array()) {
            c.error(at, "", "expected a list of tile layers");
            return;
        }
        for (size_t i = 0; i < v.size(); ++i) tileLayer(v[i], at / i, i);
    }

    void tileLayer(const json& v, const Path& at, size_t index) {
        if (!v.is_object()) {
            c.error(at, "", "expected an object");
            return;
        }
        TileLayer layer;
        layer.name = "tiles" + std::to_string(index);
        std::map<char, Cell> legend;
        bool ok = true;
        auto bad = [&](const Path& p, std::string m) {
            c.error(p, "", std::move(m));
            ok = false;
        };
        for (auto& [key, val] : v.items()) {
            Path kp = at / key;
            if (key == "name") {
                if (!val.is_string() || val.get_ref<const std::string&>().empty() ||
                    val.get_ref<const std::string&>().find('/') != std::string::npos)
                    bad(kp, "expected a name without '/'");
                else layer.name = val.get<std::string>();
            } else if (key == "origin") {
                if (!readVec2(val, layer.origin)) bad(kp, "expected an array of 2 numbers");
                else if (!within(layer.origin, kMaxCoordinate)) bad(kp, outOfRange(kMaxCoordinate));
            } else if (key == "tileSize") {
                if (!readFloat(val, layer.tileSize) || layer.tileSize <= 0) bad(kp, "expected a positive number");
                else if (layer.tileSize > kMaxTileSize) bad(kp, outOfRange(kMaxTileSize));
            } else if (key == "sortingOrder") {
                if (!readInt(val, layer.sortingOrder)) bad(kp, "expected an integer");
            } else if (key == "rows") {
                if (!val.is_array()) {
                    bad(kp, "expected a list of texts");
                    continue;
                }
                for (size_t r = 0; r < val.size(); ++r) {
                    if (val[r].is_string()) layer.rows.push_back(val[r].get<std::string>());
                    else bad(kp / r, "expected a text");
                }
            } else if (key == "legend") {
                if (!val.is_object()) {
                    bad(kp, "expected an object of characters to tiles");
                    continue;
                }
                for (auto& [ch, entry] : val.items()) {
                    Path ep = kp / ch;
                    if (ch.size() != 1 || static_cast<unsigned char>(ch[0]) < 0x21 ||
                        static_cast<unsigned char>(ch[0]) > 0x7e || ch[0] == '.') {
                        bad(ep, "legend keys are single visible characters other than '.'");
                        continue;
                    }
                    legend[ch[0]] = legendEntry(entry, ep, layer, ch[0], ok);
                }
            } else {
                bad(kp, "unknown key " + inQuotes(key));
            }
        }
        // Rows after the legend: which characters are known depends on it.
        if (auto rows = v.find("rows"); rows != v.end() && rows->is_array()) {
            for (size_t r = 0; r < rows->size(); ++r) {
                if (!(*rows)[r].is_string()) continue;
                const std::string& row = (*rows)[r].get_ref<const std::string&>();
                for (size_t col = 0; col < row.size(); ++col) {
                    char ch = row[col];
                    if (ch == '.' || ch == ' ' || legend.count(ch)) continue;
                    bad(at / "rows" / r, "unknown tile '" + std::string(1, ch) + "' at column " + std::to_string(col));
                    break;
                }
            }
        }
        if (!ok) return;
        // The far cells must stay in the world as well.
        size_t widest = 0;
        for (const std::string& row : layer.rows) widest = std::max(widest, row.size());
        const double ts0 = layer.tileSize;
        if (std::fabs(layer.origin.x) + static_cast<double>(widest) * ts0 > kMaxCoordinate ||
            std::fabs(layer.origin.y) + static_cast<double>(layer.rows.size()) * ts0 > kMaxCoordinate) {
            c.error(at / "rows", "", "the tiles reach more than " + std::to_string(static_cast<long>(kMaxCoordinate)) +
                                         " units from the world origin");
            return;
        }

        // One object per run of equal solid cells: a single long box, so
        // bodies do not catch on the seams between tiles.
        int run = 0;
        const float ts = layer.tileSize;
        for (size_t r = 0; r < layer.rows.size(); ++r) {
            const std::string& row = layer.rows[r];
            for (size_t col = 0; col < row.size();) {
                auto it = legend.find(row[col]);
                if (it == legend.end() || !it->second.solid) {
                    ++col;
                    continue;
                }
                size_t end = col;
                while (end < row.size() && row[end] == row[col]) ++end;
                if (!c.spend(1, at / "rows" / r)) return;
                ObjectDef o;
                o.name = layer.name + "#" + std::to_string(run++);
                o.tag = it->second.tag;
                o.layer = it->second.layer;
                float mid = (static_cast<float>(col) + static_cast<float>(end - 1)) * 0.5f;
                o.position = Vec3{layer.origin.x + mid * ts, layer.origin.y - static_cast<float>(r) * ts, 0};
                ColliderDef box;
                box.shape = ShapeType::Box;
                box.size = Vec2{static_cast<float>(end - col) * ts, ts};
                o.colliders.push_back(box);
                def.objects.push_back(std::move(o));
                col = end;
            }
        }
        def.tiles.push_back(std::move(layer));
    }

    Cell legendEntry(const json& v, const Path& at, TileLayer& layer, char ch, bool& ok) {
        Cell cell;
        if (!v.is_object()) {
            c.error(at, "", "expected an object");
            ok = false;
            return cell;
        }
        for (auto& [key, val] : v.items()) {
            Path kp = at / key;
            if (key == "sprite") {
                if (!c.asset(val, kp, "", FieldKind::Sprite)) ok = false;
                else if (!val.get_ref<const std::string&>().empty())
                    layer.sprites.emplace_back(ch, val.get<std::string>());
            } else if (key == "solid") {
                if (val.is_boolean()) cell.solid = val.get<bool>();
                else {
                    c.error(kp, "", "expected a boolean");
                    ok = false;
                }
            } else if (key == "tag") {
                auto& tags = c.project().tags;
                if (!val.is_string()) {
                    c.error(kp, "", "expected a tag");
                    ok = false;
                } else if (val != "Untagged" && std::find(tags.begin(), tags.end(), val.get<std::string>()) == tags.end()) {
                    c.error(kp, "", "unknown tag " + inQuotes(val.get<std::string>()));
                    ok = false;
                } else {
                    cell.tag = val.get<std::string>();
                }
            } else if (key == "layer") {
                int n = c.layer(val, kp, "");
                if (n < 0) ok = false;
                else cell.layer = n;
            } else {
                c.error(kp, "", "unknown key " + inQuotes(key));
                ok = false;
            }
        }
        return cell;
    }
};

}  // namespace

// ---------------------------------------------------------------------------

std::shared_ptr<data::TemplateSource> GameData::Impl::source(std::string_view name,
                                                             std::vector<std::string>& chain, int depth) {
    if (auto it = sources.find(name); it != sources.end()) return it->second;
    auto src = std::make_shared<data::TemplateSource>();
    std::string file = templateFile(name);
    std::string text;
    src->raw = std::make_unique<json>();
    if (data::readText(dir / "templates" / (std::string(name) + ".json"), file, text, src->errors, realDir) &&
        data::parseJson(text, file, *src->raw, src->errors)) {
        const json& root = *src->raw;
        src->at = data::fileRoot(file);
        if (!root.is_object()) {
            src->errors.push_back({file, "", "", "expected an object"});
        } else if (auto t = root.find("template"); t == root.end()) {
            src->value = root;
            src->ok = true;
        } else {
            // A template may start from another one.
            std::string base = t->is_string() ? t->get<std::string>() : "";
            data::Path tp = src->at / "template";
            auto err = [&](std::string m) {
                src->errors.push_back({file, "/template", "", std::move(m)});
            };
            if (!data::validAssetName(base)) err("expected a template name");
            else if (base == name || std::find(chain.begin(), chain.end(), base) != chain.end())
                err("template '" + base + "' contains itself");
            else if (depth + 1 >= data::kMaxTemplateDepth)
                err("templates start from one another more than " + std::to_string(data::kMaxTemplateDepth) +
                    " deep");
            else if (!fileExists(templateFile(base)))
                err("missing template '" + base + "' (" + whyNoFile(templateFile(base)) + ")");
            else {
                chain.emplace_back(name);
                auto b = source(base, chain, depth + 1);
                chain.pop_back();
                src->errors.insert(src->errors.end(), b->errors.begin(), b->errors.end());
                if (b->ok) {
                    json patch = root;
                    patch.erase("template");
                    src->value = b->value;
                    src->value.merge_patch(patch);
                    auto o = std::make_shared<data::Origin>();
                    o->patch = src->raw.get();
                    o->patchAt = src->at;
                    o->baseAt = b->at;
                    src->at = data::Path{std::move(o), {}};
                    src->base = b;
                    src->ok = true;
                }
            }
        }
    }
    sources.emplace(std::string(name), src);
    return src;
}

namespace {
size_t addCapped(size_t a, size_t b) { return std::min(a + b, data::kMaxObjects + 1); }
}  // namespace

size_t GameData::Impl::objectsIn(const data::json& j, int depth, int templateDepth) {
    if (!j.is_object() || depth > kMaxDepth || templateDepth > data::kMaxTemplateDepth) return 1;
    auto children = j.find("children");
    size_t n = 1;
    // A copy without children of its own keeps its template's.
    if (auto t = j.find("template"); t != j.end() && t->is_string() && children == j.end())
        n = objectsOfTemplate(t->get_ref<const std::string&>(), templateDepth + 1);
    if (children != j.end() && children->is_array())
        for (const data::json& c : *children) n = addCapped(n, objectsIn(c, depth + 1, templateDepth));
    return n;
}

size_t GameData::Impl::objectsOfTemplate(std::string_view name, int templateDepth) {
    // What a template expands to depends on how deep it sits (copies past the
    // limit are not made), so counts are kept per depth.
    std::string key = std::to_string(templateDepth) + ' ' + std::string(name);
    if (auto it = templateObjects.find(key); it != templateObjects.end()) return it->second;
    if (!data::validAssetName(name) || !fileExists(templateFile(name))) return 1;
    templateObjects.emplace(key, 1);  // a cycle counts once here; the checker reports it
    std::vector<std::string> chain;
    auto src = source(name, chain);
    size_t n = src->ok ? objectsIn(src->value, 0, templateDepth) : 1;
    templateObjects[key] = n;
    return n;
}

std::shared_ptr<SceneDef> GameData::Impl::checkScene(std::string_view name, const std::string& file,
                                                     std::string_view text, std::vector<LoadError>& errors) {
    size_t before = errors.size();
    json root;
    if (!data::parseJson(text, file, root, errors)) return nullptr;
    auto def = std::make_shared<SceneDef>();
    def->name = std::string(name);
    def->index = project.sceneIndex(name);
    def->file = file;
    Checker c(*this, errors, /*templateUnit=*/false);
    SceneReader reader{c, *def};
    data::Path at = data::fileRoot(file);
    std::vector<std::pair<std::string, data::Path>> camera;
    if (!root.is_object()) {
        c.error(at, "", "expected an object");
    } else {
        for (auto& [key, v] : root.items()) {
            data::Path kp = at / key;
            if (key == "settings") reader.settings(v, kp, camera);
            else if (key == "physics") reader.physics(v, kp);
            else if (key == "objects") {
                if (!v.is_array()) {
                    c.error(kp, "", "expected a list of objects");
                    continue;
                }
                for (size_t i = 0; i < v.size(); ++i)
                    if (auto o = c.object(v[i], kp / i, 0)) def->objects.push_back(std::move(*o));
            } else if (key != "tiles") {
                c.error(kp, "", "unknown key '" + key + "'");
            }
        }
        size_t fileRoots = def->objects.size();
        c.resolve(def->objects, fileRoots);
        for (auto& [cam, p] : camera)
            if (!c.pathResolves(cam)) c.error(p, "", "no object '" + cam + "' in the scene");
        // Tile objects come after the file's own objects.
        if (auto t = root.find("tiles"); t != root.end()) reader.tiles(*t, at / "tiles");
    }
    data::dedupe(errors, before);
    if (errors.size() != before) return nullptr;
    return def;
}

std::shared_ptr<ObjectDef> GameData::Impl::checkTemplate(std::string_view name, std::vector<LoadError>& errors) {
    size_t before = errors.size();
    std::string file = templateFile(name);
    if (!data::validAssetName(name)) {
        errors.push_back({file, "", "", "bad template name '" + std::string(name) + "'"});
        return nullptr;
    }
    std::vector<std::string> chain;
    auto src = source(name, chain);
    errors.insert(errors.end(), src->errors.begin(), src->errors.end());
    if (!src->ok) {
        data::dedupe(errors, before);
        return nullptr;
    }
    Checker c(*this, errors, /*templateUnit=*/true);
    c.chain.emplace_back(name);
    auto def = c.object(src->value, src->at, 0);
    if (def) c.resolve(*def);
    data::dedupe(errors, before);
    if (!def || errors.size() != before) return nullptr;
    return std::make_shared<ObjectDef>(std::move(*def));
}

}  // namespace tt
