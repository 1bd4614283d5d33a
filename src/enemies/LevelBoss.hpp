// The end of the boss fight on the character: takes the key the boss left,
// opens the exit with it and ends the game at the "endgame" area.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class LevelBoss final : public Component {
public:
    static constexpr const char* kTypeName = "LevelBoss";
    static void describe(Fields<LevelBoss>& f) {
        f.field("haveKey", &LevelBoss::haveKey)
            .field("trap", &LevelBoss::trap)
            .field("help", &LevelBoss::help)
            .field("end", &LevelBoss::end)
            .field("enemy1", &LevelBoss::enemy1)
            .field("anHelp", &LevelBoss::anHelp)
            .field("stopaudio", &LevelBoss::stopaudio)
            .field("newaudio", &LevelBoss::newaudio)
            .field("audioSource", &LevelBoss::audioSource)
            .field("key", &LevelBoss::key)
            .field("unlock", &LevelBoss::unlock);
    }

    bool haveKey = false;
    Ref<Object> trap;    // shown exactly while the key is held
    Ref<Body> help;      // starts simulating when the exit opens
    Ref<Object> end;     // switched on when the exit opens
    Ref<Object> enemy1;  // springs when the key is carried into "trapboom123"
    Ref<Animator> anHelp;
    Ref<Object> stopaudio;  // the fight's music
    Ref<Object> newaudio;   // the music after the key
    Ref<AudioSource> audioSource;
    AudioClip key;
    AudioClip unlock;

    void update() override;
    void onCollisionEnter(Object& other) override;
    void onTriggerEnter(Object& other) override;
};

}  // namespace tt
