// The boss approach on the character: bombs rain in twelve volleys, three
// coloured keys fall among them, and a held key opens the doors of its colour.
#pragma once

#include <cstdint>

#include "platform/Fields.hpp"

namespace tt {

class ComeBoss final : public Component {
public:
    static constexpr const char* kTypeName = "ComeBoss";
    static void describe(Fields<ComeBoss>& f) {
        f.field("audioSource", &ComeBoss::audioSource)
            .field("key", &ComeBoss::key)
            .field("door", &ComeBoss::door)
            .field("boom", &ComeBoss::boom)
            .field("minTime", &ComeBoss::minTime)
            .field("maxTime", &ComeBoss::maxTime)
            .field("keyYellow", &ComeBoss::keyYellow)
            .field("keyGreen", &ComeBoss::keyGreen)
            .field("keyBlue", &ComeBoss::keyBlue)
            .field("blue", &ComeBoss::blue)
            .field("green", &ComeBoss::green)
            .field("yellow", &ComeBoss::yellow);
    }

    static constexpr int32_t kVolleys = 12;

    Ref<AudioSource> audioSource;
    AudioClip key;   // picking up a key
    AudioClip door;  // a door opening
    Template boom;   // the bomb of every volley
    float minTime = 0.2f;  // shortest and longest pause between volleys, seconds
    float maxTime = 1.0f;
    Template keyYellow, keyGreen, keyBlue;
    Ref<UiText> blue, green, yellow;  // key counters, "1/1" once held

    float boomTime = 0;      // pause drawn for the current wait
    float lastBoomTime = 0;  // game time of the last throw
    bool haveblue = false, havegreen = false, haveyellow = false;
    int32_t i = 0;  // volleys done

    void update() override;
    void onCollisionEnter(Object& other) override;

    void UpdateBoomTime();
    void ThrowBoom();
    void ThrowKeyBlue();
    void ThrowKeyGreen();
    void ThrowKeyYellow();

private:
    void throwKey(const Template& keyTemplate);
    void takeKey(Object& keyObject, bool& have, Ref<UiText>& counter);
    void openDoor(Object& doorObject);
};

}  // namespace tt
