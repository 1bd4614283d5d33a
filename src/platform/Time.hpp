// The game's clocks: time scale, game clock, frame time.
#pragma once

#include <cstdint>

namespace tt {

class Time {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Seconds since the game started, advancing with the time scale; scene
    // changes do not reset it.
    double time() const { return time_; }
    // The current frame's length scaled by the time scale, or the fixed step
    // inside a physics step.
    float deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float fixedDeltaTime() const { return kFixedStep; }
    int64_t frameCount() const { return frame_; }

private:
    friend class Engine;
    float timeScale_ = 1.0f;
    double time_ = 0;
    float deltaTime_ = 0;
    float unscaledDelta_ = 0;
    bool inFixedStep_ = false;
    int64_t frame_ = 0;
};

}  // namespace tt
