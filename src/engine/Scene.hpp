// One loaded scene: its objects, its physics world and the frame phases the
// engine runs over them.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.hpp"
#include "platform/Component.hpp"
#include "platform/Object.hpp"
#include "platform/World.hpp"

namespace tt {

class Engine;

// A scene's tile layout, kept for drawing; the loader turns solid runs into
// colliders on objects of their own.
struct TileLayer {
    std::string name;
    Vec2 origin;            // world position of the top-left tile's centre
    float tileSize = 1.0f;
    int sortingOrder = 0;
    std::vector<std::string> rows;
    // Legend: character -> sprite drawn for it.
    std::vector<std::pair<char, std::string>> sprites;
};

// Scene-wide settings besides physics.
struct SceneSettings {
    std::string camera = "Main Camera";   // object the view follows
    float viewHeight = 11.25f;            // world units shown vertically
    Color background{135, 206, 235, 255};
    std::vector<std::string> parallax;    // background sprites, far to near
    std::string music;                    // looping clip while the scene runs
};

class Scene final : public World {
public:
    Scene(Engine& engine, std::string name, int index, const PhysicsSettings& physics);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int index() const { return index_; }
    Engine& engine() const { return engine_; }
    PhysicsWorld& physics() { return *physics_; }
    SceneSettings& settings() { return settings_; }
    std::vector<TileLayer>& tiles() { return tiles_; }

    // A new object; its components are awoken at the next awake pass.
    Object& createObject(std::string name, Object* parent = nullptr);
    // Takes over an object that survived a scene change, with its children.
    void adopt(std::vector<std::unique_ptr<Object>> objects);
    // Hands over the objects marked to survive a scene change.
    std::vector<std::unique_ptr<Object>> releaseSurvivors();

    // Every object in creation order (children included).
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

    // World
    Object* find(std::string_view name) const override;
    Object* findWithTag(std::string_view tag) const override;
    std::vector<Object*> findAllWithTag(std::string_view tag) const override;
    void forEachObject(const std::function<void(Object&)>& fn) const override;
    Object& instantiate(const Template& templ, Vec3 position) override;
    void destroy(Object& object, float delaySeconds = 0) override;
    int layerNamed(std::string_view name) const override;

    // Copies templates; set by the engine from the game data.
    std::function<Object&(Scene&, const Template&, Vec3)> spawner;

    // Differs between any two scenes made in the process, even at one address.
    unsigned long long id() const { return id_; }
    // Grows whenever objects are added or removed or components added: lists
    // kept over the objects are stale once it moved.
    unsigned long long changes() const { return changes_ + Object::componentsAdded(); }

    // Frame phases.
    void awakeAndStart();
    void fixedUpdate();
    void stepPhysics(float dt);
    void deliverContacts();
    void update();
    // Removes objects whose removal is due at game time `now`.
    void flushRemovals(double now);
    void applicationQuit();

private:
    std::vector<std::unique_ptr<Object>>::iterator placeOf(uint64_t serial);
    Object* withSerial(uint64_t serial);  // null once it is gone

    // Positions of the objects the awake pass visits, in order: most objects
    // (ground, scenery) have no components. Kept while nothing is created,
    // added or removed.
    struct Listed {
        std::vector<size_t> positions;
        unsigned long long at = ~0ull;  // changes() when listed
    };
    // The components a per-frame hook pass calls, in object then component
    // order: of the objects that have components, many have only hooks that
    // turned out empty. Kept like Listed, and until a hook turns out empty.
    struct Hooked {
        explicit Hooked(bool Component::*emptyFlag) : empty(emptyFlag) {}
        bool Component::*empty;  // the hook's "turned out empty" flag
        struct Entry {
            size_t position;  // of the object
            size_t index;     // of the component on it
        };
        std::vector<Entry> entries;
        unsigned long long at = ~0ull;
        bool stale = false;
    };

    // Calls fn(c) for each started, enabled component whose hook is not
    // known to be empty, on objects active when their turn comes, as a walk
    // over every object would. Objects that handlers create on the way are
    // visited too.
    template <class Fn>
    void forEachHooked(Hooked& list, Fn&& fn);
    // Calls visit(i) for each object with components from position `first`
    // on, in order; objects that handlers create on the way are visited too.
    template <class Fn>
    void forEachObjectWithComponents(size_t first, Fn&& visit);
    // Awakes the active components of objects from position `first` on;
    // false when no start can be due.
    bool awakeFrom(size_t first);

    static inline unsigned long long made_ = 0;
    const unsigned long long id_ = ++made_;
    Engine& engine_;
    std::string name_;
    int index_;
    std::unique_ptr<PhysicsWorld> physics_;
    SceneSettings settings_;
    std::vector<TileLayer> tiles_;
    std::vector<std::unique_ptr<Object>> objects_;
    uint64_t nextSerial_ = 1;
    unsigned long long changes_ = 0;       // objects added or removed
    Listed withComponents_;
    Hooked fixedUpdates_{&Component::fixedUpdateIsEmpty}, updates_{&Component::updateIsEmpty};
    // changes() + Object::activations() when an awake pass last found
    // nothing to awake or start.
    unsigned long long idleAt_ = ~0ull;
    std::vector<ContactEvent> eventBuffer_;  // contact events, between deliveries
    bool removalsPending_ = false;
    // Serials of objects asked to go, so a flush looks at them alone and not
    // at every object; may hold ones already gone with a parent.
    std::vector<uint64_t> removalAsked_;
    double nextRemoval_ = std::numeric_limits<double>::infinity();  // earliest removal time asked for
};

}  // namespace tt
