// Advances every animator of the scene once a frame, after the components'
// update, and registers the "animator" object key.
#pragma once

#include "engine/Engine.hpp"

namespace tt {

class AnimationSystem final : public EngineSystem {
public:
    // First frames are shown before anything is drawn.
    void sceneLoaded(Scene& scene) override;
    void animate(Scene& scene, float scaledDelta) override;
};

// The "animator" key of scene objects: {"data": "player", "state": "idle"}.
// Keeps a parser registered earlier for the key (test stand-ins).
void registerAnimatorPart();

}  // namespace tt
