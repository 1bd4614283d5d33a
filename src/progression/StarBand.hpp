// The completion panel's band of stars, closed up when the panel opens with
// no star shown: a level's exit grades nothing, and an empty band in the
// middle of the panel reads as stars that failed to appear.
#pragma once

#include <vector>

#include "platform/Fields.hpp"

namespace tt {

class StarBand final : public Component {
public:
    static constexpr const char* kTypeName = "StarBand";
    static void describe(Fields<StarBand>& f) {
        f.field("stars", &StarBand::stars).field("below", &StarBand::below).field("band", &StarBand::band);
    }

    std::vector<Ref<Object>> stars;  // the band's images; any one on keeps the band
    std::vector<Ref<Object>> below;  // elements under the band, raised into it
    float band = 100;                // its height in canvas pixels

    void update() override;

private:
    bool settled_ = false;  // decided for this opening of the panel
};

}  // namespace tt
