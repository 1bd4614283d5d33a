// The animator of an object: plays the states of its animation data, follows
// transitions on its integer parameters, fires frame events and shows the
// current frame on the object's sprite renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimData.hpp"
#include "platform/Presentation.hpp"

namespace tt {

class AnimatorPart final : public Animator {
public:
    // `dataName` names the data in log lines; `start` is the state it starts
    // in (and returns to when the object is switched on again).
    AnimatorPart(Object& owner, std::shared_ptr<const anim::AnimData> data, std::string dataName, size_t start);

    void setInteger(std::string_view parameter, int value) override;
    int getInteger(std::string_view parameter) const override;
    void play(std::string_view state) override;
    const std::string& currentState() const override;

    // Engine side: one frame of `seconds` game time (0 holds everything still).
    void advance(double seconds);
    // Pushes the current frame to the sprite renderer if it changed.
    void showFrame();
    // Frame number within the current state.
    int frame() const;
    const anim::AnimData& data() const { return *data_; }

    // Like a freshly loaded object: starting state and parameter values.
    void onActiveChanged(bool activeInHierarchy) override;

private:
    const anim::State& state() const { return data_->states[state_]; }
    void enter(size_t state);
    bool takeTransition();  // true when it entered another state
    void fireEvents();
    void playSound(const std::string& clip);
    long framesElapsed() const;

    std::shared_ptr<const anim::AnimData> data_;
    std::string dataName_;
    size_t start_;
    size_t state_;
    std::vector<int> values_;
    double time_ = 0;       // seconds into the current pass of the state
    long fired_ = -1;       // frames of this pass whose events have fired, minus one
    long passes_ = 0;       // complete passes through a looping state
    bool fresh_ = true;     // entered since the last advance: holds frame 0 once
    uint64_t entries_ = 0;  // lets event dispatch notice a state switch
    const SpriteAsset* shown_ = nullptr;
    std::vector<std::string> unknown_;  // parameters already reported
    bool warnedSilent_ = false;         // a sound event found no audio source
};

}  // namespace tt
