#include "progression/StarBand.hpp"

#include "platform/Presentation.hpp"

namespace tt {
namespace {

UiLayout& layoutOf(Object& o) {
    UiLayout* l = o.part<UiLayout>();
    if (!l) throw MissingReference("ui of " + o.name());
    return *l;
}

}  // namespace

// Runs only while the panel is shown, so the first run is the frame it
// opened in, after whatever opened it has put its stars on. The panel is
// anchored at its centre: shrinking it by the band brings its top down by
// half the band, so what lies above the band drops by half and what lies
// under it, raised by the whole band, rises by half.
void StarBand::update() {
    if (settled_) return;
    settled_ = true;
    for (const Ref<Object>& s : stars)
        if (s->activeSelf()) return;
    UiLayout& box = layoutOf(object());
    const Vec2 size = box.size();
    box.setSize({size.x, size.y - band});
    for (const Ref<Object>& o : below) {
        UiLayout& l = layoutOf(*o);
        const Vec2 at = l.offset();
        l.setOffset({at.x, at.y - band});
    }
}

TT_REGISTER_COMPONENT(StarBand);

}  // namespace tt
