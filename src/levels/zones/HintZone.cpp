#include "levels/zones/HintZone.hpp"

#include <algorithm>

#include "platform/Presentation.hpp"
#include "platform/Time.hpp"

namespace tt {

void HintZone::onTriggerExit(Object& other) {
    if (other.name() != "MC" || gone_ >= 0) return;
    gone_ = 0;
    if (const UiLayout* ui = hint->part<UiLayout>()) fromY_ = ui->offset().y;
}

void HintZone::update() {
    if (gone_ < 0) return;
    // Game time: a paused game holds the hint where it is.
    gone_ += ctx().time().deltaTime();
    UiLayout* ui = hint->part<UiLayout>();
    const float t = ui && slide > 0 ? std::min(1.0f, gone_ / slide) : 1.0f;
    if (ui) {
        // Eased out, up until its bottom edge is past the top of its anchor.
        const float away = fromY_ + ui->size().y;
        ui->setOffset({ui->offset().x, fromY_ - away * (1 - (1 - t) * (1 - t))});
    }
    if (t < 1) return;
    hint->setActive(false);
    object().setActive(false);
}

TT_REGISTER_COMPONENT(HintZone);

}  // namespace tt
