// How loud a sound is and whether it clips, carries DC or clicks: the
// measurements behind `tool_sfxgen --levels`, so a generator change that
// spoils a sound fails the build's tests instead of reaching a player.
#pragma once

#include <string>
#include <vector>

#include "synth.hpp"

namespace sfx {

struct Levels {
  float peak = 0;       // largest |sample|, full scale 1
  int clipped = 0;      // samples at full scale
  float dc = 0;         // mean sample
  float loudness = -99; // loudest 200 ms, ear-weighted, dB relative to full scale
  float average = -99;  // the whole sound, ear-weighted, dB
  float startStep = 0;  // jump from silence to the first sample
  float endStep = 0;    // jump from the last sample to silence
  float seamStep = 0;   // jump from the last sample back to the first
  float typicalStep = 0;  // what 99.9% of the sound's own sample-to-sample jumps stay under
};

Levels measure(const Sound& s);
// Scales a sound so that its whole ear-weighted loudness is `db`.
void setLoudness(Sound& s, float db);

struct Measured {
  std::string name;  // without .wav
  bool loop = false;
  Levels levels;
};

// What is wrong with a set of sounds, one line each: any sound that clips,
// has no headroom, carries DC or clicks at its edges or loop seam; and the
// balance: no effect far louder or quieter than the others, and the cues a
// player acts on clearly over the loudest music as the game plays it.
std::vector<std::string> problems(const std::vector<Measured>& sounds);

// The table `--levels` prints.
std::string report(const std::vector<Measured>& sounds);

}  // namespace sfx
