// An exploding trap driven by its animation: the bang, then its box turns into
// a trigger area, then it goes.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class trapboom final : public Component {
public:
    static constexpr const char* kTypeName = "trapboom";
    static void describe(Fields<trapboom>& f) {
        f.field("audioSource", &trapboom::audioSource).field("boom", &trapboom::boom);
        f.op("audioboom", &trapboom::audioboom).op("stopdie", &trapboom::stopdie).op("die", &trapboom::die);
    }

    Ref<AudioSource> audioSource;
    AudioClip boom;

    // Animation events.
    void audioboom();
    void stopdie();
    void die();
};

}  // namespace tt
