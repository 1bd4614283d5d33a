// Background layers and props. Background outlines are tinted, not ink,
// so the playfield stays the strongest layer.
#include <cmath>
#include <string>

#include "art.hpp"

namespace art {

// Sum of circles repeated every `period` px so the strip tiles horizontally.
Shape hillShape(uint32_t seed, int count, float period, float baseY, float rMin, float rMax, float h) {
  // The seed alone decides the random layout, so equal arguments give the same hills on every run.
  Rng rng(seed);
  std::vector<Shape> pieces;
  for (int i = 0; i < count; i++) {
    // Each circle moves at most a fifth of its slot, so hills stay in order without bunching up.
    // With 10 hills in 1280 px, a slot is 128 px and the shift is up to 25.6 px.
    float x = (i + rng.range(-0.2f, 0.2f)) * period / count;
    float r = rng.range(rMin, rMax);
    // Adding r makes the crest independent of the radius: the top of the circle lies between h / 2
    // and h above baseY. For baseY 210 and h 150, crests fall between y = 60 and 135.
    float y = baseY + r - rng.range(h * 0.5f, h);
    // The copies one period to each side carry a hill cut by one edge over to the other, which
    // makes the seam match. One copy per side is enough while radii stay well below the period.
    for (int k = -1; k <= 1; k++) pieces.push_back(circle({x + k * period, y}, r));
  }
  // Solid ground below baseY closes the gaps between circles.
  pieces.push_back(rect(-period, baseY, period * 3, 1000));
  return unionAll(pieces);
}

// Walks down in 2 px steps to the first point inside the shape, where the distance is negative, so
// the result can be up to 2 px low. Returns 360, the height of a hill strip, if the column is
// empty.
float topAt(const Shape& s, float x) {
  for (float y = 0; y < 360; y += 2)
    if (s.d({x, y}) < 0) return y;
  return 360;
}

// Blends top to mid and then mid to bot by height. A midAt of 0.55 on a 720 px canvas puts the
// pure mid colour at y = 396. midAt must stay below 1, as the lower half divides by 1 - midAt.
void skyGradient(Canvas& cv, Color top, Color mid, Color bot, float midAt) {
  const float h = static_cast<float>(cv.height());
  cv.fill(rect(0, 0, static_cast<float>(cv.width()), h), [=](V2 p) {
    float t = p.y / h;
    return t < midAt ? mix(top, mid, t / midAt) : mix(mid, bot, (t - midAt) / (1 - midAt));
  });
}

// Both layers repeat every 1280 px, so everything added to a slope must also be drawn at x - 1280
// and x + 1280 to keep the seam invisible.
void drawHills(Canvas& cv, bool near, float yOff) {
  cv.save();
  cv.translate(0, yOff);
  if (!near) {
    Shape s = hillShape(11, 10, 1280, 210, 100, 190, 150);
    Color c = rgb(0xA8DDBE);
    cv.fill(grow(s, 3), rgb(0x86C3A6));
    cv.fill(s, c);
    shadeOnly(cv, s, c, Toon{0, 0.35f, 0, 26, 0, pal::ink});
    // Little round trees dotted along the far ridge.
    Rng rng(3);
    for (int i = 0; i < 9; i++) {
      // Slots are about 142 px wide and the shift is at most 60, so neighbouring trunks stay at
      // least 82 px apart, across the seam too.
      float x = i * 1280.f / 9 + rng.range(0, 60);
      float top = topAt(s, x);
      if (top > 300) continue;
      for (int k = -1; k <= 1; k++) {
        // The 4 px offset sinks the tree: its trunk runs from 4 px above the ridge to 10 px below
        // it, so no gap opens on a steep slope.
        V2 c2{x + k * 1280.f, top + 4};
        cv.fill(rect(c2.x - 2.5f, c2.y - 8, 5, 14), rgb(0x7FA98F));
        cv.fill(grow(circle({c2.x, c2.y - 14}, 11), 2.5f), rgb(0x7FBF98));
        cv.fill(circle({c2.x, c2.y - 14}, 11), rgb(0x93CFA9));
      }
    }
  } else {
    Shape s = hillShape(29, 6, 1280, 240, 150, 250, 170);
    Color c = rgb(0x86D277);
    cv.fill(grow(s, 4), rgb(0x4F9E47));
    cv.fill(s, c);
    shadeOnly(cv, s, c, Toon{0, 0.35f, 0, 22, 0, pal::ink});
    // Tufts of darker grass give the slope some texture.
    Rng tr(21);
    for (int i = 0; i < 30; i++) {
      // Two separate declarators fix the order of the random draws. As arguments of one function
      // call, their order would be up to the compiler and the picture could differ between builds.
      float x = tr.range(0, 1280), y = tr.range(120, 350);
      // Keeps tufts at least 16 px inside the hill so none pokes over the ridge. Both numbers are
      // drawn before the test, so a rejected tuft does not shift the later ones.
      if (s.d({x, y}) > -16) continue;
      for (int k = -1; k <= 1; k++) {
        float xx = x + k * 1280.f;
        cv.fill(ring({xx, y}, 7, 2.4f) & above(y), alpha(darker(c, 0.2f), 0.7f));
      }
    }
    // Flowers have their own generator, so changing the number of tufts leaves them where they
    // are.
    Rng rng(8);
    for (int i = 0; i < 26; i++) {
      float x = rng.range(0, 1280), y = rng.range(200, 350);
      if (s.d({x, y}) > -24) continue;
      Color fl = i % 3 == 0 ? pal::white : (i % 3 == 1 ? rgb(0xFFE45C) : rgb(0xFFB0D0));
      for (int k = -1; k <= 1; k++) cv.fill(circle({x + k * 1280.f, y}, 3.8f), fl);
    }
  }
  cv.restore();
}

// s sets the overall size, and v sets both the random seed and the number of puffs, which is 3 +
// v.
void drawCloud(Canvas& cv, V2 c, float s, int v) {
  Rng rng(100 + v);
  std::vector<Shape> pieces;
  int n = 3 + v;
  for (int i = 0; i < n; i++) {
    // Runs from 0 at the left puff to 1 at the right; the special case avoids dividing by zero for
    // a single puff.
    float u = n == 1 ? 0.5f : i / float(n - 1);
    float x = c.x + (u - 0.5f) * 1.5f * s;
    // Puffs grow from 0.32 s at the ends to 0.54 s in the middle, each varied by up to 10 percent.
    float r = s * (0.32f + 0.22f * std::sin(u * kPi)) * rng.range(0.9f, 1.1f);
    pieces.push_back(circle({x, c.y + s * 0.18f - r * 0.6f}, r));
  }
  // A rounded bar joins the puffs along the bottom.
  pieces.push_back(rect(c.x - 0.95f * s, c.y - s * 0.05f, 1.9f * s, s * 0.4f, s * 0.2f));
  Shape sh = unionAll(pieces);
  Color w = rgb(0xFFFFFF);
  cv.fill(grow(sh, 3), rgb(0xA9CBEA));
  cv.fill(sh, w);
  // Subtracting a copy moved up leaves just a strip along the underside as shade, about 9 px deep
  // for the 256 px cloud.
  cv.fill(sh - move(sh, {0, -s * 0.12f}), rgb(0xDCEBFA));
}

void makeScenery(Out& out) {
  auto save = [&](const std::string& n, const Canvas& cv, nlohmann::ordered_json extra = {}) {
    out.save("scenery/" + n + ".png", cv, extra);
  };

  {
    Canvas cv(1280, 720);
    Color top = rgb(0x4FB0FF), mid = rgb(0x9AD6FF), bot = rgb(0xE4F7FF);
    cv.fill(rect(0, 0, 1280, 720), [&](V2 p) {
      float t = p.y / 720.f;
      return t < 0.6f ? mix(top, mid, t / 0.6f) : mix(mid, bot, (t - 0.6f) / 0.4f);
    });
    save("sky", cv);
  }
  {
    Canvas cv(1280, 360);
    drawHills(cv, false, 0);
    save("hills_far", cv, {{"tile_x", true}});
  }
  {
    Canvas cv(1280, 360);
    drawHills(cv, true, 0);
    save("hills_near", cv, {{"tile_x", true}});
  }
  int cw[3] = {256, 192, 320}, chh[3] = {128, 96, 144};
  for (int i = 0; i < 3; i++) {
    Canvas cv(cw[i], chh[i]);
    // Scaling with the width keeps the cloud inside its canvas: the end puffs reach at most about
    // 1.1 s from the centre, or 85 px of the 128 available at 256 px wide.
    float s = cw[i] * 0.3f;
    drawCloud(cv, {cw[i] / 2.f, chh[i] * 0.62f}, s, i);
    save("cloud_" + std::to_string(i), cv);
  }

  for (int i = 0; i < 4; i++) {
    Canvas cv(48, 48);
    Color body = rgb(0x6C7BE0);
    Toon t{2.4f, 0.4f, 0.15f, -1, -1, pal::ink};
    float wing[4] = {-0.9f, 0.f, 0.9f, 0.f};
    // Frames 1 and 3 have the same wing angle; the bob tells the upstroke from the downstroke and
    // moves the whole bird by 2 px between them.
    float bob = (i == 1 ? -1.f : (i == 3 ? 1.f : 0.f));
    // The wing turns about its root rather than its middle, and trails the front wing by 0.4
    // radians so both can be seen.
    Shape wingBack = rotated(ellipse({22, 17 + bob}, 5, 11), wing[i] - 0.4f, {22, 24 + bob});
    toon(cv, wingBack, darker(body, 0.2f), t);
    toon(cv, poly({{8, 22 + bob}, {2, 17 + bob}, {3, 27 + bob}}), darker(body, 0.1f), t);
    toon(cv, ellipse({22, 26 + bob}, 14, 10), body, t);
    cv.fill(ellipse({24, 31 + bob}, 9, 4.5f), rgb(0xE9EEFF));
    toon(cv, poly({{35, 23 + bob}, {43, 26 + bob}, {35, 29 + bob}}), pal::orange, Toon{2, 0.4f, 0.1f, -1, -1, pal::ink});
    cv.fill(circle({31, 22 + bob}, 2.3f), pal::ink);
    cv.fill(circle({31.6f, 21.4f + bob}, 0.8f), pal::white);
    Shape wingFront = rotated(ellipse({20, 17 + bob}, 5.5f, 12), wing[i], {20, 25 + bob});
    toon(cv, wingFront, lighter(body, 0.15f), t);
    save("bird_" + std::to_string(i), cv);
  }

  {
    Canvas cv(128, 192);
    Toon t{3, 0.35f, 0.18f, -1, -1, pal::ink};
    Color wall = rgb(0xF4EBDD);
    Shape tower = poly({{30, 188}, {98, 188}, {84, 50}, {44, 50}});
    toon(cv, tower, wall, t);
    // Every other mark is shifted by 18 px, and the marks are clipped to the tower because its
    // walls lean inwards.
    for (int i = 0; i < 5; i++)
      cv.fill(rect(44 + (i % 2) * 18.f, 80 + i * 20.f, 14, 6, 3) & tower, alpha(rgb(0xD9CCB8), 0.9f));
    toon(cv, poly({{36, 54}, {92, 54}, {64, 14}}), rgb(0xA65B35), Toon{3, 0.4f, 0.2f, -1, 5, pal::ink});
    toon(cv, rect(54, 150, 20, 38, 10), pal::woodDark, t);
    toon(cv, circle({64, 100}, 8), rgb(0x8FD0FF), Toon{3, 0.5f, 0.1f, -1, -1, pal::ink});
    cv.fill(rect(63, 92, 2, 16) | rect(56, 99, 16, 2), pal::ink);
    toon(cv, circle({64, 44}, 7), rgb(0x7D8599), t);
    // The pivot is the centre of the hub drawn just above. The blades have theirs at their own
    // hub, so lining up the two pivots mounts them on the tower.
    save("windmill_body", cv, {{"pivot", {64, 44}}});
  }
  {
    Canvas cv(128, 128);
    Toon t{2.5f, 0.3f, 0.15f, 2, 1, pal::ink};
    Color cloth = rgb(0xFFF8EC);
    for (int k = 0; k < 4; k++) {
      float a = k * kPi / 2 + kPi / 4;
      // Each blade is drawn pointing right from the centre and turned by the canvas. Without save
      // and restore the turns would add up from blade to blade.
      cv.save();
      cv.translate(64, 64);
      cv.rotate(a);
      toon(cv, rect(6, -3, 56, 6, 2), pal::woodDark, t);
      Shape sail = rect(16, 2, 44, 16, 2);
      toon(cv, sail, cloth, t);
      for (float x : {27.f, 38.f, 49.f}) cv.fill(rect(x - 0.8f, 2, 1.6f, 16), alpha(pal::woodDark, 0.7f));
      cv.fill(rect(16, 9.2f, 44, 1.6f), alpha(pal::woodDark, 0.7f));
      cv.restore();
    }
    // Comes after the blades to cover the inner ends of the poles, which start 6 px from the
    // centre under a hub of radius 9.
    toon(cv, circle({64, 64}, 9), rgb(0x7D8599), Toon{3, 0.5f, 0.2f, -1, -1, pal::ink});
    cv.fill(circle({64, 64}, 3), pal::ink);
    save("windmill_blades", cv, {{"pivot", {64, 64}}});
  }
  {
    Canvas cv(128, 128);
    Toon t{3, 0.35f, 0.18f, -1, -1, pal::ink};
    Shape rim = ring({64, 64}, 52, 12);
    std::vector<Shape> spokes;
    for (int k = 0; k < 8; k++) {
      float a = k * kPi / 4;
      spokes.push_back(bar({64, 64}, {64 + std::cos(a) * 50, 64 + std::sin(a) * 50}, 3.5f, 1.5f));
    }
    Shape sp = unionAll(spokes);
    // Outlining the joined spokes once avoids ink lines where they cross in the middle. The rim is
    // painted later and hides their outer ends.
    cv.fill(grow(sp, 3), pal::ink);
    cv.fill(sp, pal::wood);
    toon(cv, rim, pal::woodDark, t);
    for (int k = 0; k < 8; k++) {
      // Half a step of 22.5 degrees puts the rivets between the spokes.
      float a = k * kPi / 4 + kPi / 8;
      cv.fill(circle({64 + std::cos(a) * 52, 64 + std::sin(a) * 52}, 2), rgb(0x6C7386));
    }
    toon(cv, circle({64, 64}, 12), rgb(0x7D8599), t);
    cv.fill(circle({64, 64}, 4), pal::ink);
    save("wheel", cv, {{"pivot", {64, 64}}});
  }
  {
    Canvas cv(192, 96);
    Toon t{3, 0.4f, 0.2f, -1, -1, pal::ink};
    Color paint = rgb(0x2EC4B6);
    Shape cab = grow(poly({{52, 44}, {66, 14}, {126, 14}, {148, 44}}), 4);
    Shape body = rect(8, 40, 176, 34, 15);
    // Cab and body are joined first so that no outline runs between them.
    toon(cv, cab | body, paint, t);
    Shape win1 = grow(poly({{62, 40}, {72, 20}, {94, 20}, {94, 40}}), 1.5f);
    Shape win2 = grow(poly({{102, 40}, {102, 20}, {122, 20}, {136, 40}}), 1.5f);
    for (const Shape& w : {win1, win2}) {
      cv.fill(grow(w, 2), pal::ink);
      cv.fill(w, rgb(0xBFE9FF));
      cv.fill(w & poly({{60, 44}, {80, 14}, {88, 14}, {68, 44}}), alpha(pal::white, 0.8f));
    }
    cv.fill(rect(20, 52, 150, 3, 1.5f), alpha(darker(paint, 0.3f), 0.8f));
    toon(cv, ellipse({178, 50}, 5, 6), rgb(0xFFF3A0), Toon{2, 0.5f, 0, -1, -1, pal::ink});
    toon(cv, rect(8, 46, 6, 9, 2), rgb(0xFF8A4C), Toon{2, 0.4f, 0, -1, -1, pal::ink});
    for (float x : {50.f, 146.f}) {
      // Wheel centres sit on the lower edge of the body, 40 + 34 = 74, so half of each wheel shows
      // below it.
      toon(cv, circle({x, 74}, 17), rgb(0x3A3850), t);
      toon(cv, circle({x, 74}, 8), rgb(0xC9D2E0), Toon{2, 0.5f, 0.2f, -1, -1, pal::ink});
    }
    save("car", cv);
  }
  {
    Canvas cv(128, 192);
    Toon t{3, 0.35f, 0.18f, -1, -1, pal::ink};
    toon(cv, poly({{52, 190}, {76, 190}, {72, 110}, {56, 110}}), rgb(0x9A5B34), t);
    Shape crown = circle({64, 72}, 44) | circle({32, 102}, 28) | circle({96, 102}, 28) | circle({64, 108}, 30) |
                  circle({46, 48}, 26) | circle({84, 46}, 26);
    Color leaf = rgb(0x4DB848);
    toon(cv, crown, leaf, Toon{3, 0.35f, 0.2f, 30, 12, pal::ink});
    // A ring cut at its own centre leaves only the upper arc, which reads as a clump of leaves.
    for (V2 p : {V2{44, 70}, V2{82, 84}, V2{62, 50}, V2{36, 100}, V2{96, 108}})
      cv.fill(ring(p, 6, 2.2f) & above(p.y), alpha(darker(leaf, 0.25f), 0.8f));
    save("tree", cv);
  }
  {
    Canvas cv(128, 64);
    Shape b = circle({40, 40}, 22) | circle({70, 32}, 26) | circle({98, 42}, 19) | rect(18, 40, 96, 21, 10);
    Color leaf = rgb(0x5CC24F);
    toon(cv, b, leaf, Toon{3, 0.35f, 0.2f, 12, 6, pal::ink});
    for (V2 p : {V2{48, 40}, V2{76, 34}, V2{98, 46}})
      cv.fill(ring(p, 5, 2.f) & above(p.y), alpha(darker(leaf, 0.25f), 0.8f));
    save("bush", cv);
  }
  {
    Canvas cv(128, 64);
    Toon t{3, 0.3f, 0.18f, -1, -1, pal::ink};
    Color w = rgb(0xF0C68A);
    // Rails run edge to edge so the fence tiles horizontally.
    for (float y : {24.f, 42.f}) {
      // The ink extends 3 px above and below the wood but all layers overrun both sides, so no
      // vertical outline appears at the seam.
      cv.fill(rect(-4, y - 3, 136, 12), pal::ink);
      cv.fill(rect(-4, y, 136, 6), w);
      cv.fill(rect(-4, y, 136, 1.6f), lighter(w, 0.4f));
    }
    // Posts stand 64 px apart, and the step from 96 to the next tile's 32 is also 64, so the
    // spacing stays even when repeated.
    for (float x : {32.f, 96.f}) {
      Shape post = rect(x - 8, 8, 16, 52, 3) | poly({{x - 8, 12}, {x + 8, 12}, {x, 3}});
      toon(cv, post, w, t);
    }
    save("fence", cv, {{"tile_x", true}});
  }
}

}  // namespace art
