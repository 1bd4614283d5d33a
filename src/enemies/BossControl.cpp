#include "enemies/BossControl.hpp"

#include <array>

#include "platform/Random.hpp"
#include "platform/World.hpp"

namespace tt {
namespace {

constexpr float kBoomSeconds = 1.0f;
// Upward speed above which the boss is taking off rather than standing: the
// ground contact is still reported in the step after a push.
constexpr float kTakeOffSpeed = 0.5f;

// HP -> the icon switched off at that HP: one icon per hit from 8 down to 2.
constexpr std::array<std::pair<int32_t, Ref<Object> BossControl::*>, 7> kHpIcons{{
    {8, &BossControl::hp7},
    {7, &BossControl::hp6},
    {6, &BossControl::hp5},
    {5, &BossControl::hp4},
    {4, &BossControl::hp3},
    {3, &BossControl::hp2},
    {2, &BossControl::hp1},
}};

}  // namespace

void BossControl::start() {
    ani = object().animator();
    rb2D = object().body();
    co2D = object().collider();
}

void BossControl::update() {
    hideHpIcon();
    if (state == kAngry) attack();
}

void BossControl::hideHpIcon() {
    for (auto [hp, icon] : kHpIcons)
        if (blood == hp) (this->*icon)->setActive(false);
}

void BossControl::attack() {
    if (blood >= 3) normalAttack();
    else if (blood == 2) ultimate();
    else iigd();
}

bool BossControl::standsOnGround() const {
    return co2D->touchesLayers(whatIsGround) && rb2D->velocity().y <= kTakeOffSpeed;
}

void BossControl::normalAttack() {
    grounded = standsOnGround();
    // In the air nothing happens; the landing contact stops the boss and the
    // next grounded frame hops again.
    if (!grounded) return;
    const float d = static_cast<float>(direction);
    rb2D->setVelocity({-2 * d, 5});
    rb2D->setAngularVelocity(90 * d);
    audioSource->playOneShot(jumpBoss);
}

void BossControl::ultimate() {
    grounded = standsOnGround();
    // A wave waits for every "enemy" in the scene, not only the boss's own.
    if (!grounded || ctx().world().findWithTag("enemy")) return;
    if (wave >= 1) {
        // The wave comes when the boss lands on the street again.
        rb2D->setVelocity({0, 3});
        audioSource->playOneShot(skillBoss);
        return;
    }
    angry2Vulnerable();
    wave = 3;
}

void BossControl::iigd() {
    World& world = ctx().world();
    const Vec3 at = object().position();
    world.instantiate(key, at);
    Object& blast = world.instantiate(boom, at);
    world.destroy(object());
    world.destroy(blast, kBoomSeconds);
    audioSource->playOneShot(killBoss);
    hpboss->setActive(false);
}

void BossControl::onCollisionEnter(Object& other) {
    // Every contact stops the boss at once, the character's included.
    rb2D->setVelocity({0, 0});
    rb2D->setAngularVelocity(0);
    if (blood == 2 && other.tag() == "street") releaseWave();
    if (other.tag() == "Player" && state == kVulnerable) vulnerable2Hurted();
}

void BossControl::releaseWave() {
    // Waves of 2, 3 and 4 minions as `wave` counts down from 3.
    const int32_t count = 5 - wave;
    Random& random = ctx().random();
    for (int32_t n = 0; n < count; ++n) {
        const float x = static_cast<float>(random.range(-430, 319)) / 100.0f;
        const float y = static_cast<float>(random.range(290, 299)) / 100.0f;
        ctx().world().instantiate(minion, {x, y, 0});
    }
    --wave;
    anHelp->setInteger("state", 1);
}

void BossControl::onTriggerEnter(Object& other) {
    // Only the wall on the side of x = 0 the boss is travelling toward counts.
    if (other.tag() == "wall" && state == kAngry && other.position().x * static_cast<float>(direction) < 0)
        angry2Vulnerable();
}

void BossControl::angry2Vulnerable() {
    ani->play("vulnerable");
    setAttackable(false);
    state = kVulnerable;
    rb2D->setVelocity({0, 0});
    direction = -direction;
}

void BossControl::vulnerable2Hurted() {
    ani->play("hurted");
    --blood;
    if (blood == 0) ctx().world().destroy(object());
    state = kHurted;
}

void BossControl::toAngry() {
    state = kAngry;
    setAttackable(true);
}

void BossControl::setAttackable(bool attackable) { object().setTag(attackable ? "enemyboss" : "Untagged"); }

TT_REGISTER_COMPONENT(BossControl);

}  // namespace tt
