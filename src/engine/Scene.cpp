// Frame phases over the objects of one scene.
#include "engine/Scene.hpp"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "engine/Engine.hpp"
#include "engine/scene/GameData.hpp"
#include "platform/Fields.hpp"

namespace tt {

Scene::Scene(Engine& engine, std::string name, int index, const PhysicsSettings& physics)
    : engine_(engine), name_(std::move(name)), index_(index),
      physics_(std::make_unique<PhysicsWorld>(physics)) {}

Scene::~Scene() {
    // Children before parents, newest first: nothing is left pointing at a
    // destroyed parent, and bodies go before the physics world.
    while (!objects_.empty()) objects_.pop_back();
}

Object& Scene::createObject(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(engine_, std::move(name));
    o->setSerial(nextSerial_++);
    if (parent) o->setParent(parent);
    objects_.push_back(std::move(o));
    ++changes_;
    return *objects_.back();
}

void Scene::adopt(std::vector<std::unique_ptr<Object>> objects) {
    for (auto& o : objects) {
        o->setSerial(nextSerial_++);
        if (o->removalPending()) removalAsked_.push_back(o->serial());
        objects_.push_back(std::move(o));
    }
    ++changes_;
}

std::vector<std::unique_ptr<Object>> Scene::releaseSurvivors() {
    std::unordered_set<const Object*> keep;
    for (auto& o : objects_) {
        for (const Object* p = o.get(); p; p = p->parent())
            if (p->survivesSceneChange()) {
                keep.insert(o.get());
                break;
            }
    }
    std::vector<std::unique_ptr<Object>> out;
    if (keep.empty()) return out;
    for (auto& o : objects_)
        if (keep.count(o.get())) {
            // A body belongs to this scene's physics world, which is going away.
            if (o->body()) o->setBody(nullptr);
            out.push_back(std::move(o));
        }
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    ++changes_;
    return out;
}

Object* Scene::find(std::string_view name) const {
    Object* inactive = nullptr;
    for (auto& o : objects_) {
        if (o->name() != name) continue;
        if (o->activeInHierarchy()) return o.get();
        if (!inactive) inactive = o.get();
    }
    return inactive;
}

Object* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->tag() == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// By position, as objects fn creates are appended; removals wait for the
// end of the frame, so none goes from under the walk.
void Scene::forEachObject(const std::function<void(Object&)>& fn) const {
    for (size_t i = 0; i < objects_.size(); ++i) fn(*objects_[i]);
}

Object& Scene::instantiate(const Template& templ, Vec3 position) {
    if (templ.empty()) throw MissingReference("template");
    if (!spawner) throw MissingReference("template '" + templ.name + "'");
    size_t first = objects_.size();
    Object& o = spawner(*this, templ, position);
    // A copy is awake as soon as it exists; it starts with the next frame.
    awakeFrom(first);
    return o;
}

void Scene::destroy(Object& object, float delaySeconds) {
    const double at = engine_.time().time() + std::max(0.0f, delaySeconds);
    object.requestRemoval(at);
    removalAsked_.push_back(object.serial());
    removalsPending_ = true;
    nextRemoval_ = std::min(nextRemoval_, at);
}

int Scene::layerNamed(std::string_view name) const {
    return engine_.gameData().project().layerIndex(name);
}

template <class Fn>
void Scene::forEachObjectWithComponents(size_t first, Fn&& visit) {
    Listed& list = withComponents_;
    if (list.at != changes()) {
        list.positions.clear();
        for (size_t i = 0; i < objects_.size(); ++i)
            if (!objects_[i]->components().empty()) list.positions.push_back(i);
        list.at = changes();
    }
    const unsigned long long at = list.at;
    const std::vector<size_t>& positions = list.positions;
    for (size_t n = std::lower_bound(positions.begin(), positions.end(), first) - positions.begin();
         n < positions.size(); ++n) {
        const size_t i = positions[n];
        visit(i);
        // A handler created or added something (a nested pass may even have
        // listed anew): go on over every object after this one.
        if (changes() != at) {
            for (size_t j = i + 1; j < objects_.size(); ++j)
                if (!objects_[j]->components().empty()) visit(j);
            return;
        }
    }
}

template <class Fn>
void Scene::forEachHooked(Hooked& list, Fn&& fn) {
    if (list.at != changes() || list.stale) {
        list.entries.clear();
        for (size_t i = 0; i < objects_.size(); ++i) {
            const auto& components = objects_[i]->components();
            for (size_t k = 0; k < components.size(); ++k)
                if (!((*components[k]).*list.empty)) list.entries.push_back({i, k});
        }
        list.at = changes();
        list.stale = false;
    }
    // Index loops: handlers may create objects and components while we walk.
    // An object's components run if it is active when its first one's turn
    // comes, even if one of them switches it off.
    auto callFrom = [&](Object* o, size_t k) {
        for (; k < o->components().size(); ++k) {
            Component& c = *o->components()[k];
            if (c.started && c.enabled()) fn(c);
        }
    };
    const unsigned long long at = list.at;
    size_t current = ~size_t{0};
    bool active = false;
    for (size_t n = 0; n < list.entries.size(); ++n) {
        const auto [i, k] = list.entries[n];
        Object* o = objects_[i].get();
        if (i != current) {
            current = i;
            active = o->activeInHierarchy();
        }
        if (!active) continue;
        Component& c = *o->components()[k];
        if (c.started && c.enabled()) fn(c);
        if (changes() != at) {
            // The rest of this object's components, then every object after it.
            callFrom(o, k + 1);
            for (size_t j = i + 1; j < objects_.size(); ++j) {
                Object* later = objects_[j].get();
                if (!later->components().empty() && later->activeInHierarchy()) callFrom(later, 0);
            }
            return;
        }
    }
}

bool Scene::awakeFrom(size_t first) {
    // Whether a start pass may find work: an awake ran (its code may have
    // changed anything), or an awoken component has not started yet.
    bool startDue = false;
    forEachObjectWithComponents(first, [&](size_t i) {
        Object* o = objects_[i].get();
        if (!o->activeInHierarchy()) return;
        for (size_t k = 0; k < o->components().size(); ++k) {
            Component& c = *o->components()[k];
            if (c.awoken) {
                startDue = startDue || (!c.started && c.enabled());
                continue;
            }
            c.awoken = true;
            startDue = true;
            runGuarded(c, "awake", [&] { c.awake(); });
        }
    });
    return startDue;
}

void Scene::awakeAndStart() {
    // Most frames nothing is new. A scan finds that out, and until something
    // is created, added, switched on or enabled the answer stands.
    const unsigned long long stamp = changes() + Object::activations();
    if (stamp == idleAt_) return;
    if (!awakeFrom(0)) {
        idleAt_ = stamp;
        return;
    }
    forEachObjectWithComponents(0, [&](size_t i) {
        Object* o = objects_[i].get();
        if (!o->activeInHierarchy()) return;
        for (size_t k = 0; k < o->components().size(); ++k) {
            Component& c = *o->components()[k];
            if (c.started || !c.awoken || !c.enabled()) continue;
            c.started = true;
            runGuarded(c, "start", [&] { c.start(); });
        }
    });
}

void Scene::fixedUpdate() {
    forEachHooked(fixedUpdates_, [&](Component& c) {
        if (c.fixedUpdateIsEmpty) return;
        runGuarded(c, "fixedUpdate", [&] { c.fixedUpdate(); });
        // It had none after all: the list can leave it out.
        if (c.fixedUpdateIsEmpty) fixedUpdates_.stale = true;
    });
}

void Scene::stepPhysics(float dt) {
    physics_->step(dt);
    physics_->syncPoses();
}

void Scene::deliverContacts() {
    // A buffer kept between frames; a nested delivery would find it taken
    // and use a fresh one.
    std::vector<ContactEvent> events = std::move(eventBuffer_);
    physics_->takeEvents(events);
    for (const ContactEvent& ev : events) {
        for (int side = 0; side < 2; ++side) {
            Object* self = side == 0 ? ev.a.get() : ev.b.get();
            Object* other = side == 0 ? ev.b.get() : ev.a.get();
            if (!self || !other || !self->activeInHierarchy()) continue;
            for (size_t k = 0; k < self->components().size(); ++k) {
                Component& c = *self->components()[k];
                if (!c.started || !c.enabled()) continue;
                // A handler may remove neither object before the frame ends,
                // but it may switch them off: check again per component.
                if (!self->activeInHierarchy()) break;
                switch (ev.kind) {
                    case ContactEvent::Kind::CollisionEnter:
                        runGuarded(c, "onCollisionEnter", [&] { c.onCollisionEnter(*other); });
                        break;
                    case ContactEvent::Kind::TriggerEnter:
                        runGuarded(c, "onTriggerEnter", [&] { c.onTriggerEnter(*other); });
                        break;
                    case ContactEvent::Kind::TriggerExit:
                        runGuarded(c, "onTriggerExit", [&] { c.onTriggerExit(*other); });
                        break;
                }
            }
        }
    }
    events.clear();
    if (eventBuffer_.capacity() < events.capacity()) eventBuffer_ = std::move(events);
}

void Scene::update() {
    forEachHooked(updates_, [&](Component& c) {
        if (c.updateIsEmpty) return;
        runGuarded(c, "update", [&] { c.update(); });
        if (c.updateIsEmpty) updates_.stale = true;
    });
}

// Serials grow along the objects list, which finds each one's place.
std::vector<std::unique_ptr<Object>>::iterator Scene::placeOf(uint64_t serial) {
    return std::lower_bound(objects_.begin(), objects_.end(), serial,
                            [](const std::unique_ptr<Object>& x, uint64_t s) { return x && x->serial() < s; });
}

Object* Scene::withSerial(uint64_t serial) {
    auto at = placeOf(serial);
    return at != objects_.end() && *at && (*at)->serial() == serial ? at->get() : nullptr;
}

void Scene::flushRemovals(double now) {
    // A removal set seconds ahead (a spent effect) is not looked for every frame.
    if (!removalsPending_ || now < nextRemoval_) return;
    std::vector<Object*> due;
    nextRemoval_ = std::numeric_limits<double>::infinity();
    // In serial order, the order of the objects list.
    std::sort(removalAsked_.begin(), removalAsked_.end());
    removalAsked_.erase(std::unique(removalAsked_.begin(), removalAsked_.end()), removalAsked_.end());
    size_t kept = 0;
    for (const uint64_t serial : removalAsked_) {
        Object* o = withSerial(serial);
        if (!o || !o->removalPending()) continue;
        if (o->removeAt() <= now) {
            due.push_back(o);
        } else {
            removalAsked_[kept++] = serial;
            nextRemoval_ = std::min(nextRemoval_, o->removeAt());
        }
    }
    removalAsked_.resize(kept);
    const bool stillPending = kept > 0;
    removalsPending_ = stillPending;
    if (due.empty()) return;

    // The due objects and everything under them.
    std::vector<Object*> dying;
    for (Object* o : due) {
        if (std::find(dying.begin(), dying.end(), o) != dying.end()) continue;  // under another due one
        const size_t first = dying.size();
        dying.push_back(o);
        for (size_t k = first; k < dying.size(); ++k)
            for (Object* child : dying[k]->children()) dying.push_back(child);
    }
    // Switch them off first, while both sides of their contacts still exist,
    // so objects they touched get their trigger-exit with the other object.
    for (Object* o : due) o->setActive(false);
    deliverContacts();
    // Newest first, so children go before the parents they were made under.
    std::sort(dying.begin(), dying.end(), [](const Object* a, const Object* b) { return a->serial() > b->serial(); });
    dying.erase(std::unique(dying.begin(), dying.end()), dying.end());
    for (Object* o : dying) {
        auto at = placeOf(o->serial());
        if (at == objects_.end() || at->get() != o)
            at = std::find_if(objects_.begin(), objects_.end(), [&](const auto& x) { return x.get() == o; });
        if (at == objects_.end()) continue;
        engine_.tracer().line("remove", o->name());
        at->reset();
    }
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    ++changes_;
}

void Scene::applicationQuit() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        Object* o = objects_[i].get();
        for (size_t k = 0; k < o->components().size(); ++k) {
            Component& c = *o->components()[k];
            if (!c.awoken) continue;
            runGuarded(c, "onApplicationQuit", [&] { c.onApplicationQuit(); });
        }
    }
}

}  // namespace tt
