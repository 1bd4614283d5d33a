// Minimal synthesiser: oscillators, envelopes, sweeps, one-pole filters and
// a 16-bit PCM mono WAV writer. Everything is deterministic.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sfx {

constexpr float kPi = 3.14159265358979f;

enum class Wave { Square, Triangle, Saw, Sine, Noise };

struct Sound {
  int rate = 44100;
  std::vector<float> s;
  explicit Sound(int r, float seconds = 0) : rate(r), s(static_cast<size_t>(seconds * r + 0.5f), 0.f) {}
  float seconds() const { return static_cast<float>(s.size()) / rate; }
  void ensure(size_t n) {
    if (s.size() < n) s.resize(n, 0.f);
  }
};

// Deterministic white noise.
class Noise {
 public:
  explicit Noise(uint32_t seed = 1) : x_(seed ? seed : 1) {}
  float next() {
    x_ ^= x_ << 13;
    x_ ^= x_ >> 17;
    x_ ^= x_ << 5;
    return static_cast<float>(x_ >> 8) / 8388608.f - 1.f;
  }

 private:
  uint32_t x_;
};

struct Env {
  float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.05f;
  // Curved decay sounds more natural than a linear ramp for plucks.
  bool expDecay = true;
};
// Envelope value at time t for a note held for `hold` seconds.
float envAt(const Env& e, float t, float hold);

struct Tone {
  Wave wave = Wave::Square;
  float f0 = 440, f1 = -1;  // f1 < 0: no sweep
  bool expSweep = true;
  float dur = 0.2f;         // held time; release follows
  float duty = 0.5f, duty1 = -1;
  float vol = 0.5f;
  float vibRate = 0, vibDepth = 0, vibDelay = 0;  // depth in semitones
  float lowpass = 0;        // Hz, 0 = off
  float highpass = 0;
  Env env;
  uint32_t seed = 1;
  float noiseHold = 0;      // >0: sample-and-hold noise at this many Hz
};

// A tone's wave, pitch (swept from f0 to f1; f1 < 0: none), held time and
// volume; the rest keeps its defaults.
Tone tone(Wave w, float f0, float f1, float dur, float vol);
// Renders a tone into the sound starting at `start` seconds (mixing).
void addTone(Sound& out, float start, const Tone& t);
void lowpass(Sound& s, const std::function<float(float)>& cutoffAt);
void highpass(Sound& s, float cutoff);
void normalize(Sound& s, float peak);
void fadeOut(Sound& s, float seconds);
float midiHz(float note);
bool writeWav(const std::string& path, const Sound& s);
// Reads back a WAV header; returns sample count (or -1) and the rate.
long readWavInfo(const std::string& path, int& rate);

}  // namespace sfx
