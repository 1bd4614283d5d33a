// The orthographic view: world units (y up) onto the 1280 x 720 canvas
// (y down), centred on the scene's camera object.
#pragma once

#include "engine/ui/Anchors.hpp"
#include "platform/Math.hpp"

namespace tt {

class Scene;

struct Camera {
    Vec2 centre;
    float viewHeight = 11.25f;  // world units shown top to bottom

    float pixelsPerUnit() const { return ui::kCanvasHeight / viewHeight; }
    Vec2 toCanvas(Vec2 w) const {
        const float s = pixelsPerUnit();
        return {ui::kCanvasWidth / 2 + (w.x - centre.x) * s, ui::kCanvasHeight / 2 - (w.y - centre.y) * s};
    }
    Vec2 toWorld(Vec2 c) const {
        const float s = pixelsPerUnit();
        return {centre.x + (c.x - ui::kCanvasWidth / 2) / s, centre.y - (c.y - ui::kCanvasHeight / 2) / s};
    }
    float halfWidth() const { return ui::kCanvasWidth / 2 / pixelsPerUnit(); }
    float halfHeight() const { return viewHeight / 2; }
};

// The scene's view: its camera object's position (the origin if it has
// none), snapped to whole canvas pixels so that tiles do not shimmer.
Camera sceneCamera(Scene& scene);

}  // namespace tt
