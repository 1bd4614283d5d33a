// Component types: the one table per class that names its designer values
// and public operations, and the one table of the kinds those values come
// in. The scene loader, the checker, the builder, error messages and the
// component catalogue all come from them.
#pragma once

#include <any>
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/Assets.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Physics.hpp"
#include "platform/Presentation.hpp"
#include "platform/Ref.hpp"

namespace tt {

// In the order of the rows of kinds::kTable below; ObjectList stays last.
enum class FieldKind {
    Bool, Int, Float, String, Vec2, Vec3, Layers, Color,
    Sprite, Clip, Template,                  // assets by name
    ObjectRef, ComponentRef, BodyRef, ColliderRef, SpriteRendererRef,
    AnimatorRef, AudioSourceRef, TextRef, ImageRef,  // references to scene objects
    FloatList, IntList, StringList, SpriteList, ClipList, TemplateList, ObjectList,
};

// Where the files of an asset kind live: "<folder>/<name><extension>".
struct AssetFiles {
    const char* folder = nullptr;
    const char* extension = "";
};

// What the target of a reference kind must carry: its key in a scene object
// ("colliders") and its name in errors ("collider"). Empty: any object will do.
struct NeededPart {
    const char* key = "";
    const char* name = "";
};

namespace kinds {
// A reference row's way from a target object to the part it points at.
template <class M>
struct Picker {
    using type = std::nullptr_t;
};
template <class U>
struct Picker<Ref<U>> {
    using type = U* (*)(Object&);
};
}  // namespace kinds

// One row of the kinds table: the C++ type of the member it fills, and how
// the kind is named and checked.
template <class M>
struct KindRow {
    using Member = M;
    FieldKind kind;
    const char* name;      // short, for the component catalogue: "sprite list"
    const char* expected;  // what a scene must give, for errors: "a list of sprite names"
    AssetFiles files{};    // assets: the file a name must have
    NeededPart part{};     // references: what the target must carry
    typename kinds::Picker<M>::type pick = nullptr;  // references to parts
};

namespace kinds {

using K = FieldKind;

// Every kind of designer value, in the order of FieldKind. A new kind is an
// enumerator and a row here; a member type that is new to the table also
// needs its showValue (Fields.cpp) and its reading (CheckValues.cpp). Lists
// of a known element type and references to parts need nothing else.
// `Ref<Component>` stands for a reference to any component type.
inline constexpr std::tuple kTable{
    KindRow<bool>{K::Bool, "boolean", "a boolean"},
    KindRow<int>{K::Int, "integer", "an integer"},
    KindRow<float>{K::Float, "number", "a number"},
    KindRow<std::string>{K::String, "text", "a text"},
    KindRow<Vec2>{K::Vec2, "vector", "an array of 2 numbers"},
    KindRow<Vec3>{K::Vec3, "position", "an array of 2 or 3 numbers"},
    KindRow<LayerMask>{K::Layers, "layers", "a list of layer names"},
    KindRow<Color>{K::Color, "colour", "a colour [r, g, b] or [r, g, b, a]"},
    KindRow<SpriteAsset>{.kind = K::Sprite, .name = "sprite", .expected = "a sprite name",
                         .files = {"art", ".png"}},
    KindRow<AudioClip>{.kind = K::Clip, .name = "sound", .expected = "a sound name", .files = {"audio", ".wav"}},
    KindRow<Template>{.kind = K::Template, .name = "template", .expected = "a template name",
                      .files = {"templates", ".json"}},
    KindRow<Ref<Object>>{.kind = K::ObjectRef, .name = "object", .expected = "an object name",
                         .pick = [](Object& o) { return &o; }},
    KindRow<Ref<Component>>{K::ComponentRef, "component", "the name of an object with the component"},
    KindRow<Ref<Body>>{.kind = K::BodyRef, .name = "body", .expected = "the name of an object with a body",
                       .part = {"body", "body"}, .pick = [](Object& o) { return o.body(); }},
    KindRow<Ref<Collider>>{.kind = K::ColliderRef, .name = "collider",
                           .expected = "the name of an object with a collider", .part = {"colliders", "collider"},
                           .pick = [](Object& o) { return o.collider(); }},
    KindRow<Ref<SpriteRenderer>>{.kind = K::SpriteRendererRef, .name = "sprite renderer",
                                 .expected = "the name of an object with a sprite", .part = {"sprite", "sprite"},
                                 .pick = [](Object& o) { return o.sprite(); }},
    KindRow<Ref<Animator>>{.kind = K::AnimatorRef, .name = "animator",
                           .expected = "the name of an object with an animator", .part = {"animator", "animator"},
                           .pick = [](Object& o) { return o.animator(); }},
    KindRow<Ref<AudioSource>>{.kind = K::AudioSourceRef, .name = "audio source",
                              .expected = "the name of an object with an audio source",
                              .part = {"audio", "audio source"}, .pick = [](Object& o) { return o.audio(); }},
    KindRow<Ref<UiText>>{.kind = K::TextRef, .name = "text object", .expected = "the name of an object with a text",
                         .part = {"text", "text"}, .pick = [](Object& o) { return o.text(); }},
    KindRow<Ref<UiImage>>{.kind = K::ImageRef, .name = "image object",
                          .expected = "the name of an object with an image", .part = {"image", "image"},
                          .pick = [](Object& o) { return o.image(); }},
    KindRow<std::vector<float>>{K::FloatList, "number list", "a list of numbers"},
    KindRow<std::vector<int>>{K::IntList, "integer list", "a list of integers"},
    KindRow<std::vector<std::string>>{K::StringList, "text list", "a list of texts"},
    KindRow<std::vector<SpriteAsset>>{K::SpriteList, "sprite list", "a list of sprite names"},
    KindRow<std::vector<AudioClip>>{K::ClipList, "sound list", "a list of sound names"},
    KindRow<std::vector<Template>>{K::TemplateList, "template list", "a list of template names"},
    KindRow<std::vector<Ref<Object>>>{K::ObjectList, "object list", "a list of object names"},
};

}  // namespace kinds

// Defaults as the catalogue shows them, one per member type of the table.
std::string showValue(bool v);
std::string showValue(int v);
std::string showValue(float v);
std::string showValue(const std::string& v);
std::string showValue(Vec2 v);
std::string showValue(Vec3 v);
std::string showValue(LayerMask v);
std::string showValue(Color v);
std::string showValue(const SpriteAsset& v);
std::string showValue(const AudioClip& v);
std::string showValue(const Template& v);
std::string showValue(const std::vector<Ref<Object>>& v);  // "[]" or "[...]"
template <class E>
std::string showValue(const std::vector<E>& v) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + showValue(v[i]);
    return out + "]";
}

namespace kinds {

using Rows = std::remove_cvref_t<decltype(kTable)>;
inline constexpr size_t kCount = std::tuple_size_v<Rows>;

template <class M>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
    using Target = U;
};

template <class M>
struct IsList : std::false_type {};
template <class E>
struct IsList<std::vector<E>> : std::true_type {};

// A list's element type; other types are their own.
template <class M>
struct One {
    using type = M;
};
template <class E>
struct One<std::vector<E>> {
    using type = E;
};

template <class M, size_t I = 0>
constexpr size_t exactRow() {
    if constexpr (I == kCount) return I;
    else if constexpr (std::is_same_v<typename std::tuple_element_t<I, Rows>::Member, M>) return I;
    else return exactRow<M, I + 1>();
}

// The row of a member type; a reference to a type without a row of its own
// is a component reference. kCount when the table has none.
template <class M>
constexpr size_t rowOf() {
    if constexpr (exactRow<M>() < kCount) return exactRow<M>();
    else if constexpr (IsRef<M>::value) return exactRow<Ref<Component>>();
    else return kCount;
}

// Whether values of M name scene objects, resolved once the whole file is read.
template <class M>
constexpr bool isReference() {
    if constexpr (IsList<M>::value) return IsRef<typename One<M>::type>::value;
    else return IsRef<M>::value;
}

template <class M>
std::string showMember(const void* member) {
    return showValue(*static_cast<const M*>(member));
}

}  // namespace kinds

// The kind of a member type, checked when a component describes its fields.
template <class M>
constexpr FieldKind kindOf() {
    static_assert(kinds::rowOf<M>() < kinds::kCount, "a designer value type without a row in kTable");
    return std::get<kinds::rowOf<M>()>(kinds::kTable).kind;
}

// A row of the table with what follows from its type, for code that only
// knows a kind at run time: the checker, the builder and the catalogue.
struct FieldKindInfo {
    FieldKind kind;
    const char* name;
    const char* expected;
    FieldKind element;  // lists: the kind of their elements; others: the kind itself
    bool reference;     // names objects of the scene, resolved after the whole file is read
    AssetFiles files;
    NeededPart part;
    // The value of a member, as the catalogue shows defaults.
    std::string (*show)(const void* member);
    // Value kinds: copies a checked value (held as the member's own type) into the member.
    void (*write)(void* member, const std::any& value);

    constexpr bool list() const { return element != kind; }
    constexpr bool asset() const { return files.folder != nullptr; }
};

namespace kinds {

template <class M>
void writeMember(void* member, const std::any& value) {
    *static_cast<M*>(member) = std::any_cast<const M&>(value);
}

template <class Row>
constexpr FieldKindInfo infoOf(const Row& row) {
    using M = typename Row::Member;
    FieldKindInfo info{row.kind, row.name, row.expected, row.kind, isReference<M>(), row.files, row.part,
                       nullptr, nullptr};
    if constexpr (IsList<M>::value) info.element = kindOf<typename One<M>::type>();
    if constexpr (IsRef<M>::value) info.show = [](const void*) { return std::string("none"); };
    else info.show = &showMember<M>;
    if constexpr (!isReference<M>()) info.write = &writeMember<M>;
    return info;
}

inline constexpr auto kInfos =
    std::apply([](const auto&... rows) { return std::array<FieldKindInfo, kCount>{infoOf(rows)...}; }, kTable);

constexpr bool inEnumOrder() {
    for (size_t i = 0; i < kCount; ++i)
        if (static_cast<size_t>(kInfos[i].kind) != i) return false;
    return true;
}
static_assert(kCount == static_cast<size_t>(FieldKind::ObjectList) + 1,
              "a kind without its row, or a kind after ObjectList, which stays last");
static_assert(inEnumOrder(), "the rows must follow the order of FieldKind");

}  // namespace kinds

constexpr const FieldKindInfo& fieldKindInfo(FieldKind kind) { return kinds::kInfos[static_cast<size_t>(kind)]; }
// What a value of the kind must be, for errors: "a list of sprite names".
constexpr const char* fieldKindName(FieldKind kind) { return fieldKindInfo(kind).expected; }

struct FieldInfo {
    std::string name;
    FieldKind kind;
    // For references to components: the type that the target must carry.
    std::string componentType;
    // Address of the member in a component of the owning type.
    std::function<void*(Component&)> address;
    // For reference kinds: points the field at the matching part or component
    // of each target (one for a single reference; nullptr for an empty slot)
    // and returns the first target that has none, else nullptr.
    std::function<Object*(Component&, std::span<Object* const>)> assign;
    // For single references: names the handle after the field, for error lines.
    std::function<void(Component&)> label;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component&)>, std::less<>> operations;

    const FieldInfo* field(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

// Every component type of the game, by class name.
class ComponentRegistry {
public:
    static ComponentRegistry& instance();
    void add(std::unique_ptr<ComponentType> type);
    const ComponentType* find(std::string_view name) const;
    std::vector<const ComponentType*> all() const;

private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};

// Builder used in each component's static describe(Fields<T>&).
template <class T>
class Fields {
public:
    explicit Fields(ComponentType& type) : type_(type) {}

    template <class M>
    Fields& field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.kind = kindOf<M>();
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        if constexpr (kinds::isReference<M>()) {
            constexpr bool list = kinds::IsList<M>::value;
            using Target = typename kinds::IsRef<typename kinds::One<M>::type>::Target;
            if constexpr (kindOf<Ref<Target>>() == FieldKind::ComponentRef) f.componentType = Target::kTypeName;
            f.assign = [member](Component& c, std::span<Object* const> targets) -> Object* {
                M& m = static_cast<T&>(c).*member;
                Object* lacking = nullptr;
                if constexpr (list) m.clear();
                for (Object* o : targets) {
                    Target* t = o ? pick<Target>(*o) : nullptr;
                    if (o && !t && !lacking) lacking = o;
                    if constexpr (list) m.push_back(Ref<Target>(t));
                    else m = t;
                }
                return lacking;
            };
            if constexpr (!list)
                f.label = [member, name](Component& c) { (static_cast<T&>(c).*member).setLabel(name); };
        }
        type_.fields.push_back(std::move(f));
        return *this;
    }

    Fields& op(const char* name, void (T::*fn)()) {
        type_.operations[name] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }

private:
    // The part a reference points at, by its row; components by their type.
    template <class U>
    static U* pick(Object& o) {
        if constexpr (kindOf<Ref<U>>() == FieldKind::ComponentRef) return o.get<U>();
        else return std::get<kinds::rowOf<Ref<U>>()>(kinds::kTable).pick(o);
    }

    ComponentType& type_;
};

// Registers T under its class name. T provides
//   static constexpr const char* kTypeName = "T";
//   static void describe(Fields<T>&);
template <class T>
bool registerComponent() {
    auto type = std::make_unique<ComponentType>();
    type->name = T::kTypeName;
    Fields<T> fields(*type);
    T::describe(fields);
    ComponentType* raw = type.get();
    type->create = [raw]() -> std::unique_ptr<Component> {
        auto c = std::make_unique<T>();
        for (auto& f : raw->fields)
            if (f.label) f.label(*c);
        return c;
    };
    ComponentRegistry::instance().add(std::move(type));
    return true;
}

}  // namespace tt

// Place once in the component's .cpp file.
#define TT_REGISTER_COMPONENT(T) \
    [[maybe_unused]] static const bool tt_registered_##T = ::tt::registerComponent<T>()
