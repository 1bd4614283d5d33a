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

}  // namespace sfx
