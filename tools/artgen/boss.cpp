// The boss: a huge horned red blob with a gem on its head that glows when
// it can be stomped, plus its minions and hint signs.
#include <cmath>
#include <string>

#include "art.hpp"

namespace art {

namespace {

enum class BossFace { Angry, Dizzy, Hurt, Dead };

// The defaults are the boss at rest, so a frame sets just what differs. Scales, tilt and lift act
// on the whole figure; the other numbers move or colour single parts.
struct BossPose {
  float sx = 1, sy = 1, tilt = 0, lift = 0;
  float arm = 0;  // arm raise, 0..1
  float glow = 0;
  float footSpread = 0;
  BossFace face = BossFace::Angry;
  float breath = 0;
};

// Paints back to front: feet, far arm, horns, body, gem, face, near arm. Later parts cover the
// inner edges of earlier ones, so the order of the calls is part of the picture.
void drawBoss(Canvas& cv, const BossPose& p) {
  const V2 c{96, 112};
  const float pivot = 188;
  cv.save();
  // The transform written last reaches the points first: the pivot moves to the origin, the figure
  // is tilted and scaled, then put back. Squashing thus keeps y = 188 in place; with sy = 0.86 a
  // horn tip at y = 22 comes down to about 45.
  cv.translate(96, pivot - p.lift);
  cv.scale(p.sx, p.sy);
  cv.rotate(p.tilt);
  cv.translate(-96, -pivot);
  Toon t{4, 0.4f, 0.2f, 14, 10, pal::ink};
  Toon lt{3.5f, 0.35f, 0.18f, 5, 4, pal::ink};
  Color body = pal::danger, dark = rgb(0x5B2340), horn = rgb(0xFFE9B5);

  toon(cv, ellipse({70 - p.footSpread, 176}, 22, 11), dark, lt);
  toon(cv, ellipse({124 + p.footSpread, 176}, 22, 11), dark, lt);
  // Raising the arm fully lifts it by 36 px, from y = 118 to 82; the near arm at the end follows
  // the same value.
  float ay = 118 - p.arm * 36;
  toon(cv, ellipse({28, ay}, 13, 16), darker(body, 0.15f), lt);

  toon(cv, poly({{52, 66}, {72, 52}, {40, 22}}), darker(horn, 0.1f), lt);
  toon(cv, poly({{120, 52}, {140, 66}, {152, 22}}), horn, lt);
  Shape b = ellipse(c, 70, 64 + p.breath);
  toon(cv, b, body, t);
  // Belly patch keeps the big shape from reading as a flat disc.
  Shape belly = ellipse({100, 140}, 40, 28) & b;
  // Filled without an outline, and cut to the body above so it cannot spill past its edge.
  cv.fill(belly, lighter(body, 0.25f));

  // Weak spot.
  V2 g{96, 52 - p.breath};
  if (p.glow > 0) {
    // The halo's colour reaches zero alpha at radius 46, the circle's own edge, so no rim shows.
    cv.fill(circle(g, 46), radial(g, 10, alpha(rgb(0xFFF48A), p.glow), 46, alpha(rgb(0xFFF48A), 0)));
    for (int k = 0; k < 8; k++) {
      float a = k * kPi / 4 + 0.2f;
      cv.fill(bar(g + V2{std::cos(a) * 20, std::sin(a) * 20}, g + V2{std::cos(a) * 34, std::sin(a) * 34}, 2.5f, 2.5f),
              alpha(pal::white, 0.8f * p.glow));
    }
  }
  // Nested inside the pose's transform: the gem swells about its own centre, up to 1.25 times at
  // full glow, and still tilts and squashes with the body.
  cv.save();
  cv.translate(g.x, g.y);
  cv.scale(1 + 0.25f * p.glow);
  cv.translate(-g.x, -g.y);
  Color gem = mix(rgb(0x7D5BA6), rgb(0xFFE43D), p.glow);
  // Growing the polygon by 1.5 px rounds its corners.
  toon(cv, grow(poly({{g.x, g.y - 13}, {g.x + 13, g.y}, {g.x, g.y + 10}, {g.x - 13, g.y}}), 1.5f), gem,
       Toon{3, 0.55f, 0.2f, 5, 3, pal::ink});
  cv.fill(poly({{g.x - 3, g.y - 8}, {g.x + 1, g.y - 4}, {g.x - 6, g.y}}), alpha(pal::white, 0.8f));
  cv.restore();

  // The eyes centre 8 px right of the body's middle, so the boss looks to the right.
  V2 e{104, 98};
  switch (p.face) {
    case BossFace::Angry:
      angryEyes(cv, e, 13, 36, false);
      teeth(cv, {106, 136}, 52, 20);
      break;
    case BossFace::Hurt:
      for (float s : {-1.f, 1.f}) {
        V2 q{e.x + s * 18, e.y};
        // Squeezed shut: > < eyes.
        cv.fill(seg(q + V2{-8 * s, -7}, q + V2{6 * s, 0}, 3) | seg(q + V2{6 * s, 0}, q + V2{-8 * s, 7}, 3), pal::ink);
      }
      // An ink copy 2.5 px larger goes down first and is left showing as the outline.
      cv.fill(grow(ellipse({106, 138}, 16, 14), 2.5f), pal::ink);
      cv.fill(ellipse({106, 138}, 16, 14), rgb(0x7A1E2A));
      cv.fill(ellipse({106, 146}, 10, 5), rgb(0xFF6F7D));
      break;
    // Both faces share the mouth below; they differ in the eyes alone.
    case BossFace::Dizzy:
    case BossFace::Dead:
      for (float s : {-1.f, 1.f}) {
        V2 q{e.x + s * 18, e.y};
        if (p.face == BossFace::Dead) {
          cv.fill(seg(q + V2{-9, -9}, q + V2{9, 9}, 3.2f) | seg(q + V2{-9, 9}, q + V2{9, -9}, 3.2f), pal::ink);
        } else {
          toon(cv, circle(q, 13), pal::white, Toon{3, 0, 0.05f, -1, -1, pal::ink});
          // The outer ring loses its upper right quarter and the inner one its lower left, so
          // together they read as a spiral.
          cv.fill(ring(q, 7.5f, 2.6f) - rect(q.x, q.y - 10, 10, 10), pal::ink);
          cv.fill(ring(q, 3.f, 2.4f) - rect(q.x - 5, q.y, 5, 5), pal::ink);
        }
      }
      {
        // The cut at y = 136 gives the mouth a flat upper edge; the tongue is cut at 140 and hangs
        // out below.
        Shape m = ellipse({104, 138}, 18, 10) & rect(80, 136, 50, 20);
        cv.fill(grow(m, 2.5f), pal::ink);
        cv.fill(m, rgb(0x7A1E2A));
        toon(cv, ellipse({112, 148}, 7, 9) & rect(100, 140, 30, 30), rgb(0xFF6F7D), Toon{2.5f, 0.3f, 0.1f, -1, -1, pal::ink});
      }
      break;
  }
  // Drawn last to lie over the body, and before restore so it keeps the pose.
  toon(cv, ellipse({166, ay + 4}, 13, 16), body, lt);
  cv.restore();
}

// Three stars a third of a turn apart on a flat ellipse. Those lower on the canvas count as nearer
// and are larger: the radius runs from 7 at the back to 11 in front.
void orbitStars(Canvas& cv, V2 c, float phase) {
  for (int k = 0; k < 3; k++) {
    float a = phase + k * 2 * kPi / 3;
    V2 p{c.x + std::cos(a) * 44, c.y + std::sin(a) * 11};
    float s = 9 + 2 * std::sin(a);
    toon(cv, star(p, s, s * 0.45f, 5, a * 0.5f), pal::yellow, Toon{2.5f, 0.5f, 0.15f, -1, -1, pal::ink});
  }
}

}  // namespace

void makeBoss(Out& out) {
  auto save = [&](const std::string& n, const Canvas& cv) { out.save("boss/" + n + ".png", cv); };
  for (int i = 0; i < 4; i++) {
    Canvas cv(192, 192);
    BossPose p;
    // The sine gives 0, 1, 0, -1 over the four frames, so the last leads back into the first.
    // Width moves against height, as if the volume were kept.
    float s = std::sin(i * kPi / 2);
    p.sy = 1 + 0.025f * s;
    p.sx = 1 - 0.02f * s;
    p.arm = 0.1f + 0.1f * s;
    drawBoss(cv, p);
    save("boss_idle_" + std::to_string(i), cv);
  }
  {
    Canvas a(192, 192), b(192, 192);
    BossPose p;
    p.sy = 0.86f;
    p.sx = 1.08f;
    p.arm = 0.5f;
    drawBoss(a, p);
    save("boss_hop_0", a);
    BossPose q;
    q.sy = 1.06f;
    q.sx = 0.93f;
    q.arm = 1.f;
    q.footSpread = 6;
    drawBoss(b, q);
    save("boss_hop_1", b);
  }
  for (int i = 0; i < 2; i++) {
    Canvas cv(192, 192);
    BossPose p;
    p.face = BossFace::Dizzy;
    p.glow = i ? 1.f : 0.7f;
    p.tilt = i ? 0.04f : -0.04f;
    p.sy = 0.96f;
    drawBoss(cv, p);
    // Drawn after drawBoss has restored the canvas, so the stars do not tilt with the body. The
    // step of 60 degrees is half their spacing: two steps bring the same picture back, and the two
    // frames loop.
    orbitStars(cv, {96, 30}, i * kPi / 3);
    save("boss_vulnerable_" + std::to_string(i), cv);
  }
  for (int i = 0; i < 3; i++) {
    Canvas cv(192, 192);
    BossPose p;
    p.face = BossFace::Hurt;
    p.sy = i == 1 ? 0.8f : 0.9f;
    p.sx = i == 1 ? 1.1f : 1.04f;
    p.arm = 0.8f;
    drawBoss(cv, p);
    // Flash: white, then red, then a softer white.
    if (i == 0) cv.tint(pal::white, 0.75f);
    // Tinting leaves alpha alone, so the empty background stays transparent.
    if (i == 1) cv.tint(rgb(0xFF3030), 0.35f);
    if (i == 2) cv.tint(pal::white, 0.35f);
    save("boss_hurt_" + std::to_string(i), cv);
  }
  for (int i = 0; i < 4; i++) {
    Canvas cv(192, 192);
    BossPose p;
    p.face = BossFace::Dead;
    p.arm = i == 0 ? 1.f : 0.3f;
    float k = 1 - 0.22f * i;
    p.sx = k * (1 + 0.08f * i);
    p.sy = k;
    p.tilt = 0.12f * i;
    // The figure goes on a canvas of its own and is faded as a whole, at 1, 0.7, 0.4 and 0.1.
    // Fading shape by shape would let covered parts show through.
    Canvas b(192, 192);
    drawBoss(b, p);
    if (i > 0) b.tint(pal::white, 0.15f * i);
    cv.blit(b, 0, 0, 1 - 0.3f * i);
    if (i >= 1) {
      // The seed depends on the frame number alone. The draws below share one sequence, so adding
      // or reordering a call changes all the puffs after it.
      Rng rng(90 + i);
      for (int k2 = 0; k2 < 5 + i * 2; k2++) {
        float a = rng.range(0, 2 * kPi), d = rng.range(30, 60 + i * 10.f);
        V2 c{96 + std::cos(a) * d, 120 + std::sin(a) * d * 0.7f};
        toon(cv, circle(c, rng.range(8, 16)), rgb(0xE4DEEA), Toon{3, 0.3f, 0.15f, -1, -1, rgb(0x6E6A7E)});
      }
      for (int k2 = 0; k2 < 3; k2++) {
        // The middle star sits 20 px lower than its neighbours, and all three rise 6 px per frame.
        V2 c{40 + k2 * 56.f, 40 + (k2 % 2) * 20.f - i * 6};
        toon(cv, star(c, 10, 4.5f, 5, 0.3f * k2), pal::yellow, Toon{2.5f, 0.5f, 0.15f, -1, -1, pal::ink});
      }
    }
    save("boss_death_" + std::to_string(i), cv);
  }

  for (int i = 0; i < 4; i++) {
    Canvas cv(48, 48);
    float sy[4] = {0.82f, 1.08f, 1.02f, 0.95f};
    float lift[4] = {0, 4, 7, 3};
    cv.save();
    cv.translate(24, 46 - lift[i]);
    // Scaled about the foot line at y = 46; the width gains what the height loses, so 0.82 high is
    // 1.18 wide.
    cv.scale(2 - sy[i], sy[i]);
    cv.translate(-24, -46);
    Toon lt{2.2f, 0.35f, 0.15f, 2, 1.5f, pal::ink};
    toon(cv, poly({{13, 18}, {19, 14}, {11, 5}}), rgb(0xFFE9B5), lt);
    toon(cv, poly({{29, 14}, {35, 18}, {37, 5}}), rgb(0xFFE9B5), lt);
    toon(cv, ellipse({24, 30}, 16, 14), pal::danger, Toon{2.6f, 0.45f, 0.2f, 4, 3, pal::ink});
    angryEyes(cv, {26, 28}, 3.6f, 10, false);
    cv.fill(poly({{22, 37}, {32, 37}, {27, 40}}), pal::ink);
    cv.restore();
    save("minion_" + std::to_string(i), cv);
  }

  for (int i = 0; i < 3; i++) {
    Canvas cv(64, 64);
    float bob = (i == 1 ? 3.f : (i == 2 ? 6.f : 0.f));
    // A bouncing arrow over a head: "jump on it".
    Shape bubble = rect(6, 4, 52, 40, 12) | poly({{24, 40}, {38, 40}, {30, 54}});
    toon(cv, bubble, pal::white, Toon{3, 0, 0.08f, -1, 3, pal::ink});
    cv.fill(ellipse({32, 38}, 16, 4) & rect(6, 30, 52, 10), alpha(pal::danger, 0.5f));
    // The arrow sinks by 0, 3 and 6 px while the bubble stays put.
    Shape arrow = rect(27, 9 + bob, 10, 12, 2) | poly({{19, 19 + bob}, {45, 19 + bob}, {32, 32 + bob}});
    toon(cv, grow(arrow, 1), pal::orange, Toon{2.5f, 0.5f, 0.15f, -1, -1, pal::ink});
    save("hint_" + std::to_string(i), cv);
  }
}

}  // namespace art
