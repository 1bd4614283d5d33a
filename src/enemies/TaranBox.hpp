// A ramming box: rolls to and fro between walls, charges once between turns
// when the character comes near, dies when stomped on its marker, and is
// knocked loose by a fast vehicle passing close by, to be wrecked at its next
// wall, crate or stone.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class TaranBox final : public Component {
public:
    static constexpr const char* kTypeName = "TaranBox";
    static void describe(Fields<TaranBox>& f) {
        f.field("speedNomal", &TaranBox::speedNomal)
            .field("high", &TaranBox::high)
            .field("angleNomal", &TaranBox::angleNomal)
            .field("speedQuick", &TaranBox::speedQuick)
            .field("angleQuick", &TaranBox::angleQuick)
            .field("deadPoint", &TaranBox::deadPoint)
            .field("mc", &TaranBox::mc)
            .field("rollbox", &TaranBox::rollbox)
            .field("xe", &TaranBox::xe);
        f.op("TaranBoxDie1", &TaranBox::TaranBoxDie1).op("TaranBoxDie", &TaranBox::TaranBoxDie);
    }

    float speedNomal = 0;  // distance per frame; its sign is the direction
    float high = 0;        // kept for the scenes; the box does not use it
    float angleNomal = 0;  // degrees per frame, subtracted from the z rotation
    float speedQuick = 0;  // charge distance per frame
    float angleQuick = 0;  // charge degrees per frame
    Template deadPoint;    // stomp marker template
    Ref<Object> g;         // live stomp marker, made at start
    Ref<Object> mc;        // the character, for the charge ranges
    Template rollbox;      // what a stomped box turns into
    Ref<Object> xe;        // the vehicle that knocks the box loose

    // Run state.
    bool kt = true;      // alive and moving
    bool right = true;   // blocks AttRight
    bool set = false;    // charge animation started since the last turn
    bool left = false;   // blocks AttLeft
    bool test = false;   // a charge began since the last turn
    bool die = false;    // dying: no charges; the next obstacle body wrecks it
    float angle = angleNomal;
    float speed = speedNomal;
    float vXe = 0;       // the vehicle's speed this frame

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
