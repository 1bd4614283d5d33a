// A scene object: name, tag, layer, active flag, hierarchy, transform, parts
// and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Physics.hpp"
#include "platform/Presentation.hpp"
#include "platform/Ref.hpp"

namespace tt {

class Component;
class Context;

enum class Space { Self, World };

class Object final : public Handled {
public:
    Object(Context& ctx, std::string name);
    ~Object() override;

    Context& ctx() const { return *ctx_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer);

    // Active flag of its own; an inactive parent hides its children.
    bool activeSelf() const { return active_; }
    // Asked by every pass for every object: kept up to date on each switch
    // and move in the hierarchy instead of walking the parents per call.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    // Keeps the world position.
    void setParent(Object* parent);
    // A child by name, or a path "a/b/c" below this object.
    Object* child(std::string_view path) const;

    // Transform. Positions and rotations are in world space unless named local;
    // rotation is Euler angles in degrees (z turns the object in the plane).
    Vec3 position() const;
    void setPosition(Vec3 p);
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Vec3 rotation() const;
    void setRotation(Vec3 eulerDegrees);
    Vec3 localRotation() const { return localRotation_; }
    void setLocalRotation(Vec3 eulerDegrees);
    // Both at once, in world space: parts hear of one change, not two.
    void setPose(Vec3 position, Vec3 eulerDegrees);
    Vec2 scale() const { return scale_; }
    void setScale(Vec2 s) { scale_ = s; }
    // The object's own axes in the world.
    Vec2 right() const;
    Vec2 up() const;
    // Move by a vector along the object's own axes (Space::Self) or the world's.
    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees);

    // Parts; nullptr when the object has none.
    Body* body() const { return body_.get(); }
    Collider* collider() const { return colliders_.empty() ? nullptr : colliders_.front().get(); }
    const std::vector<std::unique_ptr<Collider>>& colliders() const { return colliders_; }
    SpriteRenderer* sprite() const { return sprite_.get(); }
    Animator* animator() const { return animator_.get(); }
    AudioSource* audio() const { return audio_.get(); }
    UiText* text() const { return text_.get(); }
    UiImage* image() const { return image_.get(); }
    // Parts of other kinds (UI layout, music, ...), looked up by type.
    template <class T>
    T* part() const {
        for (auto& p : extraParts_)
            if (auto* t = dynamic_cast<T*>(p.get())) return t;
        return nullptr;
    }

    // Components.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    Component* getByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls a named public operation on every component of this object that
    // has one (animation events). Returns how many components had it.
    int sendOperation(std::string_view operation);

    // Engine side: building and tearing down.
    // Counts every component added in the process: lets a scene tell that its
    // list of objects with components may be out of date.
    static unsigned long long componentsAdded() { return componentsAdded_; }
    // Counts every animator set, so the animation pass can keep a list of
    // animated objects instead of walking all of them.
    static unsigned long long animatorsSet() { return animatorsSet_; }
    // Counts every switch that may make a hook due: an object switched on or
    // off or put under another parent, a component enabled. While neither
    // this nor the scene's objects and components change, the awake pass
    // has nothing new to find.
    static unsigned long long activations() { return activations_; }
    static void noteActivation() { ++activations_; }
    void setSprite(std::unique_ptr<SpriteRenderer> s) { sprite_ = std::move(s); }
    void setAnimator(std::unique_ptr<Animator> a) {
        ++animatorsSet_;
        animator_ = std::move(a);
    }
    void setAudio(std::unique_ptr<AudioSource> a) { audio_ = std::move(a); }
    void setText(std::unique_ptr<UiText> t) { text_ = std::move(t); }
    void setImage(std::unique_ptr<UiImage> i) { image_ = std::move(i); }
    void addPart(std::unique_ptr<Part> p) { extraParts_.push_back(std::move(p)); }

    // Removal bookkeeping (see World::destroy).
    bool removalPending() const { return removeAt_ >= 0; }
    double removeAt() const { return removeAt_; }
    void requestRemoval(double gameTime);
    bool survivesSceneChange() const { return survives_; }
    void setSurvivesSceneChange(bool on) { survives_ = on; }
    // Creation order in the scene; the order components are called in.
    uint64_t serial() const { return serial_; }

private:
    // Only the engine builds objects, gives them bodies and writes physics
    // poses back; components see the results through the accessors above.
    friend class EngineAccess;
    friend class Scene;
    Component& addComponent(std::unique_ptr<Component> c);
    void setBody(std::unique_ptr<Body> b);
    void addCollider(std::unique_ptr<Collider> c);
    // Physics writes simulated poses back without teleporting the body again.
    void setPoseFromPhysics(Vec2 worldPosition, float rotationZDegrees);
    void setSerial(uint64_t s) { serial_ = s; }

    static inline unsigned long long componentsAdded_ = 0;
    static inline unsigned long long animatorsSet_ = 0;
    static inline unsigned long long activations_ = 0;
    void transformChanged();
    void activeChanged();
    // Recomputes the kept answer of this object and of those under it.
    void refreshActive();
    void forEachPart(const auto& fn) const;

    Context* ctx_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool survives_ = false;
    double removeAt_ = -1;
    uint64_t serial_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 localPosition_;
    Vec3 localRotation_;
    Vec2 scale_{1, 1};

    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<Body> body_;
    std::vector<std::unique_ptr<Collider>> colliders_;
    std::unique_ptr<SpriteRenderer> sprite_;
    std::unique_ptr<Animator> animator_;
    std::unique_ptr<AudioSource> audio_;
    std::unique_ptr<UiText> text_;
    std::unique_ptr<UiImage> image_;
    std::vector<std::unique_ptr<Part>> extraParts_;
};

}  // namespace tt
