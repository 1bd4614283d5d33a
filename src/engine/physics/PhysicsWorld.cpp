/*
 * Runs one scene's bodies on Box2D and carries the results out. A step moves the bodies while the
 * listener queues contacts; syncPoses then hands poses to the objects and notes where the sleeping
 * bodies lie, and takeEvents gives the queue away. Box2D asks the contact filter whether two
 * fixtures may meet. Bodies enter and leave the list of moving ones through track and untrack, and
 * both step and syncPoses walk that list. The sleeper boxes written by one sync let wakeAround
 * skip its query until the next.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/EngineAccess.hpp"
#include "engine/physics/B2Body.hpp"
#include "engine/physics/B2Collider.hpp"
#include "engine/physics/B2Shortcuts.hpp"

namespace tt {

// --- contact events ---------------------------------------------------------

void ContactRecorder::record(ContactEvent::Kind kind, b2Contact* contact) {
    B2Collider* a = colliderOf(contact->GetFixtureA());
    B2Collider* b = colliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    out_.push_back(ContactEvent{kind, Ref<Object>(a->object()), Ref<Object>(b->object())});
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    record(sensor ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter, contact);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    // Solid pairs report only their start.
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
        record(ContactEvent::Kind::TriggerExit, contact);
}

// --- filter -------------------------------------------------------------------

bool PairFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    if (riders > 0) {
        const B2Collider* ca = colliderOf(a);
        const B2Collider* cb = colliderOf(b);
        // Box2D has seen one dynamic body; a rider's own type decides for it.
        if (ca && cb && (ca->riding() || cb->riding()) && !ca->ownBodyDynamic() && !cb->ownBodyDynamic())
            return false;
    }
    return pairs_.empty() || !ignored(colliderOf(a), colliderOf(b));
}

void PairFilter::set(const B2Collider* a, const B2Collider* b, bool ignored) {
    // Keys are ordered by address, so (a, b) and (b, a) are one entry. Ignoring a pair twice still
    // takes only one call to undo.
    if (ignored) pairs_.insert(key(a, b));
    else pairs_.erase(key(a, b));
}

bool PairFilter::ignored(const B2Collider* a, const B2Collider* b) const {
    return pairs_.count(key(a, b)) != 0;
}

void PairFilter::forget(const B2Collider* c) {
    for (auto it = pairs_.begin(); it != pairs_.end();)
        it = (it->first == c || it->second == c) ? pairs_.erase(it) : std::next(it);
}

// --- world ----------------------------------------------------------------------

PhysicsWorld::Impl::Impl(const PhysicsSettings& s) : settings(s), world(toB2(s.gravity)) {
    world.SetContactListener(&recorder);
    world.SetContactFilter(&filter);
}

PhysicsWorld::Impl::~Impl() {
    // Bodies and colliders that outlive the world (they should not) go inert instead of dangling.
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (B2Body* body = bodyOf(b)) body->worldGone();
    // The recorder is declared after the world and so is destroyed before it; detaching leaves the
    // world no pointer to it.
    world.SetContactListener(nullptr);
}

b2Filter PhysicsWorld::Impl::filterFor(int layer) const {
    b2Filter f;
    // Layer 3 gets category 8 and the mask in collides[3]. Outside 0 to 31 both fields are zero,
    // so Box2D's layer test matches the fixture with nothing, and neither the shift nor the index
    // goes out of range.
    if (layer >= 0 && layer < 32) {
        f.categoryBits = 1u << layer;
        f.maskBits = settings.collides[static_cast<size_t>(layer)];
    } else {
        f.categoryBits = 0;
        f.maskBits = 0;
    }
    return f;
}

void PhysicsWorld::Impl::wakeAround(b2Body* body) {
    // A disabled body has no broad-phase proxies, so its fixtures have no boxes to ask for.
    if (sleeperBoxes.empty() || !body->IsEnabled()) return;
    b2AABB box;
    bool any = false;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            if (any) box.Combine(f->GetAABB(i));
            else box = f->GetAABB(i);
            any = true;
        }
    }
    if (any) wakeAround(box, body);
}

void PhysicsWorld::Impl::wakeAround(const b2AABB& box, const b2Body* self) {
    if (std::none_of(sleeperBoxes.begin(), sleeperBoxes.end(),
                     [&](const b2AABB& s) { return b2TestOverlap(s, box); }))
        return;
    struct Waker final : b2QueryCallback {
        const b2Body* self;
        bool ReportFixture(b2Fixture* f) override {
            b2Body* b = f->GetBody();
            if (b != self && b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
            return true;
        }
    } waker;
    waker.self = self;
    world.QueryAABB(&waker, box);
}

b2AABB PhysicsWorld::Impl::treeBoxOf(b2Body* body) const {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    // Fixture proxies are not public; the tree box of each one contains the
    // fixture's own box, so a query with that box finds it.
    struct Finder {
        const b2BroadPhase* broadPhase;
        const b2Fixture* fixture;
        int32 child;
        b2AABB box;
        bool found = false;
        bool QueryCallback(int32 proxyId) {
            auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            // The query reports whatever overlaps, neighbours included, so the proxy is matched by
            // fixture and child index; returning false then ends the search.
            if (proxy->fixture != fixture || proxy->childIndex != child) return true;
            if (found) box.Combine(broadPhase->GetFatAABB(proxyId));
            else box = broadPhase->GetFatAABB(proxyId);
            found = true;
            return false;
        }
    };
    b2AABB out;
    bool any = false;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            Finder finder{&broadPhase, f, i, {}};
            broadPhase.Query(&finder, f->GetAABB(i));
            if (!finder.found) {
                // Cannot happen while the body is enabled; stay on the safe side.
                const float big = 0.5f * b2_maxFloat;
                // Half of the largest float on each side keeps the width, upper minus lower,
                // finite.
                return b2AABB{{-big, -big}, {big, big}};
            }
            if (any) out.Combine(finder.box);
            else out = finder.box;
            any = true;
        }
    }
    // A body without fixtures is in no query; an empty box overlaps nothing.
    if (!any) return b2AABB{{1, 1}, {-1, -1}};
    return out;
}

// Calling this again for a tracked body does nothing. awakeAtLastSync starts true so that the
// first sync hands out the pose even if the body is asleep by then.
void PhysicsWorld::Impl::track(B2Body* body) {
    if (body->movingIndex != static_cast<size_t>(-1)) return;
    body->movingIndex = moving.size();
    body->awakeAtLastSync = true;
    moving.push_back(body);
}

void PhysicsWorld::Impl::untrack(B2Body* body) {
    size_t i = body->movingIndex;
    if (i == static_cast<size_t>(-1)) return;
    // The last body fills the gap, so removal takes constant time but changes the order. If the
    // removed body is itself the last, the next line sets its index again, which is why the index
    // is cleared at the very end.
    moving[i] = moving.back();
    moving[i]->movingIndex = i;
    moving.pop_back();
    body->movingIndex = static_cast<size_t>(-1);
}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

std::unique_ptr<Body> PhysicsWorld::createBody(Object& object, const BodyDef& def) {
    return std::make_unique<B2Body>(object, *impl_, def);
}

std::unique_ptr<Collider> PhysicsWorld::createCollider(Object& object, const ColliderDef& def) {
    auto* body = dynamic_cast<B2Body*>(object.body());
    if (!body || body->world() != impl_.get())
        throw std::logic_error("collider on '" + object.name() + "' needs a body in this physics world");
    return std::make_unique<B2Collider>(object, *body, def);
}

void PhysicsWorld::step(float dt) {
    // Written this way round, the test also turns away NaN.
    if (!(dt > 0)) return;
    Impl& w = *impl_;
    w.movers.clear();
    for (const B2Body* body : w.moving) w.movers.push_back(body->b2());
    // The world and its movers are published only while Step runs. The list is rebuilt each time
    // because bodies come and go between steps.
    stepping = {&w.world, &w.movers};
    w.world.Step(dt, w.settings.velocityIterations, w.settings.positionIterations);
    stepping = {};
}

void PhysicsWorld::syncPoses() {
    // Only bodies that were awake since the last sync can have moved. Index
    // loop: a pose handed to an object may teleport its children's bodies.
    auto& moving = impl_->moving;
    impl_->sleeperBoxes.clear();
    for (size_t i = 0; i < moving.size(); ++i) {
        B2Body* body = moving[i];
        b2Body* b = body->b2();
        if (!b->IsEnabled()) {
            body->awakeAtLastSync = false;
            body->asleepAtLastSync = false;
            continue;
        }
        if (body->gliding) {
            // The glide took the step; it stops where it was to end.
            body->gliding = false;
            b->SetLinearVelocity({0, 0});
            constexpr float kOffCourse = 1e-3f;
            // Squares are compared to avoid a root. Within 0.001 units the body stays where the
            // step left it, which spares a teleport.
            if (b2DistanceSquared(b->GetPosition(), body->glideEnd) > kOffCourse * kOffCourse)
                b->SetTransform(body->glideEnd, b->GetAngle());
        }
        bool awake = b->IsAwake();
        // A body that fell asleep during this step may still have moved in it. Awake at one sync
        // and asleep at the next, it is written once more; at the third both flags are false and
        // it is skipped.
        if (awake || body->awakeAtLastSync) {
            EngineAccess::setPoseFromPhysics(body->object(), fromB2(b->GetPosition()), b->GetAngle() * kRadToDeg);
            body->placeRiders();
        }
        body->awakeAtLastSync = awake;
        // Read again: the pose just handed out may have teleported (and woken) it.
        const bool asleep = !b->IsAwake() && b->IsEnabled() && b->GetType() == b2_dynamicBody;
        if (asleep) {
            // Looked up on falling asleep and reused for as long as the body sleeps, which spares
            // a tree search per fixture at each sync.
            if (!body->asleepAtLastSync) body->sleepBox = impl_->treeBoxOf(b);
            impl_->sleeperBoxes.push_back(body->sleepBox);
        }
        body->asleepAtLastSync = asleep;
    }
}

std::vector<ContactEvent> PhysicsWorld::takeEvents() {
    std::vector<ContactEvent> out;
    // The recorder keeps a reference to the events vector; swapping exchanges the contents and
    // leaves the vector itself in place.
    out.swap(impl_->events);
    return out;
}

void PhysicsWorld::takeEvents(std::vector<ContactEvent>& into) {
    // This must come before the swap, or the caller's old events would enter the queue again.
    into.clear();
    into.swap(impl_->events);
}

const PhysicsSettings& PhysicsWorld::settings() const { return impl_->settings; }

}  // namespace tt
