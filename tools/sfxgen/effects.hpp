#pragma once

#include <string>
#include <vector>

#include "synth.hpp"

namespace sfx {

struct Effect {
  std::string name;
  Sound sound;
};
std::vector<Effect> makeEffects();

// Music loops; their length is an exact number of bars so they loop cleanly.
Sound makeMenuMusic();
Sound makeLevelMusic();
Sound makeBossMusic();
// A loop is rendered with room for the tails of its last notes; the samples
// past the loop point are folded back onto the start so the loop has no seam.
Sound foldLoop(const Sound& s, size_t loopSamples);

}  // namespace sfx
