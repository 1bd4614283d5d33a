// Component types: the one table per class that names its designer values
// and public operations. The scene loader, the checker and error messages
// all come from it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Assets.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Physics.hpp"
#include "platform/Presentation.hpp"
#include "platform/Ref.hpp"

namespace tt {

enum class FieldKind {
    Bool, Int, Float, String, Vec2, Vec3, Layers, Color,
    Sprite, Clip, Template,                  // assets by name
    ObjectRef, ComponentRef, BodyRef, ColliderRef, SpriteRendererRef,
    AnimatorRef, AudioSourceRef, TextRef, ImageRef,  // references to scene objects
    FloatList, IntList, StringList, SpriteList, ClipList, TemplateList, ObjectList,
};

// Everything the loader, the checker and the catalogue know about one kind of
// designer value. A new kind is one row of the table in platform/Fields.cpp plus its
// C++ type in Fields<T>::kindOf and, for a reference, in Fields<T>::pick.
struct FieldKindInfo {
    FieldKind kind;
    const char* name;      // short, for the component catalogue: "sprite list"
    const char* expected;  // what a scene must give, for errors: "a list of sprite names"
    FieldKind element;     // lists: the kind of their elements; others: the kind itself
    bool reference;        // names objects of the scene, resolved after the whole file is read
    // Reference kinds: the part their target must carry, by its scene key
    // ("sprite") and as errors name it ("sprite"); empty when any object will do.
    const char* partKey;
    const char* partName;
    // The value of a member of this kind, as the catalogue shows defaults.
    std::string (*show)(const void* member);
};

const FieldKindInfo& fieldKindInfo(FieldKind kind);
const char* fieldKindName(FieldKind kind);
bool isReferenceKind(FieldKind kind);

struct FieldInfo {
    std::string name;
    FieldKind kind;
    // For ComponentRef: the component type that the target must carry.
    std::string componentType;
    // Address of the member in a component of the owning type.
    std::function<void*(Component&)> address;
    // For reference kinds: points the field at the matching part or component
    // of a target object; returns false when the target has none. For
    // ObjectList it appends.
    std::function<bool(Component&, Object&)> assign;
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
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        f.kind = kindOf<M>(f);
        if constexpr (isRef<M>::value) {
            using Target = typename isRef<M>::target;
            f.assign = [member](Component& c, Object& o) -> bool {
                Target* t = pick<Target>(o);
                (static_cast<T&>(c).*member) = t;
                return t != nullptr;
            };
            f.label = [member, name](Component& c) { (static_cast<T&>(c).*member).setLabel(name); };
        } else if constexpr (std::is_same_v<M, std::vector<Ref<Object>>>) {
            f.assign = [member](Component& c, Object& o) -> bool {
                (static_cast<T&>(c).*member).push_back(Ref<Object>(o));
                return true;
            };
        }
        type_.fields.push_back(std::move(f));
        return *this;
    }

    Fields& op(const char* name, void (T::*fn)()) {
        type_.operations[name] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }

private:
    template <class M>
    struct isRef : std::false_type {};
    template <class U>
    struct isRef<Ref<U>> : std::true_type {
        using target = U;
    };

    template <class U>
    static U* pick(Object& o) {
        if constexpr (std::is_same_v<U, Object>) return &o;
        else if constexpr (std::is_same_v<U, Body>) return o.body();
        else if constexpr (std::is_same_v<U, Collider>) return o.collider();
        else if constexpr (std::is_same_v<U, SpriteRenderer>) return o.sprite();
        else if constexpr (std::is_same_v<U, Animator>) return o.animator();
        else if constexpr (std::is_same_v<U, AudioSource>) return o.audio();
        else if constexpr (std::is_same_v<U, UiText>) return o.text();
        else if constexpr (std::is_same_v<U, UiImage>) return o.image();
        else return o.get<U>();
    }

    template <class M>
    static FieldKind kindOf(FieldInfo& f) {
        if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
        else if constexpr (std::is_same_v<M, int> || std::is_same_v<M, int32_t>) return FieldKind::Int;
        else if constexpr (std::is_same_v<M, float>) return FieldKind::Float;
        else if constexpr (std::is_same_v<M, std::string>) return FieldKind::String;
        else if constexpr (std::is_same_v<M, Vec2>) return FieldKind::Vec2;
        else if constexpr (std::is_same_v<M, Vec3>) return FieldKind::Vec3;
        else if constexpr (std::is_same_v<M, LayerMask>) return FieldKind::Layers;
        else if constexpr (std::is_same_v<M, Color>) return FieldKind::Color;
        else if constexpr (std::is_same_v<M, SpriteAsset>) return FieldKind::Sprite;
        else if constexpr (std::is_same_v<M, AudioClip>) return FieldKind::Clip;
        else if constexpr (std::is_same_v<M, Template>) return FieldKind::Template;
        else if constexpr (std::is_same_v<M, Ref<Object>>) return FieldKind::ObjectRef;
        else if constexpr (std::is_same_v<M, Ref<Body>>) return FieldKind::BodyRef;
        else if constexpr (std::is_same_v<M, Ref<Collider>>) return FieldKind::ColliderRef;
        else if constexpr (std::is_same_v<M, Ref<SpriteRenderer>>) return FieldKind::SpriteRendererRef;
        else if constexpr (std::is_same_v<M, Ref<Animator>>) return FieldKind::AnimatorRef;
        else if constexpr (std::is_same_v<M, Ref<AudioSource>>) return FieldKind::AudioSourceRef;
        else if constexpr (std::is_same_v<M, Ref<UiText>>) return FieldKind::TextRef;
        else if constexpr (std::is_same_v<M, Ref<UiImage>>) return FieldKind::ImageRef;
        else if constexpr (isRef<M>::value) {
            f.componentType = isRef<M>::target::kTypeName;
            return FieldKind::ComponentRef;
        }
        else if constexpr (std::is_same_v<M, std::vector<float>>) return FieldKind::FloatList;
        else if constexpr (std::is_same_v<M, std::vector<int>>) return FieldKind::IntList;
        else if constexpr (std::is_same_v<M, std::vector<std::string>>) return FieldKind::StringList;
        else if constexpr (std::is_same_v<M, std::vector<SpriteAsset>>) return FieldKind::SpriteList;
        else if constexpr (std::is_same_v<M, std::vector<AudioClip>>) return FieldKind::ClipList;
        else if constexpr (std::is_same_v<M, std::vector<Template>>) return FieldKind::TemplateList;
        else if constexpr (std::is_same_v<M, std::vector<Ref<Object>>>) return FieldKind::ObjectList;
        else static_assert(sizeof(M) == 0, "unsupported designer value type");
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
