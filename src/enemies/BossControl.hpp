// The boss of the fight stage: hops across the arena until it meets the wall
// ahead, stands vulnerable until the character touches it, summons three
// minion waves at 2 HP and dies at 1 HP, leaving the key.
#pragma once

#include <cstdint>

#include "platform/Fields.hpp"

namespace tt {

class BossControl final : public Component {
public:
    static constexpr const char* kTypeName = "BossControl";
    static void describe(Fields<BossControl>& f) {
        f.field("audioSource", &BossControl::audioSource)
            .field("killBoss", &BossControl::killBoss)
            .field("skillBoss", &BossControl::skillBoss)
            .field("jumpBoss", &BossControl::jumpBoss)
            .field("boom", &BossControl::boom)
            .field("hp1", &BossControl::hp1)
            .field("hp2", &BossControl::hp2)
            .field("hp3", &BossControl::hp3)
            .field("hp4", &BossControl::hp4)
            .field("hp5", &BossControl::hp5)
            .field("hp6", &BossControl::hp6)
            .field("hp7", &BossControl::hp7)
            .field("hpboss", &BossControl::hpboss)
            .field("key", &BossControl::key)
            .field("grounded", &BossControl::grounded)
            .field("whatIsGround", &BossControl::whatIsGround)
            .field("minion", &BossControl::minion)
            .field("state", &BossControl::state)
            .field("anHelp", &BossControl::anHelp);
        f.op("toAngry", &BossControl::toAngry);
    }

    enum State : int32_t { kAngry = 0, kVulnerable = 1, kHurted = 2 };

    Ref<AudioSource> audioSource;
    AudioClip killBoss, skillBoss, jumpBoss;
    Template boom;  // explosion where the boss dies
    Ref<Object> hp1, hp2, hp3, hp4, hp5, hp6, hp7;
    Ref<Object> hpboss;
    Template key;  // left where the boss dies
    bool grounded = true;
    LayerMask whatIsGround;
    Template minion;
    int32_t state = kAngry;
    Ref<Animator> anHelp;

    int32_t blood = 9;
    int32_t direction = 1;  // 1: hops toward negative x, -1: toward positive x
    int32_t wave = 3;       // minion waves still to come
    Ref<Animator> ani;
    Ref<Body> rb2D;
    Ref<Collider> co2D;

    void start() override;
    void update() override;
    void onCollisionEnter(Object& other) override;
    void onTriggerEnter(Object& other) override;

    // Animation event at the end of "hurted".
    void toAngry();

private:
    // Touching ground and not rising from its own push: one hop, one push.
    bool standsOnGround() const;
    void hideHpIcon();
    void attack();
    void normalAttack();
    void ultimate();
    void iigd();
    void releaseWave();
    void angry2Vulnerable();
    void vulnerable2Hurted();
    void setAttackable(bool attackable);
};

}  // namespace tt
