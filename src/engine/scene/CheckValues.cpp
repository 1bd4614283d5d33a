// The checker: designer values of components and parts, and the assets and
// layers they name.
#include "engine/scene/Checker.hpp"

namespace tt {

using namespace data;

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

}  // namespace tt
