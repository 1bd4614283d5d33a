// Opens the life warning panel on arrival when no lives are left, so a player
// thrown out of a level by the last death learns why; keeps the panel's
// refill clock on the countdown the screen already shows, and closes the
// panel it opened once lives come back (a refill or a watched advert).
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class LifeWarning final : public Component {
public:
    static constexpr const char* kTypeName = "LifeWarning";
    static void describe(Fields<LifeWarning>& f) {
        f.field("pnlWarningLife", &LifeWarning::pnlWarningLife)
            .field("countdownText", &LifeWarning::countdownText)
            .field("refillText", &LifeWarning::refillText)
            .field("arrivalSound", &LifeWarning::arrivalSound);
    }

    Ref<Object> pnlWarningLife;
    Ref<UiText> countdownText;  // the screen's refill countdown, copied while the panel is open
    Ref<UiText> refillText;     // the panel's own clock
    // Optional, switched on (to play its sound) as it opens the panel by
    // itself: the last death loads this screen at once, before the death's
    // own sound can play.
    Ref<Object> arrivalSound;

    void start() override;
    void update() override;

private:
    void copyClock();

    int framesSeen_ = 0;
    bool opened_ = false;  // the panel open is this component's doing
};

}  // namespace tt
