// The looks of levels 6 and 7: a dusk sky and hills over a cobbled road,
// and a night sky and hills over brick ground. Same tile layout and toon
// style as the meadow set, so trap tiles can reuse these drawings.
#include <cmath>
#include <string>

#include "art.hpp"

namespace art {

namespace {

struct GroundSet {
  Color top, topLight, topDark, fill, spot, spotLight;
};

const GroundSet kCobbles{rgb(0x9C98A6), rgb(0xC4C0CC), rgb(0x6E6A7A), rgb(0x8C6A55), rgb(0x6F5242), rgb(0xB08C74)};
const GroundSet kBricks{rgb(0x5C6C9A), rgb(0x8596C4), rgb(0x3C4870), rgb(0x7A5A6E), rgb(0x5C4254), rgb(0x9C7A8E)};

// A band of stones along the top instead of grass: cobbles (round) or
// bricks (square), each outlined, lit on top.
void stoneBand(Canvas& cv, const GroundSet& g, bool bricks) {
  cv.fill(rect(-10, 0, 84, 18), g.topDark);
  for (int i = -1; i < 5; i++) {
    float x = i * 16.f + (bricks ? 0.f : 8.f);
    Shape s = bricks ? rect(x + 1.5f, 3, 13, 12, 2) : ellipse({x, 10}, 7.2f, 6.2f);
    cv.fill(s, g.top);
    cv.fill(s & above(7), g.topLight);
  }
  cv.fill(rect(-10, 0, 84, 3), pal::ink);
}

void groundTop(Canvas& cv, const GroundSet& g, bool bricks, int edge) {
  cv.save();
  cv.clip(0, 0, 64, 64);
  cv.fill(rect(0, 0, 64, 64), g.fill);
  earthSpots(cv, 31 + edge * 7, 18, g.spot, g.spotLight);
  stoneBand(cv, g, bricks);
  groundEndCap(cv, edge);
  cv.restore();
}

void groundFill(Canvas& cv, const GroundSet& g) {
  cv.fill(rect(0, 0, 64, 64), g.fill);
  earthSpots(cv, 77, 0, g.spot, g.spotLight);
}

void hills(Canvas& cv, uint32_t seed, int count, float baseY, float rMin, float rMax, float h, Color c,
           Color rim, bool windows) {
  Shape s = hillShape(seed, count, 1280, baseY, rMin, rMax, h);
  cv.fill(grow(s, 3), rim);
  cv.fill(s, c);
  shadeOnly(cv, s, c, Toon{0, 0.25f, 0, 22, 0, pal::ink});
  if (!windows) return;
  // Lit windows of far-off houses along the slopes.
  Rng rng(seed + 5);
  for (int i = 0; i < 24; i++) {
    float x = rng.range(0, 1280), y = rng.range(160, 340);
    if (s.d({x, y}) > -14) continue;
    for (int k = -1; k <= 1; k++)
      cv.fill(rect(x + k * 1280.f - 3, y - 3, 6, 6, 1), alpha(rgb(0xFFD98A), 0.85f));
  }
}

void sky(Canvas& cv, Color top, Color mid, Color bot, uint32_t starSeed, int stars) {
  skyGradient(cv, top, mid, bot, 0.55f);
  Rng rng(starSeed);
  for (int i = 0; i < stars; i++) {
    V2 c{rng.range(0, 1280), rng.range(10, 330)};
    float r = rng.range(1.f, 2.4f);
    cv.fill(circle(c, r), alpha(pal::white, rng.range(0.5f, 0.95f)));
  }
}

}  // namespace

void makeRoads(Out& out) {
  auto save = [&](const std::string& n, const Canvas& cv, nlohmann::ordered_json extra = {}) {
    out.save(n + ".png", cv, extra);
  };
  {
    Canvas cv(1280, 720);
    sky(cv, rgb(0x5A4A8C), rgb(0xE98A6A), rgb(0xFFD59A), 41, 18);
    // A low sun going down behind the hills.
    cv.fill(circle({880, 470}, 120), alpha(rgb(0xFFE6A8), 0.35f));
    cv.fill(circle({880, 470}, 84), rgb(0xFFC46B));
    cv.fill(circle({880, 470}, 84) & above(440), rgb(0xFFD88C));
    save("scenery/dusk_sky", cv);
  }
  {
    Canvas cv(1280, 360);
    hills(cv, 13, 9, 210, 100, 190, 150, rgb(0xB07A9A), rgb(0x8E6080), false);
    save("scenery/dusk_hills_far", cv, {{"tile_x", true}});
  }
  {
    Canvas cv(1280, 360);
    hills(cv, 31, 6, 240, 150, 250, 170, rgb(0x6E5A84), rgb(0x4C3E60), true);
    save("scenery/dusk_hills_near", cv, {{"tile_x", true}});
  }
  {
    Canvas cv(1280, 720);
    sky(cv, rgb(0x0E1638), rgb(0x24306A), rgb(0x4A4E8E), 77, 140);
    // The moon, with a pale halo and two craters.
    cv.fill(circle({300, 170}, 110), alpha(rgb(0xCFD8FF), 0.18f));
    cv.fill(circle({300, 170}, 62), rgb(0xF4F1DA));
    cv.fill(circle({282, 150}, 12), rgb(0xDCD8BE));
    cv.fill(circle({322, 190}, 8), rgb(0xDCD8BE));
    save("scenery/night_sky", cv);
  }
  {
    Canvas cv(1280, 360);
    hills(cv, 17, 10, 210, 100, 190, 150, rgb(0x34447A), rgb(0x26325E), false);
    save("scenery/night_hills_far", cv, {{"tile_x", true}});
  }
  {
    Canvas cv(1280, 360);
    hills(cv, 37, 6, 240, 150, 250, 170, rgb(0x1E2A52), rgb(0x121A38), true);
    save("scenery/night_hills_near", cv, {{"tile_x", true}});
  }
  struct Set {
    const char* prefix;
    const GroundSet& g;
    bool bricks;
  };
  for (const Set& s : {Set{"road", kCobbles, false}, Set{"brick", kBricks, true}}) {
    std::string p = std::string("tiles/") + s.prefix;
    Canvas top(64, 64), left(64, 64), right(64, 64), fill(64, 64);
    groundTop(top, s.g, s.bricks, 0);
    groundTop(left, s.g, s.bricks, -1);
    groundTop(right, s.g, s.bricks, 1);
    groundFill(fill, s.g);
    save(p + "_top", top);
    save(p + "_left", left);
    save(p + "_right", right);
    save(p + "_fill", fill);
  }
}

}  // namespace art
