/*
 * Builds the scene's view from its settings and camera object, keeping the default height when the
 * setting is not positive.
 */
#include "engine/render/Camera.hpp"

#include <cmath>

#include "engine/Scene.hpp"

namespace tt {

Camera sceneCamera(Scene& scene) {
    Camera c;
    const SceneSettings& s = scene.settings();
    if (s.viewHeight > 0) c.viewHeight = s.viewHeight;
    if (Object* o = scene.find(s.camera)) {
        const float ppu = c.pixelsPerUnit();
        Vec3 p = o->position();
        // At 64 pixels per unit, x = 1.01 gives 64.64, rounds to 65 and becomes 1.015625.
        c.centre = {std::round(p.x * ppu) / ppu, std::round(p.y * ppu) / ppu};
    }
    return c;
}

}  // namespace tt
