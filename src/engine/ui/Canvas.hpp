// Lays out the user interface of a scene on the 1280 x 720 canvas and finds
// what a press lands on. Needs no window: tests and scripted taps use it
// headless.
//
// A user-interface object is one with a "ui", "text", "image" or "button"
// part. With "ui" it is anchored inside its nearest user-interface ancestor
// (or the canvas); without it, it covers that ancestor's rectangle. Its size
// is the given one, else its image's pixel size, else its parent's size.
// Elements are drawn in hierarchy order: parents before children, siblings
// in creation order; an object switched off hides its whole subtree.
#pragma once

#include <vector>

#include "engine/render/ArtInfo.hpp"
#include "engine/ui/UiParts.hpp"

namespace tt {
class Scene;
}

namespace tt::ui {

struct Node {
    Object* object = nullptr;
    Rect rect;
    int parent = -1;  // nearest user-interface ancestor's node, or -1
    ElementPart* element = nullptr;
    ImagePart* image = nullptr;
    TextPart* text = nullptr;
    ButtonPart* button = nullptr;
};

struct Hit {
    ButtonPart* button = nullptr;  // the button that takes the press
    Object* on = nullptr;          // the element the press landed on, if any
};

class Canvas {
public:
    explicit Canvas(ArtInfo& art) : art_(art) {}

    // Active elements of the scene in drawing order.
    const std::vector<Node>& layout(Scene& scene);
    const std::vector<Node>& nodes() const { return nodes_; }

    // On the last layout: the topmost image or button under the point. A
    // press on an image inside a button goes to that button; an image that is
    // no part of a button takes the press and keeps it from what lies below.
    Hit hitTest(float x, float y) const;
    // The node of an object on the last layout, or nullptr.
    const Node* find(const Object& o) const;

private:
    void visit(Object& o, int parentNode, const Rect& parentRect);

    ArtInfo& art_;
    std::vector<Node> nodes_;
};

}  // namespace tt::ui
