// The character's controller: moves, caps and jumps its body from keys and
// on-screen buttons, plays its sounds and reacts to deadly and special contacts.
#pragma once

#include <cstdint>

#include "platform/Fields.hpp"

namespace tt {

class PlayerManager final : public Component {
public:
    static constexpr const char* kTypeName = "PlayerManager";
    static void describe(Fields<PlayerManager>& f);

    PlayerManager();

    Ref<Body> rb;
    float moveSpeed = 4;
    float jumpHeight = 330;
    bool grounded = false;
    LayerMask whatIsGround;
    Ref<Collider> co;
    float velocityMC = 0;
    float time = 0;
    Ref<Animator> an;
    int32_t count = 1;
    Ref<AudioSource> audioSource;
    AudioClip fly;
    AudioClip die;
    AudioClip attack;
    AudioClip enemy;
    float first = 0.4f;
    float soundboss1 = 4;
    float second = 0;

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(Object& other) override;
    void onTriggerEnter(Object& other) override;

    // Animation events.
    void LoadScene();
    void set();
    void AudioDie();

    // Forgiving jump timing on top of the held-and-grounded rule: a press made
    // just before landing jumps on landing, and one made just after running off
    // an edge still jumps. Seconds.
    static constexpr float kJumpBuffer = 0.1f;
    static constexpr float kLedgeGrace = 0.08f;

private:
    void jump();
    // Runs the held-and-grounded jump and the forgiving ones.
    void jumpInputs(bool keyHeld, bool buttonHeld);
    // Plays a clip unless an earlier jump or boss sound still holds the lock.
    void playLocked(const AudioClip& clip, float lockSeconds);
    void stoneCrush(Object& stoneObject);
    void stoneImpact(Object& other);

    // Ages of the last new jump press made in the air and of the last step
    // stood on ground, in seconds; far in the past until they happen.
    float sincePress_ = 1e9f;
    float sinceStanding_ = 1e9f;
    int pushes_ = 0;  // steps that pushed the current take-off up
    bool pushedLastStep_ = false;
    bool keyWasHeld_ = false;
    bool buttonWasHeld_ = false;
};

}  // namespace tt
