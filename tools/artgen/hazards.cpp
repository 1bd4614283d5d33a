// Enemies and traps: red accents and angry eyes mark everything that hurts.
#include <cmath>
#include <string>

#include "art.hpp"

namespace art {

// Angry eyes looking right: white ovals cut by a slanted lid, red brows.
void angryEyes(Canvas& cv, V2 c, float s, float gap, bool cross) {
  // side is -1 for the left eye and 1 for the right, and mirrors the slopes of lid and brow. Each
  // centre sits gap / 2 from c: c.x = 2 with gap 13 gives -4.5 and 8.5.
  for (int k = 0; k < 2; k++) {
    float side = k ? 1.f : -1.f;
    V2 e{c.x + side * gap * 0.5f, c.y};
    if (cross) {
      float d = s * 0.7f;
      cv.fill(seg(e + V2{-d, -d}, e + V2{d, d}, s * 0.24f) | seg(e + V2{-d, d}, e + V2{d, -d}, s * 0.24f), pal::ink);
      continue;
    }
    // Lids slope down towards the nose: inner edge lower.
    Shape lid = poly({{e.x - s * 2, e.y - s * 2}, {e.x + s * 2, e.y - s * 2},
                      {e.x + s * 2, e.y - s * 0.3f - side * s * 0.55f},
                      {e.x - s * 2, e.y - s * 0.3f + side * s * 0.55f}});
    // What the lid leaves is the open eye. For the left eye the cut runs from 0.85 s above the
    // centre at the lid's outer end to 0.25 s below it at the inner end.
    Shape white = ellipse(e, s * 0.85f, s) - lid;
    cv.fill(grow(white, std::max(1.3f, s * 0.2f)), pal::ink);
    cv.fill(white, pal::white);
    cv.fill(circle(e + V2{s * 0.3f, s * 0.25f}, s * 0.42f) & white, pal::ink);
    // The brow falls 1.1 s towards the nose over a width of 2 s, twice as steep as the lid. With s
    // = 5 its outer end is 5.5 above the eye centre and its inner end level with it.
    V2 b0{e.x - s * 1.0f, e.y - s * 0.55f + side * s * 0.55f};
    V2 b1{e.x + s * 1.0f, e.y - s * 0.55f - side * s * 0.55f};
    cv.fill(grow(bar(b0, b1, s * 0.22f, s * 0.15f), std::max(1.2f, s * 0.17f)), pal::ink);
    cv.fill(bar(b0, b1, s * 0.22f, s * 0.15f), pal::danger);
  }
}

void teeth(Canvas& cv, V2 c, float w, float h) {
  Shape m = rect(c.x - w / 2, c.y - h / 2, w, h, h * 0.35f);
  cv.fill(grow(m, 1.6f), pal::ink);
  cv.fill(m, pal::white);
  for (int i = 1; i < 4; i++) cv.fill(rect(c.x - w / 2 + i * w / 4 - 0.6f, c.y - h / 2, 1.2f, h), pal::ink);
  cv.fill(rect(c.x - w / 2, c.y - 0.5f, w, 1.1f), pal::ink);
}

namespace {

// Draws the box around its own origin and lets the transforms place it. ang turns the face along
// with the box; sy below 1 flattens it.
void rollBox(Canvas& cv, float ang, float sy, bool cross) {
  cv.save();
  cv.translate(32, 32);
  cv.rotate(ang);
  // Moving to y = 24, scaling and moving back keeps the bottom edge still while the top comes
  // down. At sy = 0.42 the top edge goes from -24 to 3.84, and the width is multiplied by 1 + 0.58
  // * 0.6 = 1.348.
  cv.translate(0, 24);
  cv.scale(1.f + (1 - sy) * 0.6f, sy);
  cv.translate(0, -24);
  Shape b = rectC({0, 0}, 24, 24, 11);
  toon(cv, b, pal::wood, Toon{3, 0.3f, 0.16f, -1, -1, pal::ink});
  Shape inner = rectC({0, 0}, 16, 16, 4);
  cv.fill(grow(inner, 1.4f), pal::woodDark);
  cv.fill(inner, darker(pal::wood, 0.14f));
  for (float y : {-5.3f, 5.3f}) cv.fill(rectC({0, y}, 16, 0.7f), alpha(pal::woodDark, 0.6f));
  angryEyes(cv, {2, -3}, 5.f, 13.f, cross);
  if (!cross) teeth(cv, {3, 9}, 14, 6);
  else cv.fill(seg({-5, 10}, {10, 10}, 1.4f), pal::ink);
  cv.restore();
}

// Same scheme as rollBox, with a shift and a choice of face. Only face == 2 is tested, for the
// stomped look; other values give the open-eyed one.
void ramBox(Canvas& cv, float ang, V2 off, float sy, int face) {
  Color w = rgb(0xB8733E), iron = rgb(0x6C7386);
  cv.save();
  cv.translate(32 + off.x, 34 + off.y);
  cv.rotate(ang);
  // Horns need headroom inside the 64 px frame, even when tumbling.
  cv.scale(0.84f);
  // The squash holds y = 22, the bottom of the body. That edge lands at 34 + 22 * 0.84 = 52.48
  // before off.y is added, so flattening does not lift the ram off its base.
  cv.translate(0, 22);
  cv.scale(1.f + (1 - sy) * 0.7f, sy);
  cv.translate(0, -22);
  Toon t{3, 0.3f, 0.18f, -1, -1, pal::ink};
  // Horns behind the body, curling forward.
  Color horn = rgb(0xF3E3C0);
  Toon ht{2.5f, 0.4f, 0.15f, 3, 2, pal::ink};
  toon(cv, poly({{-20, -14}, {-11, -18}, {-22, -30}}), darker(horn, 0.15f), ht);
  toon(cv, poly({{8, -18}, {18, -13}, {24, -30}}), horn, ht);
  Shape b = rectC({0, 0}, 22, 22, 8);
  toon(cv, b, w, t);
  for (float y : {-9.f, 9.f}) cv.fill(rectC({0, y}, 22, 1.5f) & b, iron);
  for (V2 c : {V2{-15, -15}, V2{15, -15}, V2{-15, 15}, V2{15, 15}}) {
    toon(cv, rectC(c, 5.5f, 5.5f, 2), iron, Toon{1.8f, 0.5f, 0.2f, 2, 1, pal::ink});
    cv.fill(circle(c, 1.3f), lighter(iron, 0.5f));
  }
  if (face == 2) {
    angryEyes(cv, {3, -3}, 5.f, 13.f, true);
    cv.fill(seg({-4, 9}, {10, 9}, 1.4f), pal::ink);
  } else {
    // The eye centres come out at 3 - 6.5 = -3.5 and 3 + 6.5 = 9.5, the x values of the red pupil
    // loop below. Its offset also repeats the pupil offset for s = 5.2, so moving or resizing the
    // eyes means changing that loop too.
    angryEyes(cv, {3, -3}, 5.2f, 13.f, false);
    // Glowing red pupils: this one means business.
    for (float x : {-3.5f, 9.5f}) cv.fill(circle({x + 1.6f, -1.7f}, 1.3f), pal::danger);
    cv.fill(ellipse({5, 9}, 6.5f, 3.6f), pal::ink);
    cv.fill(ellipse({5, 10.2f}, 4.2f, 1.6f), rgb(0xFF6F7D));
  }
  cv.restore();
}

void puff(Canvas& cv, V2 c, float r, Color col, Color line) {
  toon(cv, circle(c, r), col, Toon{2, 0.3f, 0.12f, -1, -1, line});
}

}  // namespace

void makeHazards(Out& out) {
  auto save = [&](const std::string& n, const Canvas& cv) { out.save("hazards/" + n + ".png", cv); };

  for (int i = 0; i < 4; i++) {
    Canvas cv(64, 64);
    rollBox(cv, i * kPi / 8, 1.f, false);
    save("rollbox_" + std::to_string(i), cv);
  }
  {
    Canvas cv(64, 64);
    cv.translate(0, 5);
    rollBox(cv, 0, 0.42f, true);
    save("rollbox_stomped", cv);
  }

  // t is the walk phase in radians. The parts are painted back to front: far foot, body, near
  // foot, horns, head, face.
  auto redhead = [](Canvas& cv, float t, bool flat) {
    cv.save();
    if (flat) {
      // Scales about (32, 62) so the feet stay down: the head centre drops from y = 30 to 62 - 32
      // * 0.42 = 48.56.
      cv.translate(32, 62);
      cv.scale(1.3f, 0.42f);
      cv.translate(-32, -62);
    }
    // fabs makes the body rise twice per cycle, once for each step. The four frames give 0, -1.5,
    // about 0 and -1.5; negative is up.
    float bob = flat ? 0 : -1.5f * std::fabs(std::sin(t));
    Color body = rgb(0x5B4A8A);
    Toon lt{2.5f, 0.3f, 0.15f, 2, 1.5f, pal::ink};
    // The feet swing in opposite phase, and max keeps a foot on y = 58 during the half cycle in
    // which it would sink. At t = pi / 2 both are at x = 32, with f1 lifted to 55 and f2 on 58.
    V2 f1{32 + 8 * std::cos(t), 58 - std::max(0.f, 3 * std::sin(t))};
    V2 f2{32 - 8 * std::cos(t), 58 - std::max(0.f, -3 * std::sin(t))};
    toon(cv, ellipse(f2, 6, 4), darker(pal::ink, 0.f), lt);
    toon(cv, ellipse({32, 49 + bob}, 13, 9), body, lt);
    toon(cv, ellipse(f1, 6.5f, 4.2f), rgb(0x3A2F55), lt);
    // Horned red head, the warning colour of every enemy.
    Color horn = rgb(0xFFE9B5);
    V2 h{32, 30 + bob};
    toon(cv, poly({{h.x - 15, h.y - 10}, {h.x - 7, h.y - 16}, {h.x - 17, h.y - 24}}), horn, lt);
    toon(cv, poly({{h.x + 7, h.y - 16}, {h.x + 15, h.y - 10}, {h.x + 17, h.y - 24}}), horn, lt);
    Shape head = ellipse(h, 20, 18);
    toon(cv, head, pal::danger, Toon{3, 0.45f, 0.2f, 5, 4, pal::ink});
    angryEyes(cv, {h.x + 3, h.y - 1}, 5.2f, 13.5f, flat);
    if (flat) {
      cv.fill(seg({h.x - 3, h.y + 10}, {h.x + 11, h.y + 10}, 1.4f), pal::ink);
    } else {
      // The rectangle cuts the ellipse off above h.y + 8, leaving a flat upper lip. The fangs hang
      // from that same line, so the two must move together.
      Shape m = ellipse({h.x + 4, h.y + 9}, 7, 4) & rect(h.x - 5, h.y + 8, 20, 8);
      cv.fill(grow(m, 1.5f), pal::ink);
      cv.fill(m, rgb(0x7A1E2A));
      cv.fill(poly({{h.x - 1, h.y + 8}, {h.x + 3, h.y + 8}, {h.x + 1, h.y + 12}}), pal::white);
      cv.fill(poly({{h.x + 6, h.y + 8}, {h.x + 10, h.y + 8}, {h.x + 8, h.y + 12}}), pal::white);
    }
    cv.restore();
  };
  for (int i = 0; i < 4; i++) {
    Canvas cv(64, 64);
    redhead(cv, i * kPi / 2, false);
    save("redhead_" + std::to_string(i), cv);
  }
  {
    Canvas cv(64, 64);
    redhead(cv, 0, true);
    save("redhead_stomped", cv);
  }

  for (int i = 0; i < 2; i++) {
    Canvas cv(64, 64);
    Color shell = rgb(0x3B3B58);
    Toon t{3, 0.5f, 0.2f, -1, -1, pal::ink};
    // Fuse first so the body overlaps its base.
    std::vector<Shape> fuse;
    // prev carries the end of one fuse piece to the start of the next. After the loop it holds the
    // tip, near (50, 8), and the spark is placed there.
    V2 prev{40, 20};
    for (int k = 1; k <= 6; k++) {
      float u = k / 6.f;
      V2 p{40 + 10 * u, 20 - 12 * u + 4 * std::sin(u * kPi)};
      fuse.push_back(seg(prev, p, 1.8f));
      prev = p;
    }
    Shape f = unionAll(fuse);
    cv.fill(grow(f, 1.6f), pal::ink);
    cv.fill(f, rgb(0xD9B98C));
    toon(cv, rotated(rect(33, 17, 12, 9, 2), 0.6f, {39, 21}), rgb(0x7B7F96), Toon{2.5f, 0.4f, 0.2f, 2, 1, pal::ink});
    Shape body = circle({29, 39}, 20);
    toon(cv, body, i ? mix(shell, pal::danger, 0.45f) : shell, t);
    cv.fill(ellipse({21, 31}, 5, 3.5f), alpha(pal::white, 0.55f), 2);
    // Spark: alternating star shapes read as a crackle.
    V2 sp = prev;
    float so = i ? 9.f : 7.f;
    cv.fill(star(sp, so + 2.5f, so * 0.45f + 1.5f, i ? 8 : 6, i * 0.3f), pal::ink);
    cv.fill(star(sp, so, so * 0.45f, i ? 8 : 6, i * 0.3f), pal::orange);
    cv.fill(star(sp, so * 0.55f, so * 0.25f, 4, 0.4f), rgb(0xFFF3A0));
    save("bomb_" + std::to_string(i), cv);
  }

  for (int i = 0; i < 6; i++) {
    Canvas cv(96, 96);
    V2 c{48, 48};
    Color ol = rgb(0x8C2A1C);
    // Frame 0 is a flash, 1 to 3 a growing fireball with r = 26, 32 and 38, and 4 and 5 a ring of
    // fading smoke.
    if (i == 0) {
      cv.fill(star(c, 30, 14, 8, 0.2f), rgb(0xFFF6C0));
      cv.fill(circle(c, 14), pal::white);
    } else if (i <= 3) {
      float r = 20 + i * 6.f;
      Rng rng(40 + i);
      // Lumpy fireball: a ring of puffs around a hot core.
      for (int layer = 0; layer < 3; layer++) {
        Color cols[3] = {pal::danger, pal::orange, rgb(0xFFE46B)};
        float lr = r * (1 - layer * 0.3f);
        std::vector<Shape> puffs;
        for (int k = 0; k < 9; k++) {
          float ang = k * 2 * kPi / 9 + layer * 0.35f + i * 0.2f;
          float d = lr * 0.62f;
          puffs.push_back(circle(c + V2{std::cos(ang) * d, std::sin(ang) * d}, lr * 0.45f * rng.range(0.85f, 1.1f)));
        }
        // The puffs alone could leave a hole: the smallest come no nearer to the centre than 0.62
        // - 0.45 * 0.85 = 0.24 of lr. This disc closes it.
        puffs.push_back(circle(c, lr * 0.7f));
        Shape s = unionAll(puffs);
        if (layer == 0) cv.fill(grow(s, 3), i == 3 ? rgb(0x5A3A3A) : ol);
        Color col = cols[layer];
        if (i == 3) col = mix(col, rgb(0x9A8C8C), 0.35f);
        cv.fill(s, col);
      }
      if (i == 1) cv.fill(circle(c, 10), pal::white, 3);
    } else {
      // t is 0.5, then 1, so opacity falls to 0.725 and 0.45 while the ring widens from 30 to 36
      // and the puffs shrink from 9.5 to 8.
      float t = (i - 3) / 2.f;
      cv.opacity(1 - t * 0.55f);
      Color smoke = rgb(0xB9B3C2);
      for (int k = 0; k < 7; k++) {
        float ang = k * 2 * kPi / 7 + 0.4f;
        float d = 24 + 12 * t;
        puff(cv, c + V2{std::cos(ang) * d, std::sin(ang) * d - 10 * t}, 11 - 3 * t, smoke, rgb(0x6E6A7E));
      }
    }
    save("explosion_" + std::to_string(i), cv);
  }

  for (int i = 0; i < 4; i++) {
    Canvas cv(64, 64);
    ramBox(cv, i * kPi / 8, {0, 0}, 1.f, 0);
    save("rambox_roll_" + std::to_string(i), cv);
  }
  for (int i = 0; i < 2; i++) {
    Canvas cv(64, 64);
    // Dust and speed lines trail behind the charge.
    for (int k = 0; k < 3; k++) {
      float y = 20 + k * 12 + i * 2.f;
      cv.fill(bar({2 + i * 3.f, y}, {12 + i * 3.f + k * 2, y}, 1.3f, 1.3f), alpha(pal::white, 0.9f));
    }
    puff(cv, {9 + i * 2.f, 56}, 5 + i, rgb(0xF1E6D6), rgb(0x8C7B6E));
    puff(cv, {16 - i * 2.f, 59}, 3.5f, rgb(0xF1E6D6), rgb(0x8C7B6E));
    ramBox(cv, 0.14f + i * 0.05f, {4, -1.f - i}, 1.f - i * 0.04f, 0);
    save("rambox_charge_" + std::to_string(i), cv);
  }
  {
    Canvas cv(64, 64);
    ramBox(cv, 0, {0, 10}, 0.45f, 2);
    save("rambox_stomped", cv);
  }
  {
    Canvas cv(64, 64);
    Toon t{2.5f, 0.3f, 0.16f, -1, -1, pal::ink};
    // The wreck is drawn straight on the canvas, not through ramBox, so these two colours repeat
    // the ones there and must be changed together.
    Color w = rgb(0xB8733E), iron = rgb(0x6C7386);
    toon(cv, rotated(rect(4, 48, 30, 9, 2), -0.15f, {19, 52}), w, t);
    toon(cv, rotated(rect(30, 50, 28, 9, 2), 0.2f, {44, 54}), darker(w, 0.1f), t);
    toon(cv, rotated(rect(18, 36, 26, 8, 2), 0.5f, {31, 40}), w, t);
    toon(cv, rotated(rectC({48, 38}, 5.5f, 5.5f, 2), 0.4f, {48, 38}), iron, t);
    toon(cv, poly({{10, 34}, {18, 30}, {13, 22}}), rgb(0xF3E3C0), t);
    for (V2 b : {V2{30, 30}, V2{54, 26}, V2{6, 42}}) toon(cv, circle(b, 2.2f), iron, Toon{1.6f, 0.5f, 0, -1, -1, pal::ink});
    save("rambox_wreck", cv);
  }

  for (int i = 0; i < 2; i++) {
    Canvas cv(64, 64);
    int n = 12;
    // A 12-point star repeats every 30 degrees. Turning the second frame by 15 puts its points in
    // the gaps of the first, so two frames are enough to suggest spin.
    Shape blade = star({32, 32}, 29, 22, n, i * kPi / n);
    toon(cv, blade, rgb(0xCFD6E2), Toon{2.5f, 0.5f, 0.2f, -1, -1, pal::ink});
    cv.fill(ring({32, 32}, 14, 2), alpha(rgb(0x8E98AB), 0.9f));
    toon(cv, circle({32, 32}, 6.5f), pal::danger, Toon{2.2f, 0.5f, 0.2f, -1, -1, pal::ink});
    cv.fill(circle({32, 32}, 2), pal::ink);
    save("saw_" + std::to_string(i), cv);
  }
  {
    Canvas cv(64, 64);
    Toon t{2.5f, 0.5f, 0.2f, -1, -1, pal::ink};
    toon(cv, star({32, 32}, 30, 15, 8, 0), rgb(0xC9D2E0), t);
    // The disc's radius 17 is larger than the star's inner radius 15, so it hides the notches and
    // leaves separate spikes.
    toon(cv, circle({32, 32}, 17), rgb(0x4A4D66), t);
    angryEyes(cv, {33, 31}, 4.f, 11.f, false);
    save("spikeball", cv);
  }
}

}  // namespace art
