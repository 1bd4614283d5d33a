// The component registry and the names of designer value kinds.
#include "platform/Fields.hpp"

#include <stdexcept>

namespace tt {

// The phrases carry their own article, so one can follow words like "expected" directly. They are
// string literals, valid for the whole run. With no default case, a compiler that checks switches
// can point out a new kind that has no phrase here.
const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "a boolean";
        case FieldKind::Int: return "an integer";
        case FieldKind::Float: return "a number";
        case FieldKind::String: return "a text";
        case FieldKind::Vec2: return "an array of 2 numbers";
        case FieldKind::Vec3: return "an array of 2 or 3 numbers";
        case FieldKind::Layers: return "a list of layer names";
        case FieldKind::Color: return "a colour [r, g, b] or [r, g, b, a]";
        case FieldKind::Sprite: return "a sprite name";
        case FieldKind::Clip: return "a sound name";
        case FieldKind::Template: return "a template name";
        case FieldKind::ObjectRef: return "an object name";
        case FieldKind::ComponentRef: return "the name of an object with the component";
        case FieldKind::BodyRef: return "the name of an object with a body";
        case FieldKind::ColliderRef: return "the name of an object with a collider";
        case FieldKind::SpriteRendererRef: return "the name of an object with a sprite";
        case FieldKind::AnimatorRef: return "the name of an object with an animator";
        case FieldKind::AudioSourceRef: return "the name of an object with an audio source";
        case FieldKind::TextRef: return "the name of an object with a text";
        case FieldKind::ImageRef: return "the name of an object with an image";
        case FieldKind::FloatList: return "a list of numbers";
        case FieldKind::IntList: return "a list of integers";
        case FieldKind::StringList: return "a list of texts";
        case FieldKind::SpriteList: return "a list of sprite names";
        case FieldKind::ClipList: return "a list of sound names";
        case FieldKind::TemplateList: return "a list of template names";
        case FieldKind::ObjectList: return "a list of object names";
    }
    // Reached only by a value that matches none of the cases, so the result is never null.
    return "?";
}

// Kinds whose value names one object or several. Sprites, clips and templates are named too but
// count as false, as does a new kind until it is listed here.
bool isReferenceKind(FieldKind kind) {
    switch (kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::BodyRef:
        case FieldKind::ColliderRef:
        case FieldKind::SpriteRendererRef:
        case FieldKind::AnimatorRef:
        case FieldKind::AudioSourceRef:
        case FieldKind::TextRef:
        case FieldKind::ImageRef:
        case FieldKind::ObjectList:
            return true;
        default:
            return false;
    }
}

ComponentRegistry& ComponentRegistry::instance() {
    // Built on the first call, so it is ready even for static initialisers in other source files
    // that register types before main.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::add(std::unique_ptr<ComponentType> type) {
    // Copied first because type is moved from in the next statement, while the error message still
    // needs the name.
    std::string name = type->name;
    // On a duplicate name emplace keeps the first entry, so the earlier registration stands when
    // this throws.
    if (!types_.emplace(name, std::move(type)).second)
        throw std::logic_error("component type registered twice: " + name);
}

// Null for an unknown name. The registry keeps ownership of what it returns.
const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

// A snapshot of borrowed pointers: types added later are not in it.
std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (auto& [name, t] : types_) out.push_back(t.get());
    return out;
}

}  // namespace tt
