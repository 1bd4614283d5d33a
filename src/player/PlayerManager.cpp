#include "player/PlayerManager.hpp"

#include "flow/SceneCatalogue.hpp"
#include "flow/SceneChange.hpp"
#include "levels/hazards/stone.hpp"
#include "platform/Input.hpp"
#include "platform/Scenes.hpp"
#include "platform/Store.hpp"
#include "platform/Time.hpp"
#include "player/DeathSequence.hpp"
#include "player/Required.hpp"
#include "state/Keys.hpp"

namespace tt {
namespace {

constexpr float kMaxSpeed = 7;
constexpr float kContactTimeLimit = 0.7f;
// The ground contact lingers for a step after take-off while the body already
// rises at the capped speed. Such a step is not standing: counted as one, it
// would re-arm the ledge grace and the second push, or land a remembered
// press, and each of those is a second jump in the air.
constexpr float kRisingSpeed = 3.5f;
// Ages are sums of fixed steps: a little slack keeps the last step of a window in it.
constexpr float kAgeSlack = 1e-4f;

bool isSolidHazard(const std::string& tag) { return tag == "wall" || tag == "box" || tag == "stone"; }

}  // namespace

void PlayerManager::describe(Fields<PlayerManager>& f) {
    f.field("moveSpeed", &PlayerManager::moveSpeed)
        .field("jumpHeight", &PlayerManager::jumpHeight)
        .field("whatIsGround", &PlayerManager::whatIsGround)
        .field("audioSource", &PlayerManager::audioSource)
        .field("fly", &PlayerManager::fly)
        .field("die", &PlayerManager::die)
        .field("attack", &PlayerManager::attack)
        .field("enemy", &PlayerManager::enemy)
        .field("first", &PlayerManager::first)
        .field("soundboss1", &PlayerManager::soundboss1)
        .op("LoadScene", &PlayerManager::LoadScene)
        .op("set", &PlayerManager::set)
        .op("AudioDie", &PlayerManager::AudioDie);
}

PlayerManager::PlayerManager() {
    // Taken from the own object, not set by designers; labelled so a missing
    // part is named in the log.
    rb.setLabel("rb");
    co.setLabel("co");
    an.setLabel("an");
}

void PlayerManager::start() {
    time = 0;
    sincePress_ = sinceStanding_ = 1e9f;
    pushes_ = 0;
    pushedLastStep_ = false;
    keyWasHeld_ = buttonWasHeld_ = false;
    an = object().animator();
    rb = object().body();
    co = object().collider();
}

void PlayerManager::fixedUpdate() {
    // The cap comes before any input, so a jump keeps its full velocity for
    // one step and is cut back at the start of the next.
    Vec2 v = rb->velocity();
    if (v.lengthSquared() > kMaxSpeed * kMaxSpeed) rb->setVelocity(v * (kMaxSpeed / v.length()));

    grounded = co->touchesLayers(whatIsGround);

    Input& keys = ctx().input();
    if (keys.held(Key::Right)) rb->addForce({moveSpeed, 0});
    else if (keys.held(Key::Left)) rb->addForce({-moveSpeed, 0});

    OnScreenControls& buttons = ctx().controls();
    jumpInputs(keys.held(Key::Up), buttons.held("Jump"));
    if (buttons.held("Left")) rb->addForce({-moveSpeed, 0});
    if (buttons.held("Right")) rb->addForce({moveSpeed, 0});

    velocityMC = rb->velocity().length();
}

void PlayerManager::jumpInputs(bool keyHeld, bool buttonHeld) {
    const float dt = ctx().time().fixedDeltaTime();
    const bool pressed = (keyHeld && !keyWasHeld_) || (buttonHeld && !buttonWasHeld_);
    keyWasHeld_ = keyHeld;
    buttonWasHeld_ = buttonHeld;
    sincePress_ += dt;
    sinceStanding_ += dt;
    const bool standing = grounded && rb->velocity().y < kRisingSpeed;
    if (standing) {
        sinceStanding_ = 0;
        pushes_ = 0;
    }

    // Key and button each jump while held on ground; both may run in one step.
    bool jumped = false;
    if (keyHeld && grounded) {
        jump();
        jumped = true;
    }
    if (buttonHeld && grounded) {
        jump();
        jumped = true;
    }
    if (!jumped) {
        if (pressed) sincePress_ = 0;  // in the air: remembered for landing
        const bool early = standing && sincePress_ <= kJumpBuffer + kAgeSlack;
        const bool late = !grounded && (keyHeld || buttonHeld) && sinceStanding_ <= kLedgeGrace + kAgeSlack;
        // A held jump pushes in two steps: on flat ground the contact lingers
        // into the second one. At an edge, or from the grace, it is gone;
        // push anyway, so the height does not hang on where the press fell.
        const bool second = !grounded && (keyHeld || buttonHeld) && pushes_ == 1 && pushedLastStep_;
        if (early || late || second) {
            jump();
            jumped = true;
        }
    }
    // One press, one jump: neither window outlives the jump it gave.
    if (jumped) {
        sincePress_ = sinceStanding_ = 1e9f;
        ++pushes_;
    }
    pushedLastStep_ = jumped;
}

void PlayerManager::jump() {
    rb->setVelocity({rb->velocity().x, jumpHeight});
    playLocked(fly, first);
}

void PlayerManager::playLocked(const AudioClip& clip, float lockSeconds) {
    const double now = ctx().time().time();
    if (now <= second) return;
    second = static_cast<float>(now + lockSeconds);
    audioSource->playOneShot(clip);
}

void PlayerManager::onCollisionEnter(Object& other) {
    const std::string& name = other.name();
    const std::string& tag = other.tag();
    if (name == "boss") playLocked(attack, soundboss1);
    if (name == "LimitDie") runDeathSequence(object(), LivesCheck::Run);
    if (name == "water") {
        // Drowning takes a life but leaves the character upright and moving.
        an->setInteger("state", 6);
        takeLifeAndCheck(ctx(), LivesCheck::Run);
    }
    if (tag == "stone") stoneCrush(other);
    if (isSolidHazard(tag)) {
        // Grows per new contact, not per step of a lasting one.
        time += ctx().time().fixedDeltaTime();
        if (time > kContactTimeLimit) stoneImpact(other);
    }
}

void PlayerManager::stoneCrush(Object& stoneObject) {
    const stone* s = stoneObject.get<stone>();
    if (!s) return;
    const Vec3 me = object().position();
    const Vec3 it = stoneObject.position();
    const bool fellFromAbove = s->ystone >= me.y + 2;
    const bool overHead = it.x >= me.x - 0.5f && it.x <= me.x + 0.5f;
    const bool landedOnTop = it.y > me.y + 0.6f;
    if (fellFromAbove && overHead && landedOnTop) runDeathSequence(object(), LivesCheck::Skip);
}

void PlayerManager::stoneImpact(Object& other) {
    time = 0;
    const stone* s = other.get<stone>();
    if (s && s->velocityStone >= velocityMC + 2) runDeathSequence(object(), LivesCheck::Skip);
}

void PlayerManager::onTriggerEnter(Object& other) {
    const std::string& name = other.name();
    const std::string& tag = other.tag();
    if (tag == "enemyteam") {
        audioSource->playOneShot(enemy);
        an->setInteger("state", 1);
    }
    if (name == "LimitDie") runDeathSequence(object(), LivesCheck::Run);
    if (tag == "BoomBoss") runDeathSequence(object(), LivesCheck::Run);
    // Tested before the "water" rule: only the area after exactly one water
    // area is deadly.
    if (tag == "waterDie" && count == 2) runDeathSequence(object(), LivesCheck::Skip);
    if (tag == "water") {
        ++count;
        required(object().sprite(), "sprite").setSortingOrder(-5);
        an->setInteger("state", 6);
    }
    // The way on to the boss does not look at the lives.
    if (name == "ComeBoss") resumeAndLoad(ctx(), scenes::boss);
}

void PlayerManager::LoadScene() {
    ctx().store().setInt(keys::pause, 0);
    ctx().scenes().load(ctx().scenes().activeIndex());
    ctx().store().deleteKey(keys::dieMC);
}

void PlayerManager::set() { an->setInteger("state", ctx().store().getInt(keys::dieMC) == 1 ? 7 : 0); }

void PlayerManager::AudioDie() { audioSource->playOneShot(die); }

TT_REGISTER_COMPONENT(PlayerManager);

}  // namespace tt
