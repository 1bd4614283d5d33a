// The ramming box without a vehicle: rolls to and fro between walls, charges
// once between turns when the character comes near and dies when stomped on
// its marker.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class TaranBox2 final : public Component {
public:
    static constexpr const char* kTypeName = "TaranBox2";
    static void describe(Fields<TaranBox2>& f) {
        f.field("speedNomal", &TaranBox2::speedNomal)
            .field("high", &TaranBox2::high)
            .field("angleNomal", &TaranBox2::angleNomal)
            .field("speedQuick", &TaranBox2::speedQuick)
            .field("angleQuick", &TaranBox2::angleQuick)
            .field("deadPoint", &TaranBox2::deadPoint)
            .field("mc", &TaranBox2::mc)
            .field("rollbox", &TaranBox2::rollbox);
        f.op("TaranBoxDie1", &TaranBox2::TaranBoxDie1).op("TaranBoxDie", &TaranBox2::TaranBoxDie);
    }

    float speedNomal = 0;  // distance per frame; its sign is the direction
    float high = 0;        // kept for the scenes; the box does not use it
    float angleNomal = 0;  // degrees per frame, subtracted from the z rotation
    float speedQuick = 0;  // charge distance per frame
    float angleQuick = 0;  // charge degrees per frame
    Template deadPoint;    // stomp marker template
    Ref<Object> mc;        // the character, for the charge ranges
    Template rollbox;      // what a stomped box turns into

    // Run state; no designer sets these.
    Ref<Object> g;       // live stomp marker, made at start
    bool kt = true;      // alive and moving
    bool right = true;   // blocks AttRight
    bool set = false;    // charge animation started since the last turn
    bool left = false;   // blocks AttLeft
    bool test = false;   // a charge began since the last turn
    bool die = false;    // dying: the next obstacle body wrecks it
    float angle = angleNomal;
    float speed = speedNomal;
    float vXe = 0;       // no vehicle: stays 0

    void start() override;
    void update() override;
    void onCollisionEnter(Object& other) override;
    void onTriggerEnter(Object& other) override;

    void AttRight();
    void AttLeft();
    // Animation events: the stomped animation ends in TaranBoxDie1, the
    // wrecked one in TaranBoxDie.
    void TaranBoxDie1();
    void TaranBoxDie();
};

}  // namespace tt
