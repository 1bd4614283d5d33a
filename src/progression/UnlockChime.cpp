/*
 * Plays a sound and briefly enlarges the level buttons when newly opened levels are first seen on
 * a shown chapter page. start() takes the levels already open as known; update() then compares the
 * store with seen_ and hands what is new to startPops(), while settlePops() shrinks the buttons
 * back over the following frames. The object survives scene changes, so seen_ lasts between
 * visits.
 */
#include "progression/UnlockChime.hpp"

#include <string>

#include "flow/SoundCue.hpp"
#include "platform/Presentation.hpp"
#include "platform/Store.hpp"
#include "platform/Time.hpp"
#include "platform/World.hpp"
#include "state/Keys.hpp"

namespace tt {
namespace {

constexpr int kPart2 = 10;  // bit of the second chapter's level 0

}  // namespace

// The newest instance takes over and destroys the older one's object. Copying known_ keeps start()
// from marking levels opened in the meantime as seen, which would silence them.
void UnlockChime::awake() {
    if (UnlockChime* before = latest_.get(); before && before != this) {
        seen_ = before->seen_;
        known_ = before->known_;
        ctx().world().destroy(before->object());
    }
    latest_ = this;
    object().setSurvivesSceneChange(true);
}

void UnlockChime::start() {
    if (known_) return;
    seen_ = openNow();
    known_ = true;
}

UnlockChime::Levels UnlockChime::openNow() const {
    Store& store = ctx().store();
    Levels open;
    open.set(1);
    open.set(kPart2 + 1);
    for (int n = 2; n <= 10; ++n) open[n] = store.getInt(keys::levelUnlock(n)) == keys::unlocked;
    for (int n = 2; n <= 3; ++n) open[kPart2 + n] = store.getInt(keys::part2Unlock(n)) == keys::unlocked;
    return open;
}

UnlockChime::Levels UnlockChime::chapter(int part) {
    Levels bits;
    for (int n = 1; n <= (part == 1 ? 10 : 3); ++n) bits.set(part == 1 ? n : kPart2 + n);
    return bits;
}

void UnlockChime::startPops(Levels fresh) {
    for (int bit = 1; bit < static_cast<int>(fresh.size()); ++bit) {
        if (!fresh[bit]) continue;
        // Bit 4 gives btnLevel4, bit 12 gives btnPart2Level2.
        const std::string name = bit <= kPart2 ? "btnLevel" + std::to_string(bit)
                                               : "btnPart2Level" + std::to_string(bit - kPart2);
        Object* button = ctx().world().find(name);
        UiLayout* layout = button ? button->part<UiLayout>() : nullptr;
        if (layout) pops_.push_back({layout, layout->offset(), layout->size()});
    }
}

// Grown about its centre, easing back: (1 - t)^2 of the growth left.
void UnlockChime::settlePops() {
    const float dt = ctx().time().unscaledDeltaTime();
    std::erase_if(pops_, [&](Pop& p) {
        UiLayout* l = p.button.get();
        if (!l) return true;
        p.age += dt;
        // Ends at exactly 0, so the last step restores the saved size and offset; a negative rest
        // would grow again once squared.
        const float left = p.age >= kPopSeconds ? 0 : 1 - p.age / kPopSeconds;
        const float grow = kPopGrowth * left * left;
        l->setSize({p.size.x * (1 + grow), p.size.y * (1 + grow)});
        // A button 100 wide with grow 0.2 becomes 120 wide and moves back by 10, which keeps its
        // centre in place.
        l->setOffset({p.offset.x - p.size.x * grow / 2, p.offset.y - p.size.y * grow / 2});
        return left == 0;
    });
}

void UnlockChime::update() {
    settlePops();
    // Carried through the levels between two visits; only a shown page counts.
    Object* pages[2] = {part1.get(), part2.get()};
    Levels shown;
    for (int part = 1; part <= 2; ++part)
        if (pages[part - 1] && pages[part - 1]->activeInHierarchy()) shown |= chapter(part);
    if (shown.none()) return;
    // A level opened on a hidden page is masked out here and not added to seen_, so it still
    // chimes once its page is shown.
    const Levels fresh = openNow() & shown & ~seen_;
    if (fresh.none()) return;
    seen_ |= fresh;
    playOwnSound(object(), clip);
    startPops(fresh);
}

TT_REGISTER_COMPONENT(UnlockChime);

}  // namespace tt
