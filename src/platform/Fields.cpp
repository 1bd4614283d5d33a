// The component registry and the names of designer value kinds.
#include "platform/Fields.hpp"

#include <iterator>
#include <sstream>
#include <stdexcept>

namespace tt {

namespace {

std::string number(float x) {
    std::ostringstream o;
    o << x;
    return o.str();
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

template <class T, class F>
std::string list(const void* m, F one) {
    const auto& v = *static_cast<const std::vector<T>*>(m);
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + one(v[i]);
    return out + "]";
}

template <class T>
const T& as(const void* m) {
    return *static_cast<const T*>(m);
}

std::string none(const void*) { return "none"; }

using K = FieldKind;

// One row per kind, in the order of the enumeration.
constexpr FieldKindInfo kKinds[] = {
    {K::Bool, "boolean", "a boolean", K::Bool, false, "", "",
     [](const void* m) { return std::string(as<bool>(m) ? "true" : "false"); }},
    {K::Int, "integer", "an integer", K::Int, false, "", "",
     [](const void* m) { return std::to_string(as<int>(m)); }},
    {K::Float, "number", "a number", K::Float, false, "", "", [](const void* m) { return number(as<float>(m)); }},
    {K::String, "text", "a text", K::String, false, "", "",
     [](const void* m) { return quoted(as<std::string>(m)); }},
    {K::Vec2, "vector", "an array of 2 numbers", K::Vec2, false, "", "",
     [](const void* m) { return "[" + number(as<Vec2>(m).x) + ", " + number(as<Vec2>(m).y) + "]"; }},
    {K::Vec3, "position", "an array of 2 or 3 numbers", K::Vec3, false, "", "",
     [](const void* m) {
         const Vec3& v = as<Vec3>(m);
         return "[" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + "]";
     }},
    {K::Layers, "layers", "a list of layer names", K::Layers, false, "", "",
     [](const void* m) {
         std::string out = "[";
         for (int i = 0; i < 32; ++i)
             if (as<LayerMask>(m).contains(i)) out += (out.size() > 1 ? ", " : "") + std::to_string(i);
         return out + "]";
     }},
    {K::Color, "colour", "a colour [r, g, b] or [r, g, b, a]", K::Color, false, "", "",
     [](const void* m) {
         const Color& c = as<Color>(m);
         return "[" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
                std::to_string(c.a) + "]";
     }},
    {K::Sprite, "sprite", "a sprite name", K::Sprite, false, "", "",
     [](const void* m) { return quoted(as<SpriteAsset>(m).name); }},
    {K::Clip, "sound", "a sound name", K::Clip, false, "", "",
     [](const void* m) { return quoted(as<AudioClip>(m).name); }},
    {K::Template, "template", "a template name", K::Template, false, "", "",
     [](const void* m) { return quoted(as<Template>(m).name); }},
    {K::ObjectRef, "object", "an object name", K::ObjectRef, true, "", "", none},
    {K::ComponentRef, "component", "the name of an object with the component", K::ComponentRef, true, "", "",
     none},
    {K::BodyRef, "body", "the name of an object with a body", K::BodyRef, true, "body", "body", none},
    {K::ColliderRef, "collider", "the name of an object with a collider", K::ColliderRef, true, "colliders",
     "collider", none},
    {K::SpriteRendererRef, "sprite renderer", "the name of an object with a sprite", K::SpriteRendererRef, true,
     "sprite", "sprite", none},
    {K::AnimatorRef, "animator", "the name of an object with an animator", K::AnimatorRef, true, "animator",
     "animator", none},
    {K::AudioSourceRef, "audio source", "the name of an object with an audio source", K::AudioSourceRef, true,
     "audio", "audio source", none},
    {K::TextRef, "text object", "the name of an object with a text", K::TextRef, true, "text", "text", none},
    {K::ImageRef, "image object", "the name of an object with an image", K::ImageRef, true, "image", "image",
     none},
    {K::FloatList, "number list", "a list of numbers", K::Float, false, "", "",
     [](const void* m) { return list<float>(m, number); }},
    {K::IntList, "integer list", "a list of integers", K::Int, false, "", "",
     [](const void* m) { return list<int>(m, [](int n) { return std::to_string(n); }); }},
    {K::StringList, "text list", "a list of texts", K::String, false, "", "",
     [](const void* m) { return list<std::string>(m, quoted); }},
    {K::SpriteList, "sprite list", "a list of sprite names", K::Sprite, false, "", "",
     [](const void* m) { return list<SpriteAsset>(m, [](const SpriteAsset& a) { return quoted(a.name); }); }},
    {K::ClipList, "sound list", "a list of sound names", K::Clip, false, "", "",
     [](const void* m) { return list<AudioClip>(m, [](const AudioClip& a) { return quoted(a.name); }); }},
    {K::TemplateList, "template list", "a list of template names", K::Template, false, "", "",
     [](const void* m) { return list<Template>(m, [](const Template& a) { return quoted(a.name); }); }},
    {K::ObjectList, "object list", "a list of object names", K::ObjectRef, true, "", "",
     [](const void* m) { return std::string(static_cast<const std::vector<Ref<Object>>*>(m)->empty() ? "[]" : "[...]"); }},
};

constexpr bool inEnumOrder() {
    for (size_t i = 0; i < std::size(kKinds); ++i)
        if (static_cast<size_t>(kKinds[i].kind) != i) return false;
    return true;
}

}  // namespace

const FieldKindInfo& fieldKindInfo(FieldKind kind) {
    static_assert(std::size(kKinds) == static_cast<size_t>(FieldKind::ObjectList) + 1, "a kind without its row");
    static_assert(inEnumOrder(), "the rows must follow the order of FieldKind");
    return kKinds[static_cast<size_t>(kind)];
}

const char* fieldKindName(FieldKind kind) { return fieldKindInfo(kind).expected; }

bool isReferenceKind(FieldKind kind) { return fieldKindInfo(kind).reference; }

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::add(std::unique_ptr<ComponentType> type) {
    std::string name = type->name;
    if (!types_.emplace(name, std::move(type)).second)
        throw std::logic_error("component type registered twice: " + name);
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (auto& [name, t] : types_) out.push_back(t.get());
    return out;
}

}  // namespace tt
