// The boss fight's loop: a driving minor-key ostinato at 150 beats per
// minute, tense where the level theme bounces. Eight bars, so it loops on a
// bar line.
#include <cmath>
#include <vector>

#include "effects.hpp"

namespace sfx {

namespace {

constexpr int kRate = 22050;  // as the other music loops
constexpr float kBpm = 150;
constexpr int kBars = 8;
constexpr float kStep = 60.f / kBpm / 2;  // eighth notes
constexpr int kStepsPerBar = 8;

// Roots of the bars (MIDI): A minor, with a climb to E at the end.
constexpr float kRoots[kBars] = {45, 45, 41, 43, 45, 45, 41, 40};

// Lead phrase per bar, in semitones over the bar's root (-99: rest).
constexpr float kLead[kBars][kStepsPerBar] = {
    {12, -99, 15, 12, 19, -99, 17, 15},  {12, -99, 15, 17, 15, -99, 12, -99},
    {15, -99, 19, 15, 24, -99, 22, 19},  {14, -99, 17, 19, 21, -99, 19, 17},
    {12, -99, 15, 12, 19, -99, 17, 15},  {20, -99, 19, 17, 15, -99, 12, -99},
    {15, 17, 19, -99, 24, -99, 22, -99}, {16, -99, 19, 20, 23, 22, 20, 19},
};

void kick(Sound& s, float at) {
  Tone k = tone(Wave::Sine, 140, 42, 0.12f, 0.8f);
  k.env = Env{0.002f, 0.08f, 0.f, 0.03f, true};
  addTone(s, at, k);
}

void snare(Sound& s, float at, uint32_t seed) {
  Tone n = tone(Wave::Noise, 0, -1, 0.1f, 0.45f);
  n.seed = seed;
  n.highpass = 800;
  n.lowpass = 7000;
  n.env = Env{0.001f, 0.05f, 0.f, 0.03f, true};
  addTone(s, at, n);
}

void hat(Sound& s, float at, uint32_t seed) {
  Tone h = tone(Wave::Noise, 0, -1, 0.02f, 0.16f);
  h.seed = seed;
  h.highpass = 6500;
  h.env = Env{0.001f, 0.012f, 0.f, 0.02f, true};
  addTone(s, at, h);
}

}  // namespace

Sound makeBossMusic() {
  const float length = kBars * kStepsPerBar * kStep;
  Sound s(kRate);
  s.s.assign(static_cast<size_t>(std::lround((length + 1.f) * kRate)), 0.f);

  Tone bass;
  bass.wave = Wave::Saw;
  bass.vol = 0.3f;
  bass.lowpass = 900;
  bass.env = Env{0.003f, 0.1f, 0.5f, 0.03f, true};
  Tone lead;
  lead.wave = Wave::Square;
  lead.duty = 0.25f;
  lead.vol = 0.17f;
  lead.lowpass = 4200;
  lead.vibRate = 6;
  lead.vibDepth = 0.12f;
  lead.vibDelay = 0.1f;
  lead.env = Env{0.004f, 0.1f, 0.6f, 0.04f, true};

  uint32_t seed = 7;
  for (int bar = 0; bar < kBars; ++bar) {
    for (int step = 0; step < kStepsPerBar; ++step) {
      const float at = (bar * kStepsPerBar + step) * kStep;
      // Octave-jumping eighths under everything.
      Tone b = bass;
      b.f0 = midiHz(kRoots[bar] + (step % 2 ? 12.f : 0.f));
      b.dur = kStep * 0.8f;
      addTone(s, at, b);
      if (kLead[bar][step] > -99) {
        Tone l = lead;
        l.f0 = midiHz(kRoots[bar] + kLead[bar][step]);
        l.dur = kStep * 0.85f;
        addTone(s, at, l);
      }
      seed = seed * 1664525u + 1013904223u;
      if (step % 4 == 0) kick(s, at);
      if (step % 4 == 2) snare(s, at, seed);
      hat(s, at, seed ^ 0x9e37u);
    }
  }
  Sound out = foldLoop(s, static_cast<size_t>(std::lround(length * kRate)));
  normalize(out, 0.8f);
  return out;
}

}  // namespace sfx
