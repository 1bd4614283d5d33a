#include "enemies/DropShadow.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.hpp"
#include "platform/World.hpp"

namespace tt {

namespace {

// Upright bounds of a collider in the world; the ground is built of
// unrotated boxes, a turned one still gets its full reach.
struct Span {
    float x0, x1, top, bottom;
};

Span spanOf(const Object& o, const Collider& c) {
    const ColliderDef& d = c.def();
    const Vec3 p = o.position();
    const float turn = o.rotation().z * kDegToRad;
    const float cs = std::cos(turn), sn = std::sin(turn);
    const Vec2 centre{p.x + d.offset.x * cs - d.offset.y * sn, p.y + d.offset.x * sn + d.offset.y * cs};
    float hw = d.radius, hh = d.radius;
    if (d.shape == ShapeType::Box) {
        hw = std::abs(cs) * d.size.x / 2 + std::abs(sn) * d.size.y / 2;
        hh = std::abs(sn) * d.size.x / 2 + std::abs(cs) * d.size.y / 2;
    }
    return {centre.x - hw, centre.x + hw, centre.y + hh, centre.y - hh};
}

// What a faller lands on: what a bomb bursts on and what the minions walk.
constexpr std::initializer_list<const char*> kGroundTags = {"street", "wall", "box"};

// Far enough sideways that the ground under it may have changed.
constexpr float kRequeryDistance = 0.25f;

// Shadows are switched off, never removed, and taken again by the next
// faller: thirty bombs share the few shadows in the air at once, and a
// shadow leaves no trace of its own in the scene. Handles go stale with their
// scene, and a shadow serves only fallers of its own engine.
std::vector<std::pair<std::string, Ref<Object>>>& pool() {
    static std::vector<std::pair<std::string, Ref<Object>>> shadows;
    return shadows;
}

Object& takeShadow(Context& ctx, const Template& look, Vec3 at) {
    auto& shadows = pool();
    std::erase_if(shadows, [](const auto& s) { return !s.second.valid(); });
    for (auto& [name, ref] : shadows) {
        Object* o = ref.get();
        if (name == look.name && &o->ctx() == &ctx && !o->activeSelf()) {
            o->setPosition(at);
            o->setActive(true);
            return *o;
        }
    }
    Object& made = ctx.world().instantiate(look, at);
    shadows.emplace_back(look.name, Ref<Object>(made));
    return made;
}

}  // namespace

DropShadow::~DropShadow() { release(); }

void DropShadow::release() {
    if (Object* s = shown_.get()) s->setActive(false);
    shown_ = nullptr;
}

void DropShadow::start() {
    if (const Collider* c = object().collider()) underside_ = object().position().y - spanOf(object(), *c).bottom;
    findGround(object().position().x);
    Object& s = takeShadow(ctx(), shadow, object().position());
    tint_ = s.sprite() ? s.sprite()->color() : Color{};
    shown_ = &s;
    update();
}

// The highest solid top under the faller's underside at x. Once per faller
// and again only after it drifts sideways: a rain of thirty bombs asks
// thirty times, not every frame.
void DropShadow::findGround(float x) {
    queriedX_ = x;
    hasGround_ = false;
    const float underside = object().position().y - underside_;
    for (const char* tag : kGroundTags) {
        for (Object* o : ctx().world().findAllWithTag(tag)) {
            if (o == &object()) continue;
            for (const auto& c : o->colliders()) {
                if (c->isTrigger()) continue;
                const Span s = spanOf(*o, *c);
                // A little slack: a faller sinking into the ground on its
                // landing step still stands on that ground, not the one below.
                if (x < s.x0 || x > s.x1 || s.top > underside + 0.2f) continue;
                if (!hasGround_ || s.top > groundY_) groundY_ = s.top;
                hasGround_ = true;
            }
        }
    }
}

void DropShadow::update() {
    if (done_) return;
    Object* s = shown_.get();
    SpriteRenderer* look = s ? s->sprite() : nullptr;
    // Bombs are removed where they burst, in the physics step before this.
    if (!look || object().removalPending()) {
        release();
        done_ = true;
        return;
    }
    const Vec3 p = object().position();
    if (std::abs(p.x - queriedX_) > kRequeryDistance) findGround(p.x);
    if (!hasGround_) {
        look->setColor({tint_.r, tint_.g, tint_.b, 0});
        return;
    }
    if (height() < landedHeight) {
        release();
        done_ = true;
        return;
    }
    // 0 far up, 1 at the ground: the nearer, the bigger and the darker.
    const float near = 1 - std::clamp(height() / farHeight, 0.f, 1.f);
    const float size = width * (farScale + (1 - farScale) * near);
    s->setScale({size, size});
    s->setPosition({p.x, groundY_, p.z});
    const float a = static_cast<float>(std::clamp(darkest, 0, 255)) * (0.5f + 0.5f * near);
    look->setColor({tint_.r, tint_.g, tint_.b, static_cast<uint8_t>(std::lround(a))});
}

TT_REGISTER_COMPONENT(DropShadow);

}  // namespace tt
