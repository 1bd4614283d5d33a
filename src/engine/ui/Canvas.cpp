/*
 * Flattens the scene's object tree into a list of nodes with rectangles, then answers point and
 * object lookups from that list. layout() must run first and again after the scene changes, since
 * nodes hold raw pointers to objects and parts.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/Scene.hpp"

namespace tt::ui {

const std::vector<Node>& Canvas::layout(Scene& scene) {
    nodes_.clear();
    for (auto& o : scene.objects())
        if (!o->parent()) visit(*o, -1, kCanvas);
    return nodes_;
}

void Canvas::visit(Object& o, int parentNode, const Rect& parentRect) {
    if (!o.activeSelf()) return;
    Node n;
    n.object = &o;
    n.element = o.part<ElementPart>();
    n.image = dynamic_cast<ImagePart*>(o.image());
    n.text = dynamic_cast<TextPart*>(o.text());
    n.button = o.part<ButtonPart>();
    // An object with no user-interface part adds no node and hands its parent's index and
    // rectangle on to its children.
    int self = parentNode;
    Rect rect = parentRect;
    if (n.element || n.image || n.text || n.button) {
        if (n.element) {
            Vec2 size{parentRect.w, parentRect.h};
            if (n.element->givenSize()) {
                size = *n.element->givenSize();
            } else {
                const SpriteAsset* img = n.image && !n.image->sprite().empty() ? &n.image->sprite()
                                         : n.button && !n.button->normalSprite().empty() ? &n.button->normalSprite()
                                                                                         : nullptr;
                if (img) size = art_.size(img->name).value_or(Vec2{64, 64});
            }
            rect = place(parentRect, n.element->anchor(), n.element->offset(), size);
            n.element->setLaidOut({rect.w, rect.h});
        }
        n.rect = rect;
        n.parent = parentNode;
        // Links are indices because push_back may move the nodes.
        self = static_cast<int>(nodes_.size());
        nodes_.push_back(n);
    }
    for (Object* c : o.children()) visit(*c, self, rect);
}

Hit Canvas::hitTest(float x, float y) const {
    // Backwards through drawing order, so the topmost comes first; texts alone never take a press.
    for (size_t i = nodes_.size(); i-- > 0;) {
        const Node& n = nodes_[i];
        if (!(n.image || n.button) || !n.rect.contains(x, y)) continue;
        Hit hit;
        hit.on = n.object;
        for (int k = static_cast<int>(i); k >= 0; k = nodes_[static_cast<size_t>(k)].parent) {
            if (ButtonPart* b = nodes_[static_cast<size_t>(k)].button) {
                // The nearest button ends the climb even when not interactable: the press is then
                // taken with no button set, and no outer button gets it.
                if (b->interactable()) hit.button = b;
                break;
            }
        }
        return hit;
    }
    return {};
}

const Node* Canvas::find(const Object& o) const {
    for (auto& n : nodes_)
        if (n.object == &o) return &n;
    return nullptr;
}

}  // namespace tt::ui
