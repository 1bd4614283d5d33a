// Scene objects: hierarchy, transform, active state, parts and components.
#include "platform/Object.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Component.hpp"
#include "platform/Fields.hpp"
#include "platform/Log.hpp"

namespace tt {
namespace {

// Turns a vector counter-clockwise in the plane: {1, 0} by 90 degrees gives about {0, 1}. The zero
// case returns the input exactly, so children of unrotated parents pick up no rounding.
Vec2 rotateBy(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Object::Object(Context& ctx, std::string name) : ctx_(&ctx), name_(std::move(name)) {}

Object::~Object() {
    // Components may hold references into parts; colliders belong to the body.
    components_.clear();
    colliders_.clear();
    body_.reset();
    extraParts_.clear();
    // Children and parents link by plain pointers, so the parent's list must drop this object
    // before its memory goes.
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    // Children are not owned: they outlive this object as roots. Their kept active answer then
    // depends on their own flag alone.
    for (Object* c : children_) {
        c->parent_ = nullptr;
        c->refreshActive();
    }
}

// Visits the parts that exist, body first, then its colliders. Each is passed as its own type,
// which the callbacks here take as Part&.
void Object::forEachPart(const auto& fn) const {
    if (body_) fn(*body_);
    for (auto& c : colliders_) fn(*c);
    if (sprite_) fn(*sprite_);
    if (animator_) fn(*animator_);
    if (audio_) fn(*audio_);
    if (text_) fn(*text_);
    if (image_) fn(*image_);
    for (auto& p : extraParts_) fn(*p);
}

void Object::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    forEachPart([](Part& p) { p.onLayerChanged(); });
}

// Reads the parent's kept answer instead of walking up, so the parent must be current first; hence
// the top-down recursion. No part is told here.
void Object::refreshActive() {
    activeInHierarchy_ = active_ && (!parent_ || parent_->activeInHierarchy_);
    for (Object* c : children_) c->refreshActive();
}

void Object::setActive(bool active) {
    if (active == active_) return;
    noteActivation();
    // Under an inactive parent the effective state stays false whichever way the own flag goes, so
    // the parts have nothing to hear.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = active;
    // The whole subtree answers anew before any part hears of the switch.
    refreshActive();
    if (parentActive) activeChanged();
}

// Tells this subtree's parts that their effective active state flipped;
// children that are off by themselves stay off and are skipped.
void Object::activeChanged() {
    // Relies on refreshActive() having run. A child whose own flag is on shares this object's
    // state, so one value serves the whole walk.
    bool now = activeInHierarchy();
    forEachPart([now](Part& p) { p.onActiveChanged(now); });
    for (Object* c : children_)
        if (c->active_) c->activeChanged();
}

void Object::setParent(Object* parent) {
    if (parent == parent_) return;
    noteActivation();
    // The world pose must be read while the old parent is still linked, because position() and
    // rotation() go through parent_.
    Vec3 worldPos = position();
    Vec3 worldRot = rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    refreshActive();
    setPosition(worldPos);
    setRotation(worldRot);
}

// Takes the first child with a matching name at each step and never goes back to try a namesake.
// An empty path gives nullptr; a trailing slash, as in "a/", still finds "a".
Object* Object::child(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : cur->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Object*>(cur);
}

// Computed up to the root on each call. Only the parent's z rotation and position count, not its
// scale: local {3, 0} under a parent at {2, 0} turned by 90 gives about {2, 3}.
Vec3 Object::position() const {
    if (!parent_) return localPosition_;
    Vec3 pp = parent_->position();
    Vec2 off = rotateBy(localPosition_.xy(), parent_->rotation().z);
    return {pp.x + off.x, pp.y + off.y, pp.z + localPosition_.z};
}

void Object::setPosition(Vec3 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    Vec3 pp = parent_->position();
    // The inverse of position(): subtract the parent's position, then turn back. World {5, 0}
    // under a parent at {2, 0} turned by 90 becomes local {0, -3}, roughly.
    Vec2 off = rotateBy(Vec2{p.x - pp.x, p.y - pp.y}, -parent_->rotation().z);
    setLocalPosition({off.x, off.y, p.z - pp.z});
}

void Object::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    transformChanged();
}

Vec3 Object::rotation() const {
    if (!parent_) return localRotation_;
    // Angles add per axis and are not wrapped: 350 under a parent at 20 reads as 370.
    return localRotation_ + parent_->rotation();
}

void Object::setRotation(Vec3 euler) {
    setLocalRotation(parent_ ? euler - parent_->rotation() : euler);
}

void Object::setLocalRotation(Vec3 euler) {
    localRotation_ = euler;
    transformChanged();
}

void Object::setPose(Vec3 p, Vec3 euler) {
    if (!parent_) {
        localPosition_ = p;
        localRotation_ = euler;
    } else {
        Vec3 pp = parent_->position();
        Vec3 pr = parent_->rotation();
        Vec2 off = rotateBy(Vec2{p.x - pp.x, p.y - pp.y}, -pr.z);
        localPosition_ = {off.x, off.y, p.z - pp.z};
        localRotation_ = euler - pr;
    }
    // Both values are in place before any part is told, so none sees a new position with an old
    // rotation.
    transformChanged();
}

Vec2 Object::right() const { return rotateBy({1, 0}, rotation().z); }
Vec2 Object::up() const { return rotateBy({0, 1}, rotation().z); }

void Object::translate(Vec3 delta, Space space) {
    Vec3 d = delta;
    if (space == Space::Self) {
        Vec2 r = rotateBy(delta.xy(), rotation().z);
        d = {r.x, r.y, delta.z};
    }
    setPosition(position() + d);
}

void Object::rotate(Vec3 euler) { setLocalRotation(localRotation_ + euler); }

// Physics works in the plane, so the local depth and the local x and y angles are kept.
void Object::setPoseFromPhysics(Vec2 worldPosition, float rotationZ) {
    if (!parent_) {
        localPosition_ = {worldPosition.x, worldPosition.y, localPosition_.z};
        localRotation_.z = rotationZ;
    } else {
        Vec3 pp = parent_->position();
        Vec2 off = rotateBy(Vec2{worldPosition.x - pp.x, worldPosition.y - pp.y}, -parent_->rotation().z);
        localPosition_ = {off.x, off.y, localPosition_.z};
        localRotation_.z = rotationZ - parent_->rotation().z;
    }
    // Children follow; the body that reported the pose is not told again.
    for (Object* c : children_) c->transformChanged();
    forEachPart([this](Part& p) {
        if (&p != body_.get()) p.onTransformChanged();
    });
}

// World poses derive from the parents', so a change here moves the whole subtree and all its parts
// must hear of it.
void Object::transformChanged() {
    forEachPart([](Part& p) { p.onTransformChanged(); });
    for (Object* c : children_) c->transformChanged();
}

Component* Object::getByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->type().name == typeName) return c.get();
    return nullptr;
}

int Object::sendOperation(std::string_view operation) {
    int n = 0;
    // Index loop: an operation may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        // Refers to the component itself, not its slot in the vector, so it stays valid if an
        // operation adds components and the vector reallocates.
        Component& c = *components_[i];
        auto it = c.type().operations.find(operation);
        if (it == c.type().operations.end()) continue;
        ++n;
        auto& fn = it->second;
        // The map's own key is passed because a string_view need not end in a null character.
        runGuarded(c, it->first.c_str(), [&] { fn(c); });
    }
    return n;
}

Component& Object::addComponent(std::unique_ptr<Component> c) {
    ++componentsAdded_;
    components_.push_back(std::move(c));
    return *components_.back();
}

void Object::setBody(std::unique_ptr<Body> b) {
    // Colliders belong to the old body and must go before it. Set the body first, then add
    // colliders, or they are lost.
    colliders_.clear();
    body_ = std::move(b);
}

void Object::addCollider(std::unique_ptr<Collider> c) { colliders_.push_back(std::move(c)); }

void Object::requestRemoval(double gameTime) {
    // A negative time means no removal is pending. The earliest request wins: 5, then 3, then 8
    // leaves 3.
    if (removeAt_ < 0 || gameTime < removeAt_) removeAt_ = gameTime;
}

void reportStoppedHandler(Component& c, const char* hook) {
    try {
        // Rethrows the exception being handled to sort it by type, so this may only be called from
        // within a catch block; elsewhere the bare throw ends the program.
        throw;
    } catch (const MissingReference& e) {
        c.ctx().log().error("missing reference '" + e.field() + "' in " + c.type().name + " on '" +
                            c.object().name() + "' (" + hook + "); the handler stopped there");
    } catch (const std::exception& e) {
        c.ctx().log().error(std::string("error in ") + c.type().name + " on '" + c.object().name() + "' (" +
                            hook + "): " + e.what());
    }
}

}  // namespace tt
