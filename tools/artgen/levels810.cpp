// Looks of the last three first-chapter levels: the castle in the morning,
// the cave and the ember sky of the last run, plus their props. Same toon style as the green levels, with
// the outlines of background layers tinted so the play field stays on top.
#include <cmath>
#include <string>

#include "art.hpp"

namespace art {

namespace {

// A castle skyline strip: walls with battlements between round-topped towers,
// repeated every 1280 px so the strip tiles sideways.
void drawCastleStrip(Canvas& cv) {
  const Color body = rgb(0xB3A6CC), edge = rgb(0x8A7DA8), lit = rgb(0x5E5180);
  std::vector<Shape> parts;
  auto both = [&](const Shape& s) {
    for (int k = -1; k <= 1; k++) parts.push_back(move(s, {k * 1280.f, 0}));
  };
  both(rect(-20, 250, 1320, 300));  // the long curtain wall
  for (int i = 0; i < 40; i++) both(rect(i * 32.f + 4, 236, 18, 20));
  const float towers[] = {90, 330, 560, 820, 1080};
  const float heights[] = {120, 70, 150, 90, 110};
  for (int i = 0; i < 5; i++) {
    float x = towers[i], top = 250 - heights[i];
    both(rect(x - 38, top, 76, 400));
    for (int m = 0; m < 4; m++) both(rect(x - 42 + m * 24.f, top - 16, 14, 20));
    if (i % 2 == 0) both(poly({{x - 46, top - 16}, {x + 46, top - 16}, {x, top - 86}}));
  }
  Shape castle = unionAll(parts);
  cv.fill(grow(castle, 3), edge);
  cv.fill(castle, body);
  shadeOnly(cv, castle, body, Toon{0, 0.25f, 0.15f, 18, 30, pal::ink});
  // Windows, and a gate in the wall.
  for (int i = 0; i < 5; i++) {
    float x = towers[i], top = 250 - heights[i];
    for (int k = -1; k <= 1; k++) {
      Shape w = rect(x + k * 1280.f - 9, top + 30, 18, 28, 9);
      cv.fill(grow(w, 2), edge);
      cv.fill(w, lit);
    }
  }
  for (int k = -1; k <= 1; k++) {
    Shape gate = rect(680 + k * 1280.f, 290, 70, 90, 35);
    cv.fill(grow(gate, 3), edge);
    cv.fill(gate, rgb(0x6E6190));
  }
}

// The shared hills, recoloured for another time of day.
void tintedHills(Canvas& cv, bool near, Color tint, float k) {
  drawHills(cv, near, 0);
  cv.tint(tint, k);
}

// Cave ground: grey-violet rock under a band of blue-green moss.
void rockSpots(Canvas& cv, uint32_t seed, float yMin, Color rock) {
  Rng rng(seed);
  Toon t;
  t.outline = 0;
  t.highlight = 0.25f;
  t.hlDepth = 1.5f;
  t.shade = 0;
  for (int i = 0; i < 4; i++) {
    float x = rng.range(10, 54), y = rng.range(yMin + 6, 54);
    float rx = rng.range(3.f, 6.f), ry = rx * rng.range(0.5f, 0.75f);
    toon(cv, ellipse({x, y}, rx, ry), darker(rock, 0.18f), t);
  }
  for (int i = 0; i < 3; i++)
    cv.fill(circle({rng.range(8, 56), rng.range(yMin + 4, 56)}, rng.range(1.f, 1.8f)), lighter(rock, 0.2f));
}

const Color kRock = rgb(0x77708A);
const Color kMoss = rgb(0x4FB3A3);

void drawCaveFill(Canvas& cv) {
  cv.fill(rect(0, 0, 64, 64), kRock);
  rockSpots(cv, 91, 0, kRock);
}

void drawCaveTop(Canvas& cv, int edge) {
  cv.save();
  cv.clip(0, 0, 64, 64);
  cv.fill(rect(0, 0, 64, 64), kRock);
  rockSpots(cv, 53 + edge * 5, 16, kRock);
  std::vector<Shape> drips;
  for (int i = -1; i < 5; i++) drips.push_back(ellipse({8.f + i * 16.f, 13.f}, 6.f, 4.5f));
  Shape moss = rect(-20, 2, 104, 10) | unionAll(drips);
  cv.fill(grow(moss, 2.5f), darker(kMoss, 0.3f));
  cv.fill(moss, kMoss);
  cv.fill(rect(-10, 3, 84, 3), lighter(kMoss, 0.35f));
  cv.fill(rect(-10, 0, 84, 3), pal::ink);
  groundEndCap(cv, edge);
  cv.restore();
}

// Stalagmites rising from the bottom of a strip, with a few glowing crystals.
void drawCaveRocks(Canvas& cv) {
  Rng rng(17);
  std::vector<Shape> parts;
  parts.push_back(rect(-1280, 320, 3840, 60));
  for (int i = 0; i < 16; i++) {
    float x = i * 80.f + rng.range(-20, 20), w = rng.range(26, 48), h = rng.range(90, 230);
    for (int k = -1; k <= 1; k++) {
      float xx = x + k * 1280.f;
      parts.push_back(grow(poly({{xx - w, 340}, {xx + w, 340}, {xx + w * 0.1f, 340 - h}}), 4));
    }
  }
  Shape rocks = unionAll(parts);
  const Color body = rgb(0x4A4262);
  cv.fill(grow(rocks, 3), rgb(0x39324F));
  cv.fill(rocks, body);
  shadeOnly(cv, rocks, body, Toon{0, 0.2f, 0, 20, 0, pal::ink});
  Rng cr(5);
  for (int i = 0; i < 9; i++) {
    float x = cr.range(0, 1280), y = cr.range(300, 345);
    for (int k = -1; k <= 1; k++) {
      V2 c{x + k * 1280.f, y};
      cv.fill(circle(c, 22), alpha(rgb(0x7FF0FF), 0.18f), 12);
      Shape gem = poly({{c.x - 7, c.y}, {c.x, c.y - 18}, {c.x + 7, c.y}, {c.x, c.y + 6}});
      cv.fill(grow(gem, 2), rgb(0x2E6F86));
      cv.fill(gem, rgb(0x8BE9FF));
      cv.fill(poly({{c.x - 4, c.y - 1}, {c.x, c.y - 14}, {c.x, c.y - 1}}), alpha(pal::white, 0.6f));
    }
  }
}

// A stone icicle hanging from the cave ceiling (drawn behind the play field).
void drawStalactite(Canvas& cv) {
  Shape s = poly({{6, 0}, {58, 0}, {36, 100}, {30, 122}, {26, 100}});
  Color c = rgb(0x6A6380);
  cv.fill(grow(s, 3), rgb(0x4A4460));
  cv.fill(s, c);
  cv.fill(poly({{14, 0}, {24, 0}, {29, 96}}), alpha(lighter(c, 0.3f), 0.7f));
}

// A clump of cave mushrooms with bright caps, the size of a bush.
void drawMushrooms(Canvas& cv) {
  struct M {
    float x, h, r;
    Color cap;
  };
  const M ms[] = {{34, 30, 20, rgb(0x9B6BDB)}, {92, 22, 16, rgb(0x5FC8E0)}, {64, 40, 24, rgb(0xC47BE6)}};
  for (const M& m : ms) {
    float base = 62, top = base - m.h;
    toon(cv, rect(m.x - 5, top, 10, m.h - 1, 4), rgb(0xEDE3D0), 3);
    Shape cap = ellipse({m.x, top}, m.r, m.r * 0.62f) - rect(m.x - 40, top + 2, 80, 40);
    toon(cv, cap, m.cap, 3);
    for (float dx : {-0.45f, 0.1f, 0.5f})
      cv.fill(circle({m.x + dx * m.r, top - m.r * 0.3f + std::fabs(dx) * 3}, m.r * 0.13f), alpha(pal::white, 0.85f));
  }
}

// A lever on a stone base, thrown to the right once it has been touched.
void drawLever(Canvas& cv) {
  Shape base = rect(12, 44, 40, 16, 4);
  toon(cv, base, pal::stone, 3);
  Shape stick = bar({32, 48}, {20, 16}, 3.5f, 3);
  toon(cv, stick, pal::woodDark, 3);
  toon(cv, circle({19, 14}, 7), pal::danger, 3);
}

}  // namespace

void makeLevels810(Out& out) {
  {
    Canvas cv(1280, 720);
    skyGradient(cv, rgb(0x63B8F5), rgb(0xB8E2FA), rgb(0xFFF0C8), 0.6f);
    cv.fill(circle({240, 150}, 140), alpha(rgb(0xFFF6D0), 0.45f), 60);
    Shape sun = circle({240, 150}, 60);
    cv.fill(grow(sun, 3), rgb(0xFFC857));
    cv.fill(sun, rgb(0xFFE9A0));
    out.save("scenery/castle_sky.png", cv);
  }
  {
    // Taller than the hills strips, so the towers stand above the near hills.
    Canvas cv(1280, 520);
    drawCastleStrip(cv);
    out.save("scenery/castle_far.png", cv, {{"tile_x", true}});
  }
  {
    Canvas cv(1280, 720);
    skyGradient(cv, rgb(0x1E1A2A), rgb(0x2E2840), rgb(0x3E3554), 0.5f);
    Rng rng(41);
    for (int i = 0; i < 40; i++) {
      V2 c{rng.range(0, 1280), rng.range(40, 700)};
      float r = rng.range(20, 70);
      cv.fill(ellipse(c, r, r * 0.6f), alpha(rgb(0x4A4262), 0.35f), 8);
    }
    out.save("scenery/cave_back.png", cv);
  }
  {
    Canvas cv(1280, 360);
    drawCaveRocks(cv);
    out.save("scenery/cave_rocks.png", cv, {{"tile_x", true}});
  }
  {
    Canvas cv(1280, 720);
    skyGradient(cv, rgb(0x2A0F2E), rgb(0x8C2B3A), rgb(0xF2823E), 0.62f);
    // Embers drifting up from the land beyond.
    Rng rng(7);
    for (int i = 0; i < 90; i++) {
      V2 c{rng.range(0, 1280), rng.range(120, 700)};
      float r = rng.range(1.f, 2.6f);
      cv.fill(circle(c, r * 3), alpha(rgb(0xFFB060), 0.15f), 3);
      cv.fill(circle(c, r), alpha(rgb(0xFFD080), rng.range(0.5f, 0.9f)));
    }
    // A low red sun.
    Shape sun = circle({880, 470}, 90);
    cv.fill(circle({880, 470}, 190), alpha(rgb(0xFF7A3A), 0.25f), 70);
    cv.fill(grow(sun, 3), rgb(0xC8402E));
    cv.fill(sun, rgb(0xFF6A3D));
    cv.fill(rect(770, 480, 220, 6, 3), alpha(rgb(0x8C2B3A), 0.7f));
    cv.fill(rect(800, 505, 160, 5, 2.5f), alpha(rgb(0x8C2B3A), 0.6f));
    out.save("scenery/ember_sky.png", cv);
  }
  {
    Canvas cv(1280, 360);
    tintedHills(cv, false, rgb(0x5A1A2E), 0.6f);
    out.save("scenery/ember_hills_far.png", cv, {{"tile_x", true}});
  }
  {
    Canvas cv(1280, 360);
    tintedHills(cv, true, rgb(0x4A1424), 0.5f);
    out.save("scenery/ember_hills_near.png", cv, {{"tile_x", true}});
  }
  auto tile = [&](const std::string& name, auto&& draw) {
    Canvas cv(64, 64);
    draw(cv);
    out.save("tiles/" + name + ".png", cv);
  };
  tile("cave_top", [](Canvas& cv) { drawCaveTop(cv, 0); });
  tile("cave_left", [](Canvas& cv) { drawCaveTop(cv, -1); });
  tile("cave_right", [](Canvas& cv) { drawCaveTop(cv, 1); });
  tile("cave_fill", [](Canvas& cv) { drawCaveFill(cv); });
  // The green ground under the red sky.
  const Color ember = rgb(0x6A2030);
  tile("ember_top", [&](Canvas& cv) { drawGroundTop(cv, 0); cv.tint(ember, 0.28f); });
  tile("ember_left", [&](Canvas& cv) { drawGroundTop(cv, -1); cv.tint(ember, 0.28f); });
  tile("ember_right", [&](Canvas& cv) { drawGroundTop(cv, 1); cv.tint(ember, 0.28f); });
  tile("ember_fill", [&](Canvas& cv) { drawGroundFill(cv); cv.tint(ember, 0.28f); });
  tile("lever", [](Canvas& cv) { drawLever(cv); });
  {
    Canvas cv(128, 64);
    drawMushrooms(cv);
    out.save("scenery/mushrooms.png", cv);
  }
  {
    Canvas cv(64, 128);
    drawStalactite(cv);
    out.save("scenery/stalactite.png", cv);
  }
}

}  // namespace art
