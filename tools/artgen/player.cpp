// The hero: a round, big-eyed blob in a blue cap, facing right.
#include <cmath>
#include <string>

#include "art.hpp"

namespace art {

namespace {

// Draws one eye centred on c with radii rx and ry. The look offset moves only the pupil and its
// glint, and only for the open kinds; closed, crossed and dizzy eyes ignore it.
void eye(Canvas& cv, V2 c, float rx, float ry, V2 look, Eyes e, bool front) {
  Toon thin;
  thin.outline = 1.6f;
  thin.highlight = 0;
  thin.shade = 0.06f;
  switch (e) {
    case Eyes::Open:
    case Eyes::Worried:
    case Eyes::Wide: {
      // Surprise comes from a larger white and a smaller pupil together. For the hero's rx of 4.3,
      // Wide gives a white of about 4.8 and a pupil of 1.8, against 4.3 and 2.7 otherwise.
      float k = e == Eyes::Wide ? 1.12f : 1.f;
      toon(cv, ellipse(c, rx * k, ry * k), pal::white, thin);
      float pr = e == Eyes::Wide ? 0.42f : 0.62f;
      V2 pc = c + look;
      cv.fill(ellipse(pc, rx * pr, ry * pr), pal::ink);
      // The glint never drops below a radius of 1 px, or it would fade out at this size: the
      // hero's 4.3 * 0.2 is only 0.86.
      cv.fill(circle(pc + V2{rx * 0.12f, -ry * 0.3f}, std::max(1.f, rx * 0.2f)), pal::white);
      break;
    }
    case Eyes::Blink:
    case Eyes::Happy: {
      // Closed lids are arcs; happy eyes curve up, blinks curve down.
      float sgn = e == Eyes::Happy ? 1.f : -1.f;
      // The ring's centre moves away from the half that is kept, so the visible arc stays roughly
      // centred on c whichever way it curves.
      V2 cc = c + V2{0, sgn * ry * 0.35f};
      Shape arc = ring(cc, rx * 0.85f, 2.2f) & (sgn > 0 ? above(cc.y) : (rect(cc.x - 50, cc.y, 100, 50)));
      cv.fill(arc, pal::ink);
      break;
    }
    case Eyes::Cross: {
      float s = rx * 0.8f;
      cv.fill(seg(c + V2{-s, -s}, c + V2{s, s}, 1.5f) | seg(c + V2{-s, s}, c + V2{s, -s}, 1.5f), pal::ink);
      break;
    }
    case Eyes::Dizzy: {
      toon(cv, ellipse(c, rx, ry), pal::white, thin);
      // Cutting the upper right quarter out of the ring leaves an open curl around the centre dot.
      cv.fill(ring(c, rx * 0.55f, 1.4f) - rect(c.x, c.y - 10, 10, 10), pal::ink);
      cv.fill(circle(c, 1.2f), pal::ink);
      break;
    }
  }
  (void)front;
}

void mouth(Canvas& cv, V2 c, Mouth m) {
  switch (m) {
    case Mouth::Smile:
      cv.fill(ring(c + V2{0, -2.5f}, 3.2f, 1.9f) & rect(c.x - 6, c.y - 1.5f, 12, 6), pal::ink);
      break;
    case Mouth::Grin: {
      Shape s = ellipse(c + V2{0, 0.5f}, 4.2f, 3.4f) & rect(c.x - 6, c.y - 0.5f, 12, 8);
      // The grown ink copy serves as both outline and dark mouth interior; the pink then covers
      // only the lower part of the ungrown shape.
      cv.fill(grow(s, 1.3f), pal::ink);
      cv.fill(s & rect(c.x - 6, c.y + 1.8f, 12, 8), rgb(0xFF6F7D));
      break;
    }
    case Mouth::Open:
      cv.fill(ellipse(c + V2{0, 1}, 3.6f, 4.2f), pal::ink);
      cv.fill(ellipse(c + V2{0, 3}, 2.4f, 1.7f), rgb(0xFF6F7D));
      break;
    case Mouth::Oh:
      cv.fill(ellipse(c + V2{0, 1}, 2.3f, 2.8f), pal::ink);
      break;
    case Mouth::Wavy: {
      std::vector<Shape> s;
      for (int i = 0; i < 4; i++) {
        // Each segment starts where the previous one ended: i = 0 runs from +1.2 to -1.2 and i = 1
        // from -1.2 back to +1.2, giving an unbroken zigzag 10 px wide.
        V2 a{c.x - 5 + i * 2.5f, c.y + (i % 2 ? -1.2f : 1.2f)};
        V2 b{c.x - 5 + (i + 1) * 2.5f, c.y + (i % 2 ? 1.2f : -1.2f)};
        s.push_back(seg(a, b, 1.0f));
      }
      cv.fill(unionAll(s), pal::ink);
      break;
    }
  }
}

}  // namespace

// Has external linkage, unlike the helpers above. It leaves body at its default, so a caller
// places the hero itself, as jump_0 does.
HeroPose leapPose() {
  HeroPose p;
  p.sy = 1.07f;
  p.sx = 0.94f;
  p.footF = {6, 17};
  p.footB = {-5, 15};
  p.handF = {21, -5};
  p.handB = {-19, -7};
  p.mouth = Mouth::Grin;
  p.look = {1.5f, -1.2f};
  return p;
}

// Paints from back to front in coordinates relative to the body centre, so hands, feet and face
// follow body, tilt and squash without being adjusted. The canvas transform is restored at the
// end.
void drawHero(Canvas& cv, const HeroPose& p) {
  cv.save();
  cv.translate(p.body.x, p.body.y);
  cv.rotate(p.tilt);
  // Scaling is done around a point just below the body, so a squashed hero sinks towards its feet
  // instead of shrinking around its middle. At sy = 0.36 the body centre drops by 0.64 * (r + 1).
  // The tilt comes first, so the squash follows the hero's own axes.
  float pivotY = p.r + 1.f;
  cv.translate(0, pivotY);
  cv.scale(p.sx, p.sy);
  cv.translate(0, -pivotY);

  const float r = p.r;
  Toon limb;
  limb.outline = 2.6f;
  limb.hlDepth = 2.f;

  Color shoe = pal::heroShoe;
  // Far-side limbs first, a touch darker for depth.
  toon(cv, ellipse(p.footB, 6.4f, 4.2f), darker(shoe, 0.15f), limb);
  toon(cv, circle(p.handB, 4.3f), darker(pal::heroBody, 0.12f), limb);
  // Feet tuck behind the round body so a raised foot never covers the face.
  toon(cv, ellipse(p.footF, 6.8f, 4.3f), shoe, limb);

  Shape body = ellipse({0, 0}, r, r * 0.97f);
  Toon bt;
  bt.outline = 3.f;
  bt.hlDepth = 6.f;
  bt.shadeDepth = 4.f;
  toon(cv, body, pal::heroBody, bt);

  // Cap: a dome over the top of the head with a brim pointing forward.
  V2 cl{0, -p.capLift};
  // Dome, brim, pompom and shine all move by cl, so capLift raises the cap as one piece. The brim
  // is painted first to let the dome cover its inner end.
  Shape dome = move(circle({0, 0}, r + 1.4f) & above(-7.f), cl);
  Shape brim = move(bar({3, -7.f}, {r + 4.f, -6.f}, 2.6f, 2.4f), cl);
  Toon ct;
  ct.outline = 2.8f;
  ct.hlDepth = 4.f;
  ct.shadeDepth = 0;
  toon(cv, brim, darker(pal::heroCap, 0.18f), ct);
  toon(cv, dome, pal::heroCap, ct);
  toon(cv, move(circle({-1, -r - 1.f}, 2.6f), cl), pal::white, limb);
  cv.fill(move(circle({8.5f, -12.5f}, 3.2f), cl), lighter(pal::heroCap, 0.75f));

  // Face sits towards the front so the facing reads even at small sizes.
  float ey = 1.f;
  eye(cv, {1.5f, ey}, 4.3f, 5.9f, p.look, p.eyes, false);
  eye(cv, {11.5f, ey}, 4.3f, 5.9f, p.look, p.eyes, true);
  // Worried eyes bring their own brows; other kinds need p.brows. The inner ends are the higher
  // ones, which gives the anxious slant.
  if (p.brows || p.eyes == Eyes::Worried) {
    cv.fill(seg({-1.5f, -7.5f}, {4.f, -9.f}, 1.2f), pal::ink);
    cv.fill(seg({9.f, -9.f}, {14.5f, -7.5f}, 1.2f), pal::ink);
  }
  cv.fill(ellipse({16.5f, 8.f}, 2.8f, 1.8f), alpha(pal::blush, 0.75f));
  cv.fill(ellipse({-4.f, 8.f}, 2.6f, 1.7f), alpha(pal::blush, 0.6f));
  mouth(cv, {7.f, 10.f}, p.mouth);

  // Painted last so a raised front hand passes over the face and cap.
  toon(cv, circle(p.handF, 4.5f), pal::heroBody, limb);
  cv.restore();
}

void drawGhost(Canvas& cv, V2 c, float a) {
  // The ghost is drawn opaque on its own canvas and faded as a whole in the final blit. Fading
  // each part separately would let overlapping shapes show through. Both canvases have the same
  // size, so c means the same place on each.
  Canvas g(cv.width(), cv.height());
  Color body = rgb(0xEAF6FF);
  std::vector<Shape> tail;
  Shape top = circle(c, 13.f) | rect(c.x - 13, c.y, 26, 9);
  // Three bumps 8.7 px apart with radius 4.4 reach 13.1 px to each side, matching the 26 px wide
  // body above them.
  for (int i = 0; i < 3; i++) tail.push_back(circle({c.x - 8.7f + i * 8.7f, c.y + 9}, 4.4f));
  Shape s = top | unionAll(tail);
  Toon t;
  t.outline = 2.5f;
  t.line = rgb(0x6E7FA8);
  toon(g, s, body, t);
  eye(g, {c.x - 1, c.y - 1}, 3.f, 4.f, {}, Eyes::Happy, false);
  eye(g, {c.x + 7, c.y - 1}, 3.f, 4.f, {}, Eyes::Happy, true);
  g.fill(ellipse({c.x + 3, c.y + 5}, 1.8f, 2.2f), alpha(pal::ink, 0.8f));
  g.fill(ring({c.x + 2, c.y - 18}, 7.f, 2.6f) & rect(c.x - 8, c.y - 22, 20, 3.5f), rgb(0xFFD84A));
  g.fill(grow(ellipse({c.x + 2, c.y - 18}, 7.f, 2.4f), 1.3f) - ellipse({c.x + 2, c.y - 18}, 5.2f, 1.f),
         rgb(0xFFC928));
  cv.blit(g, 0, 0, a);
}

void makePlayer(Out& out) {
  const int W = 56, H = 64;
  // Calls extra twice, with 0 before the hero and 1 after, so a frame can add details behind or in
  // front of it. An extra that ignores the pass number would be painted twice.
  auto frame = [&](const std::string& name, const HeroPose& p, auto&& extra) {
    Canvas cv(W, H);
    extra(cv, 0);
    drawHero(cv, p);
    extra(cv, 1);
    out.save("player/" + name + ".png", cv);
  };
  auto none = [](Canvas&, int) {};

  for (int i = 0; i < 4; i++) {
    HeroPose p;
    // The sine gives 0, 1, 0, -1, so the hero breathes through heights of 1, 1.035, 1 and 0.965
    // while the width changes the opposite way.
    float s = std::sin(i * kPi / 2);
    p.sy = 1 + 0.035f * s;
    p.sx = 1 - 0.025f * s;
    p.handF.y += 1.2f * s;
    p.handB.y += 1.2f * s;
    if (i == 3) p.eyes = Eyes::Blink;
    frame("idle_" + std::to_string(i), p, none);
  }

  for (int i = 0; i < 6; i++) {
    HeroPose p;
    float t = i * 2 * kPi / 6;
    p.tilt = 0.1f;
    // The body rises by up to 1.9 px between steps. Feet are relative to the body, so the same
    // amount is added back to them to keep the planted foot on the ground. At i = 1 the body is at
    // 35.1 and the back foot at 21.9, which is still 57 on the canvas.
    p.body.y = 37 - 2.2f * std::fabs(std::sin(t));
    p.footF = {2 + 9 * std::cos(t), 20 - std::max(0.f, 3.f * std::sin(t)) + 2.2f * std::fabs(std::sin(t))};
    p.footB = {-1 - 9 * std::cos(t), 20 - std::max(0.f, -3.f * std::sin(t)) + 2.2f * std::fabs(std::sin(t))};
    // Each hand swings against the foot on its own side.
    p.handF = {18 - 3 * std::cos(t), 9 - 3 * std::sin(t)};
    p.handB = {-18 + 3 * std::cos(t), 8 + 3 * std::sin(t)};
    p.mouth = Mouth::Grin;
    p.look = {2.f, 0};
    frame("run_" + std::to_string(i), p, none);
  }

  {
    HeroPose p = leapPose();
    p.body.y = 36;
    frame("jump_0", p, none);
    HeroPose q;
    q.body.y = 36;
    q.footF = {9, 20};
    q.footB = {-8, 19};
    q.handF = {19, -3};
    q.handB = {-19, -4};
    q.mouth = Mouth::Oh;
    q.eyes = Eyes::Wide;
    q.look = {1.f, 1.5f};
    frame("jump_1", q, none);
  }

  for (int i = 0; i < 4; i++) {
    HeroPose p;
    float t = i * kPi / 2;
    p.body.y = 39 + 1.5f * std::sin(t);
    // The hands paddle in turn: at i = 1 the front one is at -5 and the back one at -15, and at i
    // = 3 they have swapped.
    p.handF = {16, -10 + 5 * std::sin(t)};
    p.handB = {-16, -10 - 5 * std::sin(t)};
    p.footF = {8, 17 + 2 * std::cos(t)};
    p.footB = {-7, 17 - 2 * std::cos(t)};
    p.eyes = Eyes::Worried;
    p.mouth = i % 2 ? Mouth::Open : Mouth::Oh;
    p.look = {0.5f, -1.5f};
    p.tilt = 0.06f * std::sin(t);
    frame("water_" + std::to_string(i), p, [&](Canvas& cv, int pass) {
      if (pass != 1) return;
      // Flying droplets sell the struggle without a water layer.
      Color drop = rgb(0x5CC3FF);
      Toon dt;
      dt.outline = 1.8f;
      for (int k = 0; k < 3; k++) {
        // The three drops fan out 0.9 radians apart around straight up, and the fan turns a little
        // each frame. Their distances rotate through 20, 25 and 30 px, so each drop jumps in or
        // out between frames.
        float ang = -kPi / 2 + (k - 1) * 0.9f + t * 0.3f;
        float rr = 20 + 5 * ((i + k) % 3);
        V2 c{28 + std::cos(ang) * rr, 30 + std::sin(ang) * rr * 0.7f};
        Shape d = circle(c, 2.4f) | poly({{c.x - 2.2f, c.y - 0.6f}, {c.x + 2.2f, c.y - 0.6f}, {c.x, c.y - 5.5f}});
        toon(cv, d, drop, dt);
      }
    });
  }

  auto bang = [](Canvas& cv, float s) {
    // hit_0 passes zero, so the mark first appears in hit_1 at 0.7 and reaches full size in hit_2.
    if (s <= 0) return;
    Toon t;
    t.outline = 2.4f;
    V2 c{8, 13};
    Shape mark = bar({c.x, c.y - 9 * s}, {c.x, c.y + 2 * s}, 2.6f * s, 1.8f * s) | circle({c.x, c.y + 8 * s}, 2.7f * s);
    toon(cv, mark, pal::danger, t);
  };
  for (int i = 0; i < 4; i++) {
    HeroPose p;
    p.eyes = Eyes::Wide;
    p.mouth = Mouth::Oh;
    p.look = {0, 0};
    float bs = 0;
    // The reaction is a crouch, a stretched hop with the cap flying up, then a settling back:
    // capLift goes 0, 5, 2.5, 0.
    if (i == 0) {
      p.sy = 0.9f;
      p.sx = 1.08f;
      p.handF = {18, 8};
      p.handB = {-18, 8};
    } else if (i == 1) {
      p.body.y = 33;
      p.sy = 1.08f;
      p.sx = 0.95f;
      p.capLift = 5;
      p.handF = {18, -9};
      p.handB = {-18, -9};
      p.footF = {6, 19};
      p.footB = {-5, 18};
      bs = 0.7f;
    } else {
      p.body.y = i == 2 ? 35 : 37;
      p.capLift = i == 2 ? 2.5f : 0;
      p.handF = {18, i == 2 ? -6.f : -2.f};
      p.handB = {-18, i == 2 ? -6.f : -2.f};
      p.mouth = i == 3 ? Mouth::Wavy : Mouth::Oh;
      p.brows = i == 3;
      bs = 1.f;
    }
    frame("hit_" + std::to_string(i), p, [&](Canvas& cv, int pass) {
      if (pass == 1) bang(cv, bs);
      if (pass == 1 && i == 3) {
        Shape d = circle({48, 21}, 2.6f) | poly({{45.6f, 20.2f}, {50.4f, 20.2f}, {48, 14.5f}});
        Toon dt;
        dt.outline = 1.6f;
        toon(cv, d, rgb(0x8FD8FF), dt);
      }
    });
  }

  // Death: shock, a full spin, a pancake, then a little ghost floats away.
  for (int i = 0; i < 8; i++) {
    // Built without the frame helper, because here the hero must be faded as a whole before the
    // ghost is added.
    Canvas cv(W, H);
    HeroPose p;
    p.eyes = Eyes::Cross;
    p.mouth = Mouth::Wavy;
    p.look = {0, 0};
    float heroA = 1.f;
    if (i == 0) {
      p.eyes = Eyes::Wide;
      p.mouth = Mouth::Open;
      p.body.y = 34;
      p.capLift = 6;
      p.handF = {18, -10};
      p.handB = {-18, -10};
    } else if (i <= 3) {
      p.body.y = 34;
      // Frames 1 to 3 turn by 90, 180 and 270 degrees; frame 4 is upright again, which completes
      // the spin.
      p.tilt = i * kPi / 2;
      p.handF = {18, -4};
      p.handB = {-18, -4};
    } else {
      // Hands and feet are given before scaling, so a hand at x = 15 ends up 19.2 px from the
      // centre.
      p.sx = 1.28f;
      p.sy = 0.36f;
      p.body.y = 37;
      p.footF = {11, 19};
      p.footB = {-11, 19};
      p.handF = {15, 14};
      p.handB = {-15, 14};
      if (i == 5) heroA = 0.8f;
      if (i == 6) heroA = 0.45f;
      if (i == 7) heroA = 0.f;
    }
    if (heroA > 0) {
      Canvas h(W, H);
      drawHero(h, p);
      cv.blit(h, 0, 0, heroA);
    }
    // This test also keeps i - 5 within the three-entry tables. The ghost climbs from y = 42 to 20
    // and thins out, while the body under it fades to nothing by frame 7.
    if (i >= 5) {
      float gy[3] = {42, 30, 20};
      float ga[3] = {0.85f, 0.7f, 0.42f};
      drawGhost(cv, {26, gy[i - 5]}, ga[i - 5]);
    }
    out.save("player/death_" + std::to_string(i) + ".png", cv);
  }
}

}  // namespace art
