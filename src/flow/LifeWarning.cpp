#include "flow/LifeWarning.hpp"

#include "platform/Context.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Presentation.hpp"
#include "platform/Store.hpp"
#include "state/Keys.hpp"

namespace tt {

void LifeWarning::start() {
    if (!pnlWarningLife) ctx().log().error("LifeWarning on '" + object().name() + "': no pnlWarningLife to open");
}

void LifeWarning::update() {
    if (!pnlWarningLife) return;
    const int lives = ctx().store().getInt(keys::lives);
    // Decided on the second frame: the countdown deducts the time spent away
    // on its first one, and a refill due then must not flash the panel.
    if (framesSeen_ < 2 && ++framesSeen_ == 2 && lives <= 0) {
        pnlWarningLife->setActive(true);
        opened_ = true;
    }
    if (!pnlWarningLife->activeSelf()) {
        opened_ = false;
        return;
    }
    if (opened_ && lives > 0) {
        pnlWarningLife->setActive(false);
        opened_ = false;
        return;
    }
    copyClock();
}

void LifeWarning::copyClock() {
    if (!countdownText || !refillText) return;
    refillText->setText(countdownText->text());
}

TT_REGISTER_COMPONENT(LifeWarning);

}  // namespace tt
