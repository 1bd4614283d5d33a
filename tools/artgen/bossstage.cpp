// The boss stages' own pictures: the stomped minion, the ground shadow of
// what falls from above, and the arena backgrounds of both chapters (a castle
// yard at dusk, the same walls by night).
#include <cmath>
#include <string>

#include "art.hpp"

namespace art {

namespace {

void stompedMinion(Canvas& cv) {
  Toon lt{2.2f, 0.35f, 0.15f, 2, 1.5f, pal::ink};
  toon(cv, poly({{10, 36}, {17, 33}, {6, 30}}), rgb(0xFFE9B5), lt);
  toon(cv, poly({{31, 33}, {38, 36}, {42, 30}}), rgb(0xFFE9B5), lt);
  toon(cv, ellipse({24, 40}, 19, 7), pal::danger, Toon{2.6f, 0.45f, 0.2f, 3, 2, pal::ink});
  angryEyes(cv, {24, 39}, 2.6f, 9, true);
}

// A soft dark ellipse, densest at its middle and fading to nothing at its rim,
// so it sits on any ground and any size; the game scales and fades it.
void dropShadow(Canvas& cv) {
  const V2 c{32, 12};
  cv.fill(ellipse(c, 31, 11), [c](V2 p) {
    float dx = (p.x - c.x) / 31.f, dy = (p.y - c.y) / 11.f;
    float t = clamp01(1.f - (dx * dx + dy * dy));
    return alpha(rgb(0x140C1C), 0.85f * std::sqrt(t));
  }, 2.f);
}

Color skyAt(float t, bool night) {
  if (night) return t < 0.6f ? mix(rgb(0x1B1A4A), rgb(0x3B3479), t / 0.6f) : mix(rgb(0x3B3479), rgb(0x6A4E8E), (t - 0.6f) / 0.4f);
  return t < 0.55f ? mix(rgb(0x5E7FD6), rgb(0xF3A07A), t / 0.55f) : mix(rgb(0xF3A07A), rgb(0xFFE0A6), (t - 0.55f) / 0.45f);
}

void arenaSky(Canvas& cv, bool night) {
  cv.fill(rect(0, 0, 1280, 720), [&](V2 p) { return skyAt(p.y / 720.f, night); });
  if (night) {
    Rng rng(41);
    for (int i = 0; i < 70; i++) {
      V2 c{rng.range(0, 1280), rng.range(0, 420)};
      cv.fill(circle(c, rng.range(1.2f, 2.6f)), alpha(pal::white, rng.range(0.5f, 0.95f)));
    }
    cv.fill(circle({1010, 140}, 74), alpha(rgb(0xFFF4C8), 0.18f));
    cv.fill(circle({1010, 140}, 54), rgb(0xFFF1C0));
    cv.fill(circle({990, 126}, 12) | circle({1030, 158}, 8), rgb(0xEBDDA8));
  } else {
    cv.fill(circle({300, 470}, 120), alpha(rgb(0xFFF3C4), 0.35f));
    cv.fill(circle({300, 470}, 78), rgb(0xFFE9A0));
  }
}

// Castle walls with towers and battlements, repeating every 1280 px.
void arenaWalls(Canvas& cv, bool night) {
  std::vector<Shape> parts;
  for (int k = -1; k <= 1; k++) {
    float o = k * 1280.f;
    parts.push_back(rect(o, 200, 1280, 200));
    for (int m = 0; m < 32; m++) parts.push_back(rect(o + m * 40.f, 184, 24, 20));
    for (float tx : {160.f, 620.f, 1040.f}) {
      parts.push_back(rect(o + tx - 50, 90, 100, 300));
      for (int m = 0; m < 4; m++) parts.push_back(rect(o + tx - 50 + m * 28.f, 74, 18, 20));
      parts.push_back(poly({{o + tx - 60, 92}, {o + tx + 60, 92}, {o + tx, 8}}));
    }
  }
  Shape walls = unionAll(parts);
  Color c = night ? rgb(0x34305E) : rgb(0x9C7FA6);
  cv.fill(grow(walls, 3), darker(c, 0.25f));
  cv.fill(walls, c);
  shadeOnly(cv, walls, c, Toon{0, 0.25f, 0, 20, 0, pal::ink});
  // Windows: dark by day, lit by night.
  Color win = night ? rgb(0xFFD36B) : darker(c, 0.35f);
  for (int k = -1; k <= 1; k++)
    for (float tx : {160.f, 620.f, 1040.f})
      for (float wy : {130.f, 200.f}) cv.fill(rect(k * 1280.f + tx - 9, wy, 18, 30, 9), win);
  // Stone courses on the curtain wall.
  for (int row = 0; row < 4; row++)
    for (int m = 0; m < 33; m++) {
      float x = m * 40.f + (row % 2) * 20.f, y = 226 + row * 36.f;
      cv.fill(rect(x, y, 34, 3), alpha(darker(c, 0.2f), 0.6f));
    }
}

}  // namespace

void makeBossStages(Out& out) {
  {
    Canvas cv(48, 48);
    stompedMinion(cv);
    out.save("boss/minion_stomped.png", cv);
  }
  {
    Canvas cv(64, 24);
    dropShadow(cv);
    out.save("fx/shadow.png", cv);
  }
  for (int chapter = 1; chapter <= 2; chapter++) {
    const bool night = chapter == 2;
    Canvas sky(1280, 720);
    arenaSky(sky, night);
    out.save("scenery/arena_sky_" + std::to_string(chapter) + ".png", sky);
    Canvas walls(1280, 360);
    arenaWalls(walls, night);
    out.save("scenery/arena_walls_" + std::to_string(chapter) + ".png", walls, {{"tile_x", true}});
  }
}

}  // namespace art
