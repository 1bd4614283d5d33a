/*
 * Keeps a capture per pointer id from press to release, so that the thing first pressed, not the
 * current position, decides where later moves and the release go. down() records it, move() and
 * up() look it up, and a pointer without one is ignored. Code that needs rectangles lays the
 * canvas out through relayout() first. tap() and drag() feed the same down(), move() and up()
 * under reserved ids, while hotkey() goes straight to fire().
 */
#include "engine/ui/Pointers.hpp"

#include "engine/Engine.hpp"
#include "engine/ads/AdNetwork.hpp"
#include "engine/window/TouchControls.hpp"

namespace tt::ui {

bool Pointers::relayout() {
    if (!engine_.hasScene()) return false;
    canvas_.layout(engine_.scene());
    return true;
}

void Pointers::down(int64_t pointer, float x, float y) {
    drop(pointer);  // a release that never came: forget that press
    Capture cap;
    // A press the adverts take is still captured, with no target, so its later moves and release
    // reach neither buttons nor controls.
    if (ads_ && (ads_->pointerDown(x, y) || ads_->capturesInput())) {
        captures_[pointer] = cap;
        return;
    }
    if (!relayout()) return;
    Hit hit = canvas_.hitTest(x, y);
    if (hit.button) {
        cap.target = Target::Button;
        cap.button = hit.button;
        cap.slides = !hit.button->slideGroup().empty();
        hit.button->press(pointer);
        // The capture is stored before clicked() runs the bound operations, so that a cancelAll()
        // from one of them also covers this press and nothing is written back afterwards.
        if (cap.slides) {
            captures_[pointer] = cap;
            clicked(pointer, *hit.button);
            return;
        }
    } else if (!hit.on && controls_.down(pointer, x, y)) {
        // The controls are asked only if the hit names nothing: an object without a button leaves
        // hit.on set, and the press is captured with no target.
        cap.target = Target::Controls;
    }
    captures_[pointer] = cap;
}

void Pointers::move(int64_t pointer, float x, float y) {
    auto it = captures_.find(pointer);
    if (it == captures_.end()) return;
    if (it->second.target == Target::Controls) {
        controls_.move(pointer, x, y);
    } else if (ButtonPart* b = it->second.button.get(); b && it->second.slides) {
        if (!relayout()) return;
        ButtonPart* step = slideStep(b->slideGroup(), x);
        // Staying on the same step must not fire it again.
        if (!step || step == b) return;
        // The hold and the capture both pass to the new step before its operations run; the
        // iterator is not touched after clicked(), which may change the map.
        b->release(pointer);
        step->press(pointer);
        it->second.button = step;
        clicked(pointer, *step);
    } else if (ButtonPart* b = it->second.button.get()) {
        const Node* n = canvas_.find(b->object());
        // Leaving the button only changes its pressed look. The capture stays, so sliding back in
        // before the release still clicks.
        b->hover(n && n->rect.contains(x, y));
    }
}

void Pointers::up(int64_t pointer, float x, float y) {
    auto it = captures_.find(pointer);
    if (it == captures_.end()) return;
    // Copied and erased first, so that operations run by clicked() may change captures_ freely.
    Capture cap = it->second;
    captures_.erase(it);
    if (cap.target == Target::Controls) {
        controls_.up(pointer);
        return;
    }
    ButtonPart* b = cap.button.get();
    // release() comes early because the hold must end even when no click follows. It returns false
    // if the button was disabled or hidden during the press, which cancelled the hold. A slide
    // step already fired when pressed.
    if (!b || !b->release(pointer) || cap.slides || !b->live() || !relayout()) return;
    const Node* n = canvas_.find(b->object());
    if (!n || !n->rect.contains(x, y)) return;
    clicked(pointer, *b);
}

void Pointers::clicked(int64_t pointer, ButtonPart& b) {
    if (pointer != kScriptTap && pointer != kScriptDrag && onPointerClick) onPointerClick(b.object().name());
    fire(b);
}

// Distance is 0 inside a step, else the gap to its nearer edge: for x 100 and width 40, a pointer
// at 90 is 10 away and one at 155 is 15. Height is ignored, and a tie keeps the earlier node.
ButtonPart* Pointers::slideStep(const std::string& group, float x) const {
    ButtonPart* best = nullptr;
    float bestDistance = 0;
    for (const Node& n : canvas_.nodes()) {
        if (!n.button || n.button->slideGroup() != group || !n.button->live()) continue;
        const float d = x < n.rect.x ? n.rect.x - x : x > n.rect.x + n.rect.w ? x - (n.rect.x + n.rect.w) : 0;
        if (!best || d < bestDistance) {
            best = n.button;
            bestDistance = d;
        }
    }
    return best;
}

// Ends a press without a click, unlike up().
void Pointers::drop(int64_t pointer) {
    auto it = captures_.find(pointer);
    if (it == captures_.end()) return;
    if (it->second.target == Target::Controls) controls_.up(pointer);
    else if (ButtonPart* b = it->second.button.get()) b->release(pointer);
    captures_.erase(it);
}

void Pointers::cancelAll() {
    for (auto& [pointer, cap] : captures_)
        if (ButtonPart* b = cap.button.get()) b->cancel();
    captures_.clear();
    controls_.clear();
}

void Pointers::fire(ButtonPart& b) {
    engine_.tracer().line("click", b.object().name());
    b.click();
}

// A shown match wins over an earlier hidden one; the first hidden one is returned only as a
// fallback, which lets tap() report it as hidden.
Object* Pointers::findButtonObject(std::string_view name) const {
    if (!engine_.hasScene()) return nullptr;
    Object* hidden = nullptr;
    // Only the first slash splits: "Menu/Row/Play" looks for "Row/Play" under an object named
    // "Menu".
    const size_t slash = name.find('/');
    for (auto& o : engine_.scene().objects()) {
        Object* cand = o.get();
        if (slash == std::string_view::npos) {
            if (cand->name() != name) continue;
        } else {
            if (cand->name() != name.substr(0, slash)) continue;
            cand = cand->child(name.substr(slash + 1));
            if (!cand) continue;
        }
        if (!cand->part<ButtonPart>()) continue;
        if (cand->activeInHierarchy()) return cand;
        if (!hidden) hidden = cand;
    }
    return hidden;
}

bool Pointers::tap(std::string_view name) {
    Log& log = engine_.log();
    const std::string what = "tap " + std::string(name) + ": ";
    if (ads_ && (name == AdNetwork::kCloseButton || name == AdNetwork::kAdButton || name == AdNetwork::kBannerButton)) {
        if (ads_->tapButton(name)) return true;
        log.error(what + "that advert button is not on screen");
        return false;
    }
    Object* o = findButtonObject(name);
    if (!o) {
        log.error(what + "no object of that name has a button");
        return false;
    }
    auto* b = o->part<ButtonPart>();
    if (!o->activeInHierarchy()) {
        log.error(what + "the button is hidden");
        return false;
    }
    if (!b->interactable()) {
        log.error(what + "the button is not interactable");
        return false;
    }
    if (!relayout()) return false;
    const Node* n = canvas_.find(*o);
    if (!n) return false;
    Vec2 c = n->rect.centre();
    // up() reports nothing, so the click counter tells whether this very button fired; something
    // covering its centre leaves the count unchanged.
    const uint64_t before = b->clicks();
    down(kScriptTap, c.x, c.y);
    up(kScriptTap, c.x, c.y);
    if (b->clicks() != before) return true;
    Hit hit = canvas_.hitTest(c.x, c.y);
    log.error(what + "the press landed on " +
              (ads_ && ads_->capturesInput() ? std::string("the advert")
               : hit.on                      ? "'" + hit.on->name() + "'"
                                             : std::string("nothing")));
    return false;
}

void Pointers::drag(std::string_view start, std::string_view end, int64_t from, int64_t to, int64_t frame) {
    // Centres are worked out anew on each call, so the drag follows buttons that move meanwhile.
    auto centre = [&](std::string_view name) -> std::optional<Vec2> {
        Object* o = findButtonObject(name);
        if (!o || !relayout()) return std::nullopt;
        const Node* n = canvas_.find(*o);
        if (!n) return std::nullopt;
        return n->rect.centre();
    };
    const auto a = centre(start), b = centre(end);
    if (!a || !b) {
        // Logged on the first frame only, so a long drag does not repeat the line.
        if (frame == from)
            engine_.log().error("drag " + std::string(start) + " " + std::string(end) + ": " +
                                std::string(a ? end : start) + " is no shown button");
        return;
    }
    // From frame 10 to 20, frame 15 gives 0.5, halfway between the centres. A drag of a single
    // frame would divide by zero, so it takes 1 and presses, moves and lifts at once.
    const float t = to == from ? 1.0f : static_cast<float>(frame - from) / static_cast<float>(to - from);
    const Vec2 at{a->x + (b->x - a->x) * t, a->y + (b->y - a->y) * t};
    if (frame == from) down(kScriptDrag, a->x, a->y);
    if (frame != from || to == from) move(kScriptDrag, at.x, at.y);
    if (frame == to) up(kScriptDrag, at.x, at.y);
}

bool Pointers::hotkey(Key key) {
    if (ads_ && ads_->capturesInput()) return false;
    if (!relayout()) return false;
    const auto& nodes = canvas_.nodes();
    // Walks from the last node to the first, so the topmost match wins. It calls fire() rather
    // than clicked(), so onPointerClick stays silent.
    for (size_t i = nodes.size(); i-- > 0;) {
        ButtonPart* b = nodes[i].button;
        if (b && b->hotkey() == key && b->interactable()) {
            fire(*b);
            return true;
        }
    }
    return false;
}

}  // namespace tt::ui
