/*
 * Renders tones into sample buffers, shapes whole sounds in place, and writes them as 16-bit mono
 * WAV files whose headers it can read back. addTone runs an oscillator through a low-pass, a
 * high-pass and the envelope, then adds the result to the buffer, so overlapping calls mix. Sums
 * may pass full scale until writeWav clamps them, so a mix that could get that loud needs
 * normalize before it is written.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace sfx {

// The release scales the level reached at `hold`, so a note let go during its attack fades from
// there without a jump. The exponential decay only approaches sustain: with sustain 0 it is at
// 0.37 after one decay time.
float envAt(const Env& e, float t, float hold) {
  if (t < 0) return 0;
  auto held = [&](float u) {
    if (u < e.attack) return u / std::max(e.attack, 1e-5f);
    float d = u - e.attack;
    if (e.expDecay) return e.sustain + (1 - e.sustain) * std::exp(-d / std::max(e.decay, 1e-5f));
    return d < e.decay ? 1 - (1 - e.sustain) * d / e.decay : e.sustain;
  };
  if (t < hold) return held(t);
  float r = t - hold;
  if (r >= e.release) return 0;
  return held(hold) * (1 - r / std::max(e.release, 1e-5f));
}

Tone tone(Wave w, float f0, float f1, float dur, float vol) {
  Tone t;
  t.wave = w;
  t.f0 = f0;
  t.f1 = f1;
  t.dur = dur;
  t.vol = vol;
  return t;
}

// Note 69 is 440 Hz and each 12 notes double it, so 81 is 880 Hz.
float midiHz(float n) { return 440.f * std::pow(2.f, (n - 69.f) / 12.f); }

namespace {
// Band-limited step correction: removes most aliasing from hard edges,
// which matters at the 22 kHz music rate.
float polyBlep(float t, float dt) {
  // Phase t is within one sample after the edge: the correction goes from -1 at the edge to 0. The
  // branch below rises from 0 to 1 just before it. Callers cap dt at 0.5 so the two ranges can't
  // overlap.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}
}  // namespace

void addTone(Sound& out, float start, const Tone& t) {
  const int rate = out.rate;
  const float total = t.dur + t.env.release;
  const size_t s0 = static_cast<size_t>(std::max(0.f, start) * rate);
  const size_t n = static_cast<size_t>(total * rate);
  // Grows the buffer first, so a release past the current end is kept.
  out.ensure(s0 + n + 1);
  Noise nz(t.seed);
  double phase = 0;
  float held = 0, lp = 0, hpLp = 0;
  // With the filter off the coefficient is 1 and the signal passes unchanged; 4500 Hz at a rate of
  // 22050 gives about 0.72.
  float lpA = t.lowpass > 0 ? 1 - std::exp(-2 * kPi * t.lowpass / rate) : 1;
  float hpA = t.highpass > 0 ? 1 - std::exp(-2 * kPi * t.highpass / rate) : 0;
  float lastCycle = -1;
  for (size_t i = 0; i < n; i++) {
    float tt = static_cast<float>(i) / rate;
    float u = std::min(tt / std::max(t.dur, 1e-4f), 1.f);
    float f = t.f0;
    // The exponential sweep covers equal intervals in equal times: halfway from 150 to 45 Hz it is
    // at 82 Hz, where a linear one is at 97.5. It divides by f0, so a swept tone needs a nonzero
    // start pitch.
    if (t.f1 > 0) f = t.expSweep ? t.f0 * std::pow(t.f1 / t.f0, u) : t.f0 + (t.f1 - t.f0) * u;
    if (t.vibDepth > 0 && tt > t.vibDelay)
      f *= std::pow(2.f, t.vibDepth / 12.f * std::sin(2 * kPi * t.vibRate * (tt - t.vibDelay)));
    // Phase is accumulated, not computed as frequency times time, so sweeps and vibrato bend the
    // pitch without jumps in the wave.
    phase += f / rate;
    float ph = static_cast<float>(phase - std::floor(phase));
    float duty = t.duty1 > 0 ? t.duty + (t.duty1 - t.duty) * u : t.duty;
    float v = 0;
    switch (t.wave) {
      // Offset by the duty cycle's mean so narrow pulses carry no DC.
      case Wave::Square: {
        float dt = std::min(f / rate, 0.5f);
        // Phase measured from the falling edge, which sits at ph == duty; that edge drops, so its
        // correction is subtracted.
        float ph2 = ph + 1 - duty;
        ph2 -= std::floor(ph2);
        v = (ph < duty ? 1.f : -1.f) + polyBlep(ph, dt) - polyBlep(ph2, dt) - (2 * duty - 1);
        break;
      }
      case Wave::Triangle: v = ph < 0.5f ? 4 * ph - 1 : 3 - 4 * ph; break;
      case Wave::Saw: v = 2 * ph - 1 - polyBlep(ph, std::min(f / rate, 0.5f)); break;
      case Wave::Sine: v = std::sin(2 * kPi * ph); break;
      case Wave::Noise:
        if (t.noiseHold > 0) {
          float cyc = std::floor(tt * t.noiseHold);
          // Starting lastCycle at -1 makes the first sample draw a value.
          if (cyc != lastCycle) {
            held = nz.next();
            lastCycle = cyc;
          }
          v = held;
        } else {
          v = nz.next();
        }
        break;
    }
    lp += lpA * (v - lp);
    v = lp;
    if (hpA > 0) {
      hpLp += hpA * (v - hpLp);
      v -= hpLp;
    }
    out.s[s0 + i] += v * t.vol * envAt(t.env, tt, t.dur);
  }
}

void lowpass(Sound& s, const std::function<float(float)>& cutoffAt) {
  float y = 0;
  for (size_t i = 0; i < s.s.size(); i++) {
    float fc = cutoffAt(static_cast<float>(i) / s.rate);
    float a = 1 - std::exp(-2 * kPi * fc / s.rate);
    y += a * (s.s[i] - y);
    s.s[i] = y;
  }
}

void highpass(Sound& s, float cutoff) {
  float a = 1 - std::exp(-2 * kPi * cutoff / s.rate), y = 0;
  for (float& v : s.s) {
    y += a * (v - y);
    v -= y;
  }
}

void normalize(Sound& s, float peak) {
  float m = 0;
  for (float v : s.s) m = std::max(m, std::fabs(v));
  // Leaves near-silence alone; dividing by its peak would blow up.
  if (m < 1e-6f) return;
  for (float& v : s.s) v *= peak / m;
}

void fadeOut(Sound& s, float seconds) {
  size_t n = std::min(s.s.size(), static_cast<size_t>(seconds * s.rate));
  // Counts back from the end: over 4 samples the factors are 0.75, 0.5, 0.25, 0.
  for (size_t i = 0; i < n; i++) s.s[s.s.size() - 1 - i] *= static_cast<float>(i) / n;
}

namespace {
// WAV is little-endian, so the low byte goes first whatever the host's order.
void put16(std::ofstream& f, uint16_t v) { f.put(static_cast<char>(v & 255)).put(static_cast<char>(v >> 8)); }
void put32(std::ofstream& f, uint32_t v) {
  put16(f, static_cast<uint16_t>(v & 0xFFFF));
  put16(f, static_cast<uint16_t>(v >> 16));
}
uint32_t get32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
}  // namespace

bool writeWav(const std::string& path, const Sound& s) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  uint32_t bytes = static_cast<uint32_t>(s.s.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size excludes its first 8 bytes: 44 header bytes - 8 = 36.
  put32(f, 36 + bytes);
  f.write("WAVEfmt ", 8);
  put32(f, 16);
  put16(f, 1);
  put16(f, 1);
  put32(f, static_cast<uint32_t>(s.rate));
  put32(f, static_cast<uint32_t>(s.rate * 2));
  put16(f, 2);
  put16(f, 16);
  f.write("data", 4);
  put32(f, bytes);
  for (float v : s.s) {
    float c = std::clamp(v, -1.f, 1.f);
    // Full scale maps to 32767 and -32767, keeping the two sides symmetric.
    put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.f))));
  }
  return static_cast<bool>(f);
}

// Accepts only the plain 44-byte header layout that writeWav produces. `rate` stays untouched if
// the header can't be read or its tags don't match.
long readWavInfo(const std::string& path, int& rate) {
  std::ifstream f(path, std::ios::binary);
  unsigned char h[44];
  if (!f.read(reinterpret_cast<char*>(h), 44)) return -1;
  if (std::string(reinterpret_cast<char*>(h), 4) != "RIFF" || std::string(reinterpret_cast<char*>(h + 8), 8) != "WAVEfmt ")
    return -1;
  rate = static_cast<int>(get32(h + 24));
  uint32_t bytes = get32(h + 40);
  f.seekg(0, std::ios::end);
  // Catches truncated files: 100 samples must make exactly 244 bytes.
  if (static_cast<long>(f.tellg()) != static_cast<long>(44 + bytes)) return -1;
  return static_cast<long>(bytes / 2);
}

}  // namespace sfx
