// Sound effects, each a few layered tones.
#include <cmath>

#include "effects.hpp"

namespace sfx {

namespace {
constexpr int kRate = 44100;

Env pluck(float decay, float release = 0.02f) {
  Env e;
  e.attack = 0.003f;
  e.decay = decay;
  e.sustain = 0;
  e.release = release;
  return e;
}

void boom(Sound& s, float at, float len, float vol, uint32_t seed) {
  Tone n = tone(Wave::Noise, 0, -1, len, vol);
  n.seed = seed;
  n.env = pluck(len * 0.3f, 0.05f);
  n.lowpass = 1800;
  addTone(s, at, n);
  Tone r = n;
  r.noiseHold = 60;  // low rumble
  r.lowpass = 0;
  r.vol = vol * 0.5f;
  r.env = pluck(len * 0.45f, 0.05f);
  addTone(s, at, r);
  Tone th = tone(Wave::Sine, 110, 32, len * 0.5f, vol * 0.9f);
  th.env = pluck(len * 0.25f, 0.05f);
  addTone(s, at, th);
}
}  // namespace

std::vector<Effect> makeEffects() {
  std::vector<Effect> v;
  auto add = [&](const char* name, Sound s, float peak = 0.85f) {
    fadeOut(s, 0.004f);
    normalize(s, peak);
    v.push_back({name, std::move(s)});
  };

  {
    Sound s(kRate);
    Tone t = tone(Wave::Square, 260, 640, 0.15f, 0.5f);
    t.duty = 0.5f;
    t.duty1 = 0.2f;
    t.env = pluck(0.12f, 0.04f);
    t.env.sustain = 0.25f;
    t.lowpass = 6000;
    addTone(s, 0, t);
    add("jump", s, 0.7f);
  }
  {
    Sound s(kRate);
    Tone a = tone(Wave::Square, midiHz(83), -1, 0.07f, 0.45f);
    a.env = Env{0.002f, 0.5f, 0.9f, 0.005f, true};
    a.lowpass = 7000;
    addTone(s, 0, a);
    Tone b = a;
    b.f0 = midiHz(88);
    b.dur = 0.32f;
    b.env = pluck(0.12f, 0.05f);
    addTone(s, 0.07f, b);
    add("coin", s, 0.7f);
  }
  {
    // A sad "wah wah wah waaah" with wobble.
    Sound s(kRate);
    float notes[4] = {67, 66, 65, 64};
    for (int i = 0; i < 4; i++) {
      bool last = i == 3;
      Tone t = tone(Wave::Square, midiHz(notes[i]), last ? midiHz(notes[i] - 5) : -1, last ? 0.7f : 0.2f, 0.4f);
      t.duty = 0.35f;
      t.vibRate = last ? 7.f : 0;
      t.vibDepth = last ? 0.35f : 0;
      t.env = Env{0.01f, 0.2f, 0.8f, last ? 0.2f : 0.04f, true};
      t.lowpass = 2500;
      addTone(s, i * 0.24f, t);
      Tone o = t;
      o.wave = Wave::Triangle;
      o.f0 *= 0.5f;
      if (o.f1 > 0) o.f1 *= 0.5f;
      o.vol = 0.35f;
      addTone(s, i * 0.24f, o);
    }
    add("death", s);
  }
  {
    Sound s(kRate);
    boom(s, 0, 1.1f, 0.9f, 7);
    lowpass(s, [](float t) { return 4000.f * std::exp(-t * 3.f) + 250.f; });
    add("explosion", s, 0.9f);
  }
  {
    Sound s(kRate);
    float notes[5] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; i++) {
      Tone t = tone(Wave::Triangle, midiHz(notes[i]), -1, 0.05f, 0.45f);
      t.env = pluck(i == 4 ? 0.25f : 0.08f, 0.1f);
      addTone(s, i * 0.055f, t);
      Tone q = t;
      q.wave = Wave::Square;
      q.duty = 0.125f;
      q.vol = 0.12f;
      addTone(s, i * 0.055f, q);
    }
    add("key", s, 0.75f);
  }
  {
    // Creak, then a wooden thunk as the door swings home.
    Sound s(kRate);
    Tone c = tone(Wave::Saw, 170, 120, 0.38f, 0.25f);
    c.vibRate = 28;
    c.vibDepth = 1.2f;
    c.env = Env{0.04f, 0.3f, 0.8f, 0.05f, true};
    c.lowpass = 1400;
    addTone(s, 0, c);
    Tone k = tone(Wave::Sine, 140, 60, 0.12f, 0.8f);
    k.env = pluck(0.05f, 0.05f);
    addTone(s, 0.4f, k);
    Tone n = tone(Wave::Noise, 0, -1, 0.08f, 0.4f);
    n.env = pluck(0.03f, 0.03f);
    n.lowpass = 900;
    addTone(s, 0.4f, n);
    add("door", s);
  }
  {
    Sound s(kRate);
    Tone t = tone(Wave::Square, 520, 70, 0.28f, 0.5f);
    t.duty = 0.4f;
    t.env = pluck(0.12f, 0.05f);
    t.env.sustain = 0.3f;
    t.lowpass = 3500;
    addTone(s, 0, t);
    Tone n = tone(Wave::Noise, 0, -1, 0.12f, 0.5f);
    n.env = pluck(0.05f, 0.03f);
    n.lowpass = 3000;
    addTone(s, 0, n);
    Tone th = tone(Wave::Sine, 160, 50, 0.2f, 0.7f);
    th.env = pluck(0.08f, 0.04f);
    addTone(s, 0, th);
    add("boss_touch", s);
  }
  {
    Sound s(kRate);
    for (int i = 0; i < 2; i++) {
      Tone t = tone(Wave::Square, i ? 1318.5f : 987.8f, -1, 0.08f, 0.4f);
      t.duty = 0.5f;
      t.env = Env{0.002f, 0.2f, 0.8f, 0.02f, true};
      t.lowpass = 6000;
      addTone(s, i * 0.11f, t);
    }
    add("enemy_alert", s, 0.5f);
  }
  {
    Sound s(kRate);
    Tone k = tone(Wave::Noise, 0, -1, 0.02f, 0.5f);
    k.env = pluck(0.008f, 0.01f);
    k.highpass = 2000;
    addTone(s, 0, k);
    addTone(s, 0.06f, k);
    float notes[4] = {79, 84, 88, 91};
    for (int i = 0; i < 4; i++) {
      Tone b = tone(Wave::Sine, midiHz(notes[i]), -1, 0.05f, 0.5f);
      b.env = pluck(0.35f, 0.3f);
      addTone(s, 0.12f + i * 0.07f, b);
      Tone h = b;
      h.f0 *= 2.01f;  // slightly detuned partial makes it bell-like
      h.vol = 0.15f;
      h.env = pluck(0.15f, 0.2f);
      addTone(s, 0.12f + i * 0.07f, h);
    }
    add("unlock", s, 0.75f);
  }
  {
    Sound s(kRate);
    Tone th = tone(Wave::Sine, 85, 30, 0.4f, 0.9f);
    th.env = pluck(0.15f, 0.08f);
    addTone(s, 0, th);
    Tone n = tone(Wave::Noise, 0, -1, 0.3f, 0.45f);
    n.env = pluck(0.08f, 0.05f);
    n.lowpass = 500;
    addTone(s, 0, n);
    add("boss_hop", s, 0.9f);
  }
  {
    Sound s(kRate);
    Tone w = tone(Wave::Saw, 140, 620, 0.8f, 0.35f);
    w.vibRate = 9;
    w.vibDepth = 1.5f;
    w.env = Env{0.1f, 0.5f, 0.8f, 0.15f, true};
    w.lowpass = 2200;
    addTone(s, 0, w);
    Tone w2 = w;
    w2.f0 *= 1.5f;
    w2.f1 *= 1.5f;
    w2.wave = Wave::Square;
    w2.duty = 0.25f;
    w2.vol = 0.15f;
    addTone(s, 0.05f, w2);
    Tone p = tone(Wave::Noise, 0, -1, 0.25f, 0.3f);
    p.env = pluck(0.1f, 0.1f);
    p.lowpass = 1200;
    addTone(s, 0.8f, p);
    add("boss_summon", s);
  }
  {
    Sound s(kRate);
    boom(s, 0.0f, 0.9f, 0.8f, 11);
    boom(s, 0.4f, 0.9f, 0.85f, 12);
    boom(s, 0.85f, 1.3f, 1.f, 13);
    Tone siren = tone(Wave::Square, 900, 90, 1.9f, 0.22f);
    siren.duty = 0.3f;
    siren.vibRate = 10;
    siren.vibDepth = 0.8f;
    siren.env = Env{0.02f, 1.f, 0.8f, 0.2f, true};
    siren.lowpass = 2500;
    addTone(s, 0, siren);
    lowpass(s, [](float) { return 5000.f; });
    add("boss_death", s, 0.9f);
  }
  {
    Sound s(kRate);
    Tone a = tone(Wave::Square, 240, 90, 0.07f, 0.5f);
    a.env = pluck(0.04f, 0.02f);
    a.lowpass = 2500;
    addTone(s, 0, a);
    Tone b = tone(Wave::Triangle, 700, 330, 0.12f, 0.6f);
    b.env = pluck(0.08f, 0.03f);
    addTone(s, 0.05f, b);
    // The squash itself: a short crunch that carries the stomp over the music.
    Tone n = tone(Wave::Noise, 0, -1, 0.04f, 0.35f);
    n.seed = 5;
    n.env = pluck(0.025f, 0.02f);
    n.lowpass = 3000;
    n.highpass = 400;
    addTone(s, 0, n);
    add("stomp", s, 0.9f);
  }
  {
    Sound s(kRate);
    // Long enough to be heard over the menu music, short enough to stay a tick.
    Tone t = tone(Wave::Sine, 1700, 1200, 0.05f, 0.6f);
    t.env = pluck(0.02f, 0.015f);
    addTone(s, 0, t);
    Tone n = tone(Wave::Noise, 0, -1, 0.01f, 0.25f);
    n.env = pluck(0.004f, 0.005f);
    n.highpass = 3000;
    addTone(s, 0, n);
    add("click", s, 0.85f);
  }
  {
    // The menu highlight moving: softer, lower and shorter than a press, so
    // running through a row reads as steps, not as presses.
    Sound s(kRate);
    Tone t = tone(Wave::Sine, 1250, 1050, 0.045f, 0.5f);
    t.env = pluck(0.03f, 0.012f);
    addTone(s, 0, t);
    Tone h = tone(Wave::Triangle, 2500, 2100, 0.02f, 0.12f);
    h.env = pluck(0.006f, 0.008f);
    addTone(s, 0, h);
    add("tick", s, 0.8f);
  }
  {
    // Level complete: a quick fanfare up to a held major chord.
    Sound s(kRate);
    float run[6] = {72, 76, 79, 84, 79, 84};
    float at[6] = {0, 0.11f, 0.22f, 0.33f, 0.55f, 0.66f};
    for (int i = 0; i < 6; i++) {
      bool last = i == 5;
      Tone t = tone(Wave::Square, midiHz(run[i]), -1, last ? 0.9f : 0.09f, 0.3f);
      t.duty = 0.25f;
      t.vibRate = last ? 6.f : 0;
      t.vibDepth = last ? 0.15f : 0;
      t.vibDelay = 0.2f;
      t.env = Env{0.004f, 0.15f, 0.7f, last ? 0.4f : 0.03f, true};
      t.lowpass = 5000;
      addTone(s, at[i], t);
    }
    for (float n : {60.f, 64.f, 67.f}) {
      Tone c = tone(Wave::Triangle, midiHz(n), -1, 0.9f, 0.25f);
      c.env = Env{0.01f, 0.4f, 0.6f, 0.4f, true};
      addTone(s, 0.66f, c);
    }
    Tone b = tone(Wave::Triangle, midiHz(48), -1, 0.9f, 0.4f);
    b.env = Env{0.01f, 0.4f, 0.6f, 0.4f, true};
    addTone(s, 0.66f, b);
    for (int i = 0; i < 4; i++) {
      Tone b2 = tone(Wave::Triangle, midiHz(i < 2 ? 48 : 55), -1, 0.08f, 0.35f);
      b2.env = pluck(0.06f, 0.02f);
      addTone(s, i * 0.11f, b2);
    }
    add("win", s, 0.8f);
  }
  {
    // Spikes shooting up out of the ground: a metal scrape that rises and rings.
    Sound s(kRate);
    Tone n = tone(Wave::Noise, 0, -1, 0.06f, 0.5f);
    n.seed = 21;
    n.env = pluck(0.03f, 0.02f);
    n.highpass = 2500;
    addTone(s, 0, n);
    Tone up = tone(Wave::Saw, 300, 1400, 0.07f, 0.3f);
    up.env = pluck(0.05f, 0.02f);
    up.lowpass = 5000;
    addTone(s, 0, up);
    for (float hz : {2093.f, 2637.f}) {  // two metal partials ringing on
      Tone ring = tone(Wave::Sine, hz, -1, 0.05f, 0.22f);
      ring.env = pluck(0.12f, 0.1f);
      addTone(s, 0.05f, ring);
    }
    add("spikes", s, 0.8f);
  }
  {
    // Something dropping in from above: a falling whistle the player can
    // look up at before it lands.
    Sound s(kRate);
    Tone w = tone(Wave::Sine, 1800, 500, 0.45f, 0.5f);
    w.env = Env{0.03f, 0.4f, 0.8f, 0.06f, true};
    w.vibRate = 12;
    w.vibDepth = 0.15f;
    addTone(s, 0, w);
    Tone h = w;  // a sine octave: a triangle this high would alias
    h.f0 *= 2;
    h.f1 *= 2;
    h.vol = 0.12f;
    addTone(s, 0, h);
    add("drop", s, 0.5f);
  }
  {
    // A hidden block popping into place.
    Sound s(kRate);
    Tone p = tone(Wave::Square, 180, 520, 0.08f, 0.6f);
    p.duty = 0.3f;
    p.env = pluck(0.05f, 0.03f);
    p.lowpass = 3000;
    addTone(s, 0, p);
    Tone k = tone(Wave::Sine, 140, 70, 0.08f, 0.6f);
    k.env = pluck(0.04f, 0.03f);
    addTone(s, 0, k);
    add("pop", s, 0.8f);
  }
  {
    // A ramming box smashed against a wall: a splintering crunch over a thud.
    Sound s(kRate);
    Tone n = tone(Wave::Noise, 0, -1, 0.18f, 0.6f);
    n.seed = 33;
    n.noiseHold = 2500;  // coarse grain: splinters rather than hiss
    n.env = pluck(0.07f, 0.05f);
    n.lowpass = 4000;
    addTone(s, 0, n);
    Tone th = tone(Wave::Sine, 120, 45, 0.16f, 0.8f);
    th.env = pluck(0.07f, 0.04f);
    addTone(s, 0, th);
    for (int i = 0; i < 3; i++) {  // bits landing after the blow
      Tone bit = tone(Wave::Noise, 0, -1, 0.02f, 0.3f);
      bit.seed = 40 + static_cast<uint32_t>(i);
      bit.env = pluck(0.012f, 0.01f);
      bit.highpass = 1500;
      addTone(s, 0.16f + i * 0.07f, bit);
    }
    add("crash", s, 0.85f);
  }
  {
    // A ramming box setting off at the character: a short revving growl.
    Sound s(kRate);
    Tone g = tone(Wave::Saw, 80, 240, 0.3f, 0.4f);
    g.vibRate = 22;
    g.vibDepth = 0.8f;
    g.env = Env{0.02f, 0.3f, 0.7f, 0.06f, true};
    g.lowpass = 1800;
    addTone(s, 0, g);
    Tone n = tone(Wave::Noise, 0, -1, 0.25f, 0.2f);
    n.seed = 52;
    n.noiseHold = 900;
    n.env = Env{0.02f, 0.2f, 0.5f, 0.05f, true};
    n.lowpass = 2500;
    addTone(s, 0, n);
    add("charge", s, 0.8f);
  }
  {
    // Lives refilled: a soft rising chime, warm rather than bright, so it
    // reads as a gift and not as a pickup.
    Sound s(kRate);
    float notes[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; i++) {
      bool last = i == 3;
      Tone t = tone(Wave::Sine, midiHz(notes[i]), -1, last ? 0.3f : 0.06f, 0.45f);
      t.env = pluck(last ? 0.35f : 0.18f, last ? 0.25f : 0.12f);
      addTone(s, i * 0.08f, t);
      Tone o = t;
      o.wave = Wave::Triangle;
      o.f0 *= 2;
      o.vol = 0.12f;
      o.env = pluck(0.1f, 0.1f);
      addTone(s, i * 0.08f, o);
    }
    Tone pad = tone(Wave::Triangle, midiHz(60), -1, 0.45f, 0.25f);
    pad.env = Env{0.03f, 0.3f, 0.6f, 0.25f, true};
    addTone(s, 0.24f, pad);
    add("refill", s, 0.75f);
  }
  {
    // A falling stone landing: a heavy thump under a short gravelly crumble.
    Sound s(kRate);
    Tone th = tone(Wave::Sine, 95, 38, 0.22f, 0.9f);
    th.env = pluck(0.1f, 0.06f);
    addTone(s, 0, th);
    Tone n = tone(Wave::Noise, 0, -1, 0.12f, 0.5f);
    n.seed = 61;
    n.env = pluck(0.05f, 0.04f);
    n.lowpass = 700;
    addTone(s, 0, n);
    for (int i = 0; i < 3; i++) {  // grit settling after the blow
      Tone g = tone(Wave::Noise, 0, -1, 0.03f, 0.22f);
      g.seed = 70 + static_cast<uint32_t>(i);
      g.noiseHold = 1800;
      g.env = pluck(0.02f, 0.02f);
      g.lowpass = 2500;
      addTone(s, 0.08f + i * 0.06f, g);
    }
    add("thud", s, 0.9f);
  }
  {
    // A lift's gear catching at the end of its run: a ratchet clack and a
    // metal knock as it turns back.
    Sound s(kRate);
    for (int i = 0; i < 3; i++) {
      Tone c = tone(Wave::Noise, 0, -1, 0.012f, 0.45f);
      c.seed = 80 + static_cast<uint32_t>(i);
      c.env = pluck(0.008f, 0.01f);
      c.highpass = 1200;
      c.lowpass = 6000;
      addTone(s, i * 0.035f, c);
    }
    Tone k = tone(Wave::Square, 330, 180, 0.06f, 0.35f);
    k.duty = 0.3f;
    k.env = pluck(0.05f, 0.03f);
    k.lowpass = 2200;
    addTone(s, 0.1f, k);
    Tone ring = tone(Wave::Sine, 880, -1, 0.04f, 0.18f);
    ring.env = pluck(0.12f, 0.08f);
    addTone(s, 0.1f, ring);
    add("lift", s, 0.8f);
  }
  return v;
}

}  // namespace sfx
