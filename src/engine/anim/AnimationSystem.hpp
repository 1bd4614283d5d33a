// Advances every animator of the scene once a frame, after the components'
// update, and registers the "animator" object key.
#pragma once

#include <vector>

#include "engine/Engine.hpp"

namespace tt {

class AnimatorPart;

class AnimationSystem final : public EngineSystem {
public:
    // First frames are shown before anything is drawn.
    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void animate(Scene& scene, float scaledDelta) override;

private:
    struct Animated {
        Object* object;
        AnimatorPart* animator;
    };
    // Most objects have no animator: the animated ones in scene order, valid
    // while neither the scene's objects nor any animator changed.
    const std::vector<Animated>& animated(Scene& scene);

    std::vector<Animated> animated_;
    unsigned long long listedScene_ = 0;  // Scene::id(), 0 for none
    unsigned long long listedChanges_ = 0, listedAnimators_ = 0;
};

// The "animator" key of scene objects: {"data": "player", "state": "idle"}.
// Keeps a parser registered earlier for the key (test stand-ins).
void registerAnimatorPart();

}  // namespace tt
