// Two short loops written as text patterns: one token per step, a note name
// starts a note, "-" holds it, "." is a rest.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "effects.hpp"

namespace sfx {

namespace {
constexpr int kRate = 22050;

// Position and length count steps of the song's grid, not seconds, so the same notes change speed
// with the Song they are played against.
struct Note {
  int step;
  int len;
  float midi;
};

// Gives the MIDI number, with the table holding semitones above C. "A4" is 12 * 5 + 9 = 69 and
// "F#4" is 12 * 5 + 5 + 1 = 66. The letter must be A to G, because it indexes the table directly,
// and stoi throws if no octave follows.
float parseNote(const std::string& t) {
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int n = base[std::toupper(t[0]) - 'A'];
  size_t i = 1;
  if (i < t.size() && t[i] == '#') n++, i++;
  else if (i < t.size() && t[i] == 'b') n--, i++;
  int oct = std::stoi(t.substr(i));
  return static_cast<float>(12 * (oct + 1) + n);
}

std::vector<Note> parse(const std::vector<std::string>& bars, int stepsPerBar) {
  std::vector<Note> out;
  int step = 0;
  for (const std::string& bar : bars) {
    std::istringstream in(bar);
    std::string tok;
    int barStart = step;
    while (in >> tok) {
      if (tok == "-") {
        // A hold counts only when the last note ends exactly at this step: "E5 -" grows from
        // length 1 to 2, but a "-" after a rest stays silent. Bar lines don't matter, so a leading
        // "-" extends the previous bar's last note.
        if (!out.empty() && out.back().step + out.back().len == step) out.back().len++;
      } else if (tok != ".") {
        out.push_back({step, 1, parseNote(tok)});
      }
      step++;
    }
    // A bar with the wrong number of steps would shift everything after it.
    if (step - barStart != stepsPerBar) {
      std::fprintf(stderr, "sfxgen: bar \"%s\" has %d steps, want %d\n", bar.c_str(), step - barStart, stepsPerBar);
      std::exit(1);
    }
  }
  return out;
}

// The time grid of a piece, with four beats to the bar. At 160 bpm and 2 steps per beat a step is
// 0.1875 s, and 16 bars last 24 s. Patterns must therefore have 4 * stepsPerBeat steps per bar, or
// they drift from the loop length.
struct Song {
  float bpm;
  int bars;
  int stepsPerBeat;
  float stepSec() const { return 60.f / bpm / stepsPerBeat; }
  float length() const { return bars * 4 * 60.f / bpm; }
};

// The song's loop, folded, without the offset the tails leave.
Sound fold(Sound& s, const Song& song) {
  size_t n = static_cast<size_t>(std::lround(song.length() * s.rate));
  Sound out = foldLoop(s, n);
  // Summed in double because a loop has hundreds of thousands of samples (24 s at 22050 Hz is
  // 529200) and a float total would lose the small ones.
  double mean = 0;
  for (float v : out.s) mean += v;
  mean /= static_cast<double>(n);
  for (float& v : out.s) v -= static_cast<float>(mean);
  return out;
}

// Copies the prototype for each note and sets only pitch and held time. The gate shortens the held
// part, so a 0.1875 s step at 0.9 is held for 0.169 s; the envelope's release then sounds after
// that and may run into the next note.
void playNotes(Sound& s, const Song& song, const std::vector<Note>& notes, const Tone& proto, float gate = 0.9f) {
  for (const Note& n : notes) {
    Tone t = proto;
    t.f0 = midiHz(n.midi);
    t.dur = n.len * song.stepSec() * gate;
    addTone(s, n.step * song.stepSec(), t);
  }
}

// One character is one step; spaces take no time and any unlisted character is a rest. Bar lengths
// are not checked here as parse does, so each pattern must fill its bar exactly, 16 characters at
// 4 steps per beat.
void drums(Sound& s, const Song& song, const std::vector<std::string>& bars, float vol) {
  int step = 0;
  uint32_t seed = 99;
  for (const std::string& bar : bars) {
    for (char c : bar) {
      if (c == ' ') continue;
      float at = step * song.stepSec();
      // Advances on rests too, so a hit's noise depends only on its step: hits differ from each
      // other, each run is the same, and adding a hit leaves the others unchanged.
      seed = seed * 1664525u + 1013904223u;
      if (c == 'k') {
        Tone k = tone(Wave::Sine, 150, 45, 0.14f, 0.9f * vol);
        k.env = Env{0.002f, 0.09f, 0.f, 0.03f, true};
        addTone(s, at, k);
      } else if (c == 's' || c == 'r') {
        bool rim = c == 'r';
        Tone n = tone(Wave::Noise, 0, -1, rim ? 0.03f : 0.12f, (rim ? 0.25f : 0.5f) * vol);
        n.seed = seed;
        n.highpass = rim ? 1500 : 700;
        n.lowpass = 8000;
        n.env = Env{0.001f, rim ? 0.015f : 0.05f, 0.f, 0.03f, true};
        addTone(s, at, n);
        // A short falling tone under the noise gives the hit a pitch; both layers start at the
        // same moment.
        Tone b = tone(Wave::Triangle, rim ? 420 : 190, rim ? 380 : 150, 0.06f, (rim ? 0.2f : 0.35f) * vol);
        b.env = Env{0.001f, 0.03f, 0.f, 0.02f, true};
        addTone(s, at, b);
      } else if (c == 'h' || c == 'o') {
        Tone h = tone(Wave::Noise, 0, -1, c == 'o' ? 0.12f : 0.02f, 0.22f * vol);
        h.seed = seed;
        h.highpass = 6000;
        h.env = Env{0.001f, c == 'o' ? 0.06f : 0.012f, 0.f, 0.02f, true};
        addTone(s, at, h);
      }
      step++;
    }
  }
}

// Broken-chord accompaniment: one chord per bar, cycling chord tones.
std::vector<Note> arpeggio(const std::vector<std::vector<float>>& chords, int stepsPerBar, int every,
                           const std::vector<int>& order) {
  std::vector<Note> out;
  // The counter is not reset at bar lines, so a pattern that doesn't divide the bar shifts: with 6
  // entries and 16 notes per bar, the second bar starts at entry 16 % 6 = 4. `every` must be
  // positive or the inner loop never ends, and `order` must not be empty.
  int k = 0;
  for (size_t b = 0; b < chords.size(); b++)
    for (int i = 0; i < stepsPerBar; i += every) {
      const auto& c = chords[b];
      out.push_back({static_cast<int>(b) * stepsPerBar + i, every, c[static_cast<size_t>(order[k++ % order.size()]) % c.size()]});
    }
  return out;
}

// Builds root, third, fifth and octave. "Am" at octave 4 is parsed as "A4" and gives 69, 72, 76,
// 81; "C" gives 60, 64, 67, 72. Only major names and a trailing "m" are understood.
std::vector<std::vector<float>> chordsOf(const std::vector<std::string>& names, int octave) {
  std::vector<std::vector<float>> out;
  for (const std::string& n : names) {
    bool minor = n.size() > 1 && n.back() == 'm';
    float root = parseNote(n.substr(0, minor ? n.size() - 1 : n.size()) + std::to_string(octave));
    out.push_back({root, root + (minor ? 3.f : 4.f), root + 7, root + 12});
  }
  return out;
}

// Reorders each chord to low root, low fifth, root, low fifth, so arpeggio patterns index these
// slots and not chord tones. C at octave 3 (48, 52, 55, 60) becomes 36, 43, 48, 43.
std::vector<std::vector<float>> basses(const std::vector<std::vector<float>>& ch) {
  std::vector<std::vector<float>> out;
  for (const auto& c : ch) out.push_back({c[0] - 12, c[2] - 12, c[0], c[2] - 12});
  return out;
}

}  // namespace

// Adds whatever runs past the end back onto the start, so release tails carry over the seam
// instead of being cut. Folding 5 samples into 3 adds sample 3 to 0 and sample 4 to 1. The loop
// length must not be zero.
Sound foldLoop(const Sound& s, size_t loopSamples) {
  Sound out(s.rate);
  out.s.assign(loopSamples, 0.f);
  for (size_t i = 0; i < s.s.size(); i++) out.s[i % loopSamples] += s.s[i];
  return out;
}

// Mixes lead, arpeggio, bass and drums into one buffer, so the volumes matter only relative to
// each other. Normalizing has to come after folding, because the wrapped tails can raise the peak.
Sound makeLevelMusic() {
  Song song{160, 16, 2};  // 8th-note steps
  std::vector<std::string> chordNames = {"C", "G", "Am", "F", "C", "G", "F", "G",
                                         "Am", "F", "C", "G", "C", "G", "F", "G"};
  std::vector<std::string> melody = {
      "E5 - G5 E5 C5 - D5 E5", "D5 - B4 - G4 - B4 D5", "C5 - E5 - A5 - G5 E5", "F5 - E5 D5 C5 - A4 -",
      "E5 - G5 E5 C5 - D5 E5", "D5 - G5 - B5 - A5 G5", "A5 - G5 F5 E5 - D5 C5", "D5 - - - B4 - D5 -",
      "A5 . A5 G5 E5 - C5 E5", "F5 . F5 E5 C5 - A4 C5", "G5 - E5 - G5 - C6 -", "B5 - A5 - G5 - D5 -",
      "E5 - G5 E5 C5 - D5 E5", "D5 - B4 - G4 - B4 D5", "A5 - G5 F5 E5 - D5 -", "G5 - F5 - D5 - B4 -"};
  Sound s(kRate);
  Tone lead;
  lead.wave = Wave::Square;
  lead.duty = 0.25f;
  lead.vol = 0.22f;
  lead.env = Env{0.004f, 0.12f, 0.6f, 0.05f, true};
  lead.vibRate = 5.5f;
  lead.vibDepth = 0.15f;
  lead.vibDelay = 0.15f;
  lead.lowpass = 4500;
  playNotes(s, song, parse(melody, 8), lead);

  auto ch = chordsOf(chordNames, 4);
  // Same tempo and length with steps half as long, so 16 of these line up with 8 steps of the
  // melody grid.
  Song fine{160, 16, 4};
  Tone arp;
  arp.wave = Wave::Square;
  arp.duty = 0.125f;
  arp.vol = 0.07f;
  arp.env = Env{0.002f, 0.05f, 0.f, 0.03f, true};
  arp.lowpass = 3500;
  playNotes(s, fine, arpeggio(ch, 16, 1, {0, 1, 2, 3, 2, 1}), arp, 1.f);

  auto bs = chordsOf(chordNames, 3);
  Tone bass;
  bass.wave = Wave::Triangle;
  bass.vol = 0.42f;
  bass.env = Env{0.004f, 0.15f, 0.7f, 0.03f, true};
  playNotes(s, song, arpeggio(basses(bs), 8, 1, {0, 2, 1, 2}), bass, 0.8f);

  std::vector<std::string> dr;
  for (int b = 0; b < 16; b++) {
    // Every fourth bar, b = 3, 7, 11 and 15, gets the busier pattern.
    std::string bar = (b % 4 == 3) ? "k.h.s.hkk.h.s.ss" : "k.h.s.h.k.hks.h.";
    dr.push_back(bar);
  }
  drums(s, fine, dr, 1.f);
  Sound out = fold(s, song);
  normalize(out, 0.8f);
  return out;
}

// Built like the level music, but 8 bars at 96 bpm, which is 20 s.
Sound makeMenuMusic() {
  Song song{96, 8, 2};
  std::vector<std::string> chordNames = {"C", "Am", "F", "G", "C", "Am", "F", "G"};
  std::vector<std::string> melody = {"E5 - - - D5 - C5 -", "C5 - - - A4 - - -", "A4 - C5 - F5 - E5 -",
                                     "D5 - - - - - . .", "E5 - G5 - C6 - B5 -", "A5 - - - E5 - - -",
                                     "F5 - E5 - D5 - C5 -", "D5 - - - B4 - D5 -"};
  Sound s(kRate);
  Tone lead;
  lead.wave = Wave::Triangle;
  lead.vol = 0.35f;
  lead.env = Env{0.03f, 0.4f, 0.6f, 0.25f, true};
  lead.vibRate = 5;
  lead.vibDepth = 0.2f;
  lead.vibDelay = 0.25f;
  playNotes(s, song, parse(melody, 8), lead);
  Tone air = lead;
  air.wave = Wave::Sine;
  air.vol = 0.12f;
  auto mel = parse(melody, 8);
  // Twelve semitones up: a quieter sine doubles the melody an octave higher.
  for (auto& n : mel) n.midi += 12;
  playNotes(s, song, mel, air);

  auto ch = chordsOf(chordNames, 4);
  Tone pl;
  pl.wave = Wave::Sine;
  pl.vol = 0.16f;
  pl.env = Env{0.005f, 0.35f, 0.f, 0.3f, true};
  // At full gate the last note is held right up to 20 s, and its 0.3 s release is folded onto the
  // start of the loop.
  playNotes(s, song, arpeggio(ch, 8, 1, {0, 2, 3, 1, 2, 3, 1, 2}), pl, 1.f);

  auto bs = chordsOf(chordNames, 3);
  Tone bass;
  bass.wave = Wave::Triangle;
  bass.vol = 0.4f;
  bass.env = Env{0.01f, 0.6f, 0.5f, 0.1f, true};
  // Two notes per bar, low root then low fifth, each four steps long.
  playNotes(s, song, arpeggio(basses(bs), 8, 4, {0, 1}), bass, 0.95f);

  Song fine{96, 8, 4};
  std::vector<std::string> dr(8, "k.h.r.h.k.h.r.hh");
  drums(s, fine, dr, 0.55f);
  Sound out = fold(s, song);
  normalize(out, 0.75f);
  return out;
}

}  // namespace sfx
