// A sound for a body meeting something: a falling stone landing, a lift's gear
// turning back at its stop. Heard only when the body came in fast enough,
// so a resting stone nudged by a step stays quiet, and only near the
// character, so machines at the far end of a level do not clatter on.
#pragma once

#include <string>

#include "platform/Fields.hpp"

namespace tt {

class ContactSound final : public Component {
public:
    static constexpr const char* kTypeName = "ContactSound";
    static void describe(Fields<ContactSound>& f) {
        f.field("clip", &ContactSound::clip)
            .field("tag", &ContactSound::tag)
            .field("minSpeed", &ContactSound::minSpeed)
            .field("heardWithin", &ContactSound::heardWithin)
            .field("zones", &ContactSound::zones);
    }

    AudioClip clip;
    std::string tag;         // what it must meet; empty: anything
    float minSpeed = 0;      // speed of its body in the step before, at least
    float heardWithin = 0;   // distance from the character "MC"; 0: heard anywhere
    // Meets trigger zones (a lift's stops) instead of solid bodies: a stone
    // falling through water or a trap's zone makes no thud in mid-air.
    bool zones = false;

    void fixedUpdate() override;
    void onCollisionEnter(Object& other) override {
        if (!zones) met(other);
    }
    void onTriggerEnter(Object& other) override {
        if (zones) met(other);
    }

private:
    void met(Object& other);
    // Contacts are delivered after the step, when the body has already
    // stopped: the speed it came in with is the one before the step.
    float speedBefore_ = 0;
    // A landing that bounces meets the ground again a few steps later: one
    // sound for both.
    static constexpr double kQuietAfter = 0.3;
    double heardAt_ = -1;
};

}  // namespace tt
