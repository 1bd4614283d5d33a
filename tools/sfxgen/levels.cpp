#include "levels.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace sfx {

namespace {

// Limits. A step from or to silence larger than this is heard as a click
// (-40 dB below full scale).
constexpr float kEdgeStep = 0.01f;
constexpr float kMaxPeak = 0.95f;  // room left for the mixer's sum
constexpr float kMaxDc = 0.005f;
// No effect more than this many dB from the effects' median: 6 dB is twice
// the amplitude.
constexpr float kSpread = 6.f;
// Loops change with the scene; a jump in volume at a scene change is a fault.
constexpr float kLoopSpread = 3.f;
// The sounds a player acts on, and how far over the music they must stand.
const std::set<std::string> kCues = {"jump", "coin", "stomp"};
constexpr float kCueOverMusic = 8.f;
// The game plays music at the settings' default music volume (0.8) and
// effects at full volume; the coin's sparkle plays it at 0.8.
constexpr float kMusicGainDb = -1.94f;
float playedGainDb(const std::string& name) { return name == "coin" ? -1.94f : 0.f; }

// Ear weighting of broadcast loudness meters: a high shelf that lifts what
// the ear favours, then a high-pass that drops the rumble it barely hears.
struct Biquad {
  double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
  double run(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

std::vector<double> weighted(const Sound& s) {
  const double fs = s.rate;
  double k = std::tan(M_PI * 1681.974450955533 / fs), q = 0.7071752369554196;
  double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q + k * k;
  Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
               2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  k = std::tan(M_PI * 38.13547087602444 / fs);
  q = 0.5003270373238773;
  a0 = 1 + k / q + k * k;
  Biquad high{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  std::vector<double> out(s.s.size());
  for (size_t i = 0; i < s.s.size(); i++) out[i] = high.run(shelf.run(s.s[i]));
  return out;
}

float median(std::vector<float> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

float db(double meanSquare) { return meanSquare > 1e-10 ? static_cast<float>(-0.691 + 10 * std::log10(meanSquare)) : -99.f; }

// The whole of an ear-weighted sound, in dB.
float averageOf(const std::vector<double>& w) {
  if (w.empty()) return -99.f;
  double all = 0;
  for (double v : w) all += v * v;
  return db(all / static_cast<double>(w.size()));
}

}  // namespace

Levels measure(const Sound& s) {
  Levels l;
  const size_t n = s.s.size();
  if (n == 0) return l;
  double sum = 0;
  for (float v : s.s) {
    l.peak = std::max(l.peak, std::fabs(v));
    if (std::fabs(v) >= 32767.f / 32768.f) l.clipped++;
    sum += v;
  }
  l.dc = static_cast<float>(sum / static_cast<double>(n));

  std::vector<double> w = weighted(s);
  l.average = averageOf(w);
  // A sound shorter than the window is measured as if the window were padded
  // with silence: short blips do sound quieter than held notes.
  const size_t win = static_cast<size_t>(0.2 * s.rate);
  double acc = 0, best = 0;
  for (size_t i = 0; i < n; i++) {
    acc += w[i] * w[i];
    if (i >= win) acc -= w[i - win] * w[i - win];
    best = std::max(best, acc);
  }
  l.loudness = db(best / static_cast<double>(win));

  l.startStep = std::fabs(s.s.front());
  l.endStep = std::fabs(s.s.back());
  l.seamStep = std::fabs(s.s.front() - s.s.back());
  std::vector<float> steps;
  steps.reserve(n);
  for (size_t i = 1; i < n; i++) steps.push_back(std::fabs(s.s[i] - s.s[i - 1]));
  if (!steps.empty()) {
    auto at = steps.begin() + static_cast<long>(steps.size() * 999 / 1000);
    std::nth_element(steps.begin(), at, steps.end());
    l.typicalStep = *at;
  }
  return l;
}

void setLoudness(Sound& s, float target) {
  // Only the average is wanted: the rest of measure() would be thrown away.
  const float now = averageOf(weighted(s));
  if (now <= -99) return;
  const float gain = std::pow(10.f, (target - now) / 20);
  for (float& v : s.s) v *= gain;
}

std::vector<std::string> problems(const std::vector<Measured>& sounds) {
  std::vector<std::string> out;
  auto say = [&](const Measured& m, const char* fmt, auto... values) {
    char line[200];
    std::snprintf(line, sizeof line, fmt, values...);
    out.push_back(m.name + ": " + line);
  };
  std::vector<float> effects, loops;
  float music = -99;
  for (const Measured& m : sounds) {
    const Levels& l = m.levels;
    if (l.clipped) say(m, "%d samples at full scale", l.clipped);
    else if (l.peak > kMaxPeak) say(m, "peak %.3f leaves no headroom (at most %.2f)", l.peak, kMaxPeak);
    if (std::fabs(l.dc) > kMaxDc) say(m, "DC offset %.4f (at most %.3f)", l.dc, kMaxDc);
    // Every sound starts from silence at least once.
    if (l.startStep > kEdgeStep) say(m, "clicks as it starts (first sample %.3f)", l.startStep);
    if (m.loop) {
      // A loop goes on from its seam: the jump there may be no larger than
      // the loop's own.
      if (l.seamStep > std::max(kEdgeStep, l.typicalStep))
        say(m, "clicks at the loop seam (jump %.3f, its own jumps stay under %.3f)", l.seamStep, l.typicalStep);
      music = std::max(music, l.average + kMusicGainDb);
      loops.push_back(l.average);
    } else {
      if (l.endStep > kEdgeStep) say(m, "clicks as it ends (last sample %.3f)", l.endStep);
      effects.push_back(l.loudness + playedGainDb(m.name));
    }
  }
  const float effectsMedian = median(effects), loopsMedian = median(loops);
  for (const Measured& m : sounds) {
    if (m.loop) {
      if (std::fabs(m.levels.average - loopsMedian) > kLoopSpread)
        say(m, "%+.1f dB from the other loops' median (at most %.0f either way)", m.levels.average - loopsMedian,
            kLoopSpread);
      continue;
    }
    const float played = m.levels.loudness + playedGainDb(m.name);
    if (std::fabs(played - effectsMedian) > kSpread)
      say(m, "%+.1f dB from the effects' median (at most %.0f either way)", played - effectsMedian, kSpread);
    if (kCues.count(m.name) && music > -99 && played < music + kCueOverMusic)
      say(m, "only %+.1f dB over the loudest music (want %.0f)", played - music, kCueOverMusic);
  }
  return out;
}

std::string report(const std::vector<Measured>& sounds) {
  std::string out = "sound              peak   loud    avg      dc  edges(start end seam/typical)\n";
  char line[200];
  for (const Measured& m : sounds) {
    const Levels& l = m.levels;
    std::snprintf(line, sizeof line, "%-16s %6.3f %6.1f %6.1f %7.4f  %.3f %.3f", m.name.c_str(), l.peak, l.loudness,
                  l.average, l.dc, l.startStep, l.endStep);
    out += line;
    if (m.loop) {
      std::snprintf(line, sizeof line, " %.3f/%.3f", l.seamStep, l.typicalStep);
      out += line;
    }
    out += "\n";
  }
  return out;
}

}  // namespace sfx
