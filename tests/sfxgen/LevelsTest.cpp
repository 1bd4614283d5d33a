// The sound generator's measurements: the ear weighting, each fault it must
// catch in a sound, the balance between sounds, and loops folded without a
// seam.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "effects.hpp"
#include "levels.hpp"

namespace sfx {
namespace {

Sound sine(int rate, float hz, float amp, float seconds, float phase = 0) {
  Sound s(rate, seconds);
  for (size_t i = 0; i < s.s.size(); i++) s.s[i] = amp * std::sin(2 * kPi * hz * i / rate + phase);
  return s;
}

// A tone that rises from and falls back to silence: a clean effect.
Sound blip(float amp = 0.5f) {
  Sound s = sine(44100, 1000, amp, 0.3f);
  for (size_t i = 0; i < 441; i++) {
    s.s[i] *= i / 441.f;
    s.s[s.s.size() - 1 - i] *= i / 441.f;
  }
  return s;
}

std::string problemsOf(const Sound& s, bool loop) {
  std::string out;
  for (const auto& p : problems({{"x", loop, measure(s)}})) out += p + "\n";
  return out;
}

TEST(SoundLevels, EarWeightingReadsLikeALoudnessMeter) {
  // A full-scale 1 kHz sine reads about -3 dB at either rate; the weighting
  // drops rumble, so a 30 Hz sine of the same amplitude reads far quieter.
  for (int rate : {22050, 44100}) {
    SCOPED_TRACE(rate);
    EXPECT_NEAR(measure(sine(rate, 1000, 1, 2)).average, -3.0f, 0.3f);
    EXPECT_NEAR(measure(sine(rate, 1000, 0.5f, 2)).average, -9.0f, 0.3f);
    EXPECT_LT(measure(sine(rate, 30, 1, 2)).average, -3.0f - 6);
  }
  // The loudest 200 ms counts, not the silence after it.
  Sound s = sine(44100, 1000, 0.5f, 0.5f);
  s.s.resize(44100 * 3, 0.f);
  EXPECT_NEAR(measure(s).loudness, -9.0f, 0.3f);
  EXPECT_LT(measure(s).average, -9.0f - 6);
}

TEST(SoundLevels, EachFaultIsNamed) {
  struct Case {
    const char* what;
    std::function<Sound()> make;
    bool loop;
    const char* says;  // "" for a clean sound
  };
  const std::vector<Case> cases = {
      {"clean effect", [] { return blip(); }, false, ""},
      {"clipped", [] { Sound s = blip(2); for (float& v : s.s) v = std::fmax(-1.f, std::fmin(1.f, v)); return s; },
       false, "at full scale"},
      {"no headroom", [] { return blip(0.97f); }, false, "headroom"},
      {"DC", [] { Sound s = blip(); for (float& v : s.s) v += 0.02f; return s; }, false, "DC offset"},
      {"abrupt start", [] { Sound s = blip(); s.s.erase(s.s.begin(), s.s.begin() + 1000); return s; }, false,
       "clicks as it starts"},
      {"abrupt end", [] { Sound s = blip(); s.s.resize(s.s.size() - 1000); return s; }, false, "clicks as it ends"},
      // 441 Hz is 50 samples a cycle at 22050 Hz: 44 whole cycles loop
      // cleanly, cut at a crest a quarter cycle short they jump.
      {"whole loop", [] { return sine(22050, 441, 0.5f, 2200 / 22050.f); }, true, ""},
      {"loop cut mid-cycle", [] { return sine(22050, 441, 0.5f, 2163 / 22050.f); }, true, "loop seam"},
      {"loop starting loud", [] { return sine(22050, 441, 0.5f, 2200 / 22050.f, kPi / 2); }, true,
       "clicks as it starts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string p = problemsOf(c.make(), c.loop);
    if (*c.says) EXPECT_NE(p.find(c.says), std::string::npos) << p;
    else EXPECT_EQ(p, "");
  }
}

TEST(SoundLevels, BalanceBetweenSounds) {
  auto effect = [](const char* name, float loud) {
    Measured m{name, false, {}};
    m.levels.loudness = loud;
    return m;
  };
  auto loop = [](const char* name, float avg) {
    Measured m{name, true, {}};
    m.levels.average = avg;
    return m;
  };
  auto said = [](const std::vector<Measured>& v) {
    std::string out;
    for (const auto& p : problems(v)) out += p + "\n";
    return out;
  };
  // The cues stand well over the music; the rest stay near each other.
  std::vector<Measured> fine = {effect("jump", -10), effect("coin", -9), effect("stomp", -11),
                                effect("door", -13), loop("music_a", -20), loop("music_b", -21)};
  EXPECT_EQ(said(fine), "");

  auto loud = fine;
  loud.push_back(effect("alarm", -3));
  EXPECT_NE(said(loud).find("alarm: +"), std::string::npos) << said(loud);

  auto buried = fine;
  buried[2] = effect("stomp", -14);  // within the effects' spread, but too near the music
  EXPECT_NE(said(buried).find("stomp: only"), std::string::npos) << said(buried);
  auto quietDoor = buried;
  quietDoor[3] = effect("door", -14);  // not a cue: may sit near the music
  EXPECT_EQ(said(quietDoor).find("door"), std::string::npos);

  auto jumpy = fine;
  jumpy.push_back(loop("music_c", -15));
  EXPECT_NE(said(jumpy).find("music_c: +"), std::string::npos) << said(jumpy);
}

TEST(SoundLevels, FoldedLoopHasNoSeamAndStartsQuiet) {
  // A held note rendered past the loop point: its tail folds onto the start.
  const int rate = 22050;
  const size_t loopLen = rate / 2;
  Sound s(rate);
  Tone t = tone(Wave::Triangle, 330, -1, 0.45f, 0.4f);
  t.env = Env{0.01f, 0.2f, 0.5f, 0.2f, true};
  addTone(s, 0.1f, t);
  Sound full = sine(rate, 110, 0.3f, 0.6f);  // keeps sounding through the seam
  for (size_t i = 0; i < full.s.size(); i++) s.ensure(i + 1), s.s[i] += full.s[i];
  ASSERT_GT(s.s.size(), loopLen);
  Sound out = foldLoop(s, loopLen);
  ASSERT_EQ(out.s.size(), loopLen);
  Levels l = measure(out);
  EXPECT_LE(l.startStep, 0.01f);
  EXPECT_LE(l.seamStep, l.typicalStep);
  // Nothing is lost: folding and rotating keep every sample's energy.
  double in = 0, folded = 0;
  for (float v : s.s) in += v;
  for (float v : out.s) folded += v;
  EXPECT_NEAR(in, folded, 1e-2);
}

TEST(SoundLevels, WavReadsBackWhatWasWritten) {
  auto dir = std::filesystem::temp_directory_path() / "tt_sfx_levels";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "a.wav").string();
  Sound s = blip();
  ASSERT_TRUE(writeWav(path, s));
  Sound back(1);
  ASSERT_TRUE(readWav(path, back));
  ASSERT_EQ(back.s.size(), s.s.size());
  EXPECT_EQ(back.rate, 44100);
  for (size_t i = 0; i < s.s.size(); i += 97) EXPECT_NEAR(back.s[i], s.s[i], 1.f / 16384);
  // A cut-off file is refused, not read short.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 10);
  EXPECT_FALSE(readWav(path, back));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sfx
