// The second chapter's setting: a red-rock canyon at sunset. Same toon style
// as the first chapter (ink outlines, top gloss, darker rim), warmer palette,
// so a player sees at once that the journey has moved on.
#include <cmath>
#include <string>

#include "art.hpp"

namespace art {

namespace {

const Color rock = rgb(0xC8643C);
const Color rockDark = rgb(0x9A4529);
const Color rockLight = rgb(0xE48A5A);
const Color sand = rgb(0xF2C46D);
const Color sandLight = rgb(0xFFE39A);
const Color sandDark = rgb(0xC48A3A);

void rockStrata(Canvas& cv, uint32_t seed, float yMin) {
  // Layered bands read as sandstone; the spots stay off the edges so tiles join.
  for (int i = 0; i < 3; i++) {
    float y = yMin + 10 + i * 16.f;
    if (y > 60) break;
    cv.fill(rect(0, y, 64, 2.2f), alpha(rockDark, 0.55f));
  }
  Rng rng(seed);
  Toon t;
  t.outline = 0;
  t.highlight = 0.3f;
  t.hlDepth = 1.5f;
  t.shade = 0;
  for (int i = 0; i < 3; i++) {
    float x = rng.range(10, 54), y = rng.range(yMin + 6, 54);
    float rx = rng.range(2.5f, 4.5f);
    toon(cv, ellipse({x, y}, rx, rx * 0.6f), rockDark, t);
  }
  for (int i = 0; i < 4; i++)
    cv.fill(circle({rng.range(8, 56), rng.range(yMin + 4, 56)}, rng.range(1.f, 1.6f)), rockLight);
}

void sandCrust(Canvas& cv, float x0, float x1) {
  std::vector<Shape> drifts;
  for (int i = -1; i < 5; i++) drifts.push_back(ellipse({8.f + i * 16.f, 14.f}, 9.f, 5.f));
  Shape g = (rect(x0 - 20, 2, x1 - x0 + 40, 12) | unionAll(drifts)) & rect(x0, -10, x1 - x0, 40);
  cv.fill(grow(g, 2.5f) & rect(x0, -10, x1 - x0, 40), sandDark);
  cv.fill(g, sand);
  cv.fill(rect(x0, 3, x1 - x0, 4), sandLight);
  for (int i = 0; i < 4; i++) cv.fill(circle({4.f + i * 16.f, 10.f}, 1.2f), alpha(sandDark, 0.8f));
}

void drawTop(Canvas& cv, int edge) {
  cv.save();
  cv.clip(0, 0, 64, 64);
  cv.fill(rect(0, 0, 64, 64), rock);
  rockStrata(cv, 41 + edge * 5, 16);
  sandCrust(cv, -10, 74);
  cv.fill(rect(-10, 0, 84, 3), pal::ink);
  groundEndCap(cv, edge);
  cv.restore();
}

// Flat-topped mesas against the sunset, repeated every 1280 px.
void drawMesas(Canvas& cv) {
  Rng rng(17);
  std::vector<Shape> parts;
  for (int i = 0; i < 6; i++) {
    float x = i * 1280.f / 6 + rng.range(-30, 30), w = rng.range(120, 220), top = rng.range(120, 220);
    for (int k = -1; k <= 1; k++) {
      float xx = x + k * 1280.f;
      parts.push_back(poly({{xx - w / 2 - 40, 360}, {xx - w / 2, top + 18}, {xx - w / 2 + 10, top},
                            {xx + w / 2 - 10, top}, {xx + w / 2, top + 18}, {xx + w / 2 + 40, 360}}));
    }
  }
  parts.push_back(rect(-1280, 300, 3840, 100));
  Shape s = unionAll(parts);
  Color c = rgb(0xB86A7A);
  cv.fill(grow(s, 3), rgb(0x93506A));
  cv.fill(s, c);
  shadeOnly(cv, s, c, Toon{0, 0.3f, 0, 14, 0, pal::ink});
  for (int i = 0; i < 3; i++) cv.fill(s & rect(0, 240.f + i * 26, 1280, 3), alpha(rgb(0x93506A), 0.6f));
}

// Near dunes with dry scrub.
void drawDunes(Canvas& cv) {
  Rng rng(23);
  std::vector<Shape> parts;
  for (int i = 0; i < 5; i++) {
    float x = i * 1280.f / 5 + rng.range(-40, 40), r = rng.range(260, 380);
    float y = 250 + r - rng.range(70, 130);
    for (int k = -1; k <= 1; k++) parts.push_back(ellipse({x + k * 1280.f, y}, r * 1.4f, r));
  }
  parts.push_back(rect(-1280, 300, 3840, 100));
  Shape s = unionAll(parts);
  Color c = rgb(0xE0995A);
  cv.fill(grow(s, 4), rgb(0xB0653A));
  cv.fill(s, c);
  shadeOnly(cv, s, c, Toon{0, 0.35f, 0, 20, 0, pal::ink});
  for (int i = 0; i < 22; i++) {
    float x = rng.range(0, 1280), y = rng.range(180, 350);
    if (s.d({x, y}) > -14) continue;
    for (int k = -1; k <= 1; k++) {
      float xx = x + k * 1280.f;
      for (int b = -1; b <= 1; b++) cv.fill(seg({xx, y}, {xx + b * 6.f, y - 9}, 1.3f), rgb(0x9C6B3A));
    }
  }
}

void drawCactus(Canvas& cv) {
  Color g = rgb(0x4FA86A);
  Shape trunk = rect(52, 30, 24, 160, 12);
  Shape armL = rect(22, 70, 16, 56, 8) | rect(22, 112, 40, 14, 7);
  Shape armR = rect(92, 50, 16, 60, 8) | rect(66, 96, 42, 14, 7);
  Shape s = trunk | armL | armR;
  toon(cv, s, g, Toon{3, 0.35f, 0.18f});
  for (float x : {60.f, 68.f}) cv.fill(rect(x, 40, 2, 140), alpha(darker(g, 0.25f), 0.7f));
  cv.fill(circle({64, 30}, 7), rgb(0xFF6FB5));
  cv.fill(circle({64, 30}, 3), rgb(0xFFD21F));
}

void drawBoulder(Canvas& cv) {
  Shape s = ellipse({64, 40}, 56, 26) | ellipse({44, 30}, 30, 22) | ellipse({86, 34}, 26, 18);
  s = s & rect(0, 0, 128, 62);
  toon(cv, s, rgb(0xB0573A), Toon{3, 0.4f, 0.2f});
  cv.fill(seg({40, 24}, {52, 38}, 1.2f) | seg({80, 26}, {74, 40}, 1.2f), alpha(rockDark, 0.8f));
}

// The warning sign that pops up while the character stands before a trap.
void drawWarnSign(Canvas& cv) {
  cv.fill(rect(29, 56, 6, 40), pal::ink);
  cv.fill(rect(30.5f, 56, 3, 40), pal::woodDark);
  Shape tri = poly({{32, 4}, {60, 54}, {4, 54}});
  toon(cv, grow(tri, 2), pal::yellow, Toon{3, 0.35f, 0.15f});
  cv.fill(rect(29.5f, 20, 5, 20, 2), pal::ink);
  cv.fill(circle({32, 46}, 3), pal::ink);
}

// A glowing rune stone: the floating platforms of this chapter, which exist
// only while the character stands on the switch plate that wakes them.
void drawRunePlank(Canvas& cv) {
  Shape s = rect(2, 6, 60, 44, 8);
  toon(cv, s, rgb(0x6FD3E8), Toon{3, 0.45f, 0.2f});
  cv.fill(ring({32, 28}, 10, 2.5f) | seg({32, 14}, {32, 42}, 1.5f), alpha(pal::white, 0.85f));
}

// The canyon's cliff face, where the first chapter has a brick wall.
void drawCliff(Canvas& cv) {
  cv.fill(rect(0, 0, 64, 64), rockDark);
  blockCourses(cv, rock, rockLight, 0.4f, 0.3f, 7, 61);
  cv.fill(rect(0, 30, 64, 2.5f), alpha(rockDark, 0.8f));
}

void drawPlate(Canvas& cv) {
  // A pressure plate: a low slab with a glowing centre.
  cv.fill(rect(2, 40, 60, 18, 4), pal::ink);
  cv.fill(rect(5, 42, 54, 13, 3), rgb(0x8C8FA8));
  cv.fill(rect(18, 44, 28, 6, 3), rgb(0x6FD3E8));
}

}  // namespace

void makeChapter2(Out& out) {
  auto save = [&](const std::string& n, const Canvas& cv, nlohmann::ordered_json extra = {}) {
    out.save("canyon/" + n + ".png", cv, extra);
  };
  // An image drawn by one function.
  auto one = [&](const std::string& n, int w, int h, void (*draw)(Canvas&), nlohmann::ordered_json extra = {}) {
    Canvas cv(w, h);
    draw(cv);
    save(n, cv, extra);
  };
  for (auto [name, edge] : {std::pair{"ground_top", 0}, {"ground_left", -1}, {"ground_right", 1}}) {
    Canvas cv(64, 64);
    drawTop(cv, edge);
    save(name, cv);
  }
  {
    Canvas cv(64, 64);
    cv.fill(rect(0, 0, 64, 64), rock);
    rockStrata(cv, 93, 0);
    save("ground_fill", cv);
  }
  {
    Canvas cv(1280, 720);
    Color top = rgb(0x4B3F8F), mid = rgb(0xE87A6A), bot = rgb(0xFFD48A);
    skyGradient(cv, top, mid, bot, 0.55f);
    cv.fill(circle({960, 430}, 90), radial({960, 430}, 40, rgb(0xFFF3C0), 90, rgb(0xFFC870)));
    save("sky", cv);
  }
  one("mesas_far", 1280, 360, drawMesas, {{"tile_x", true}});
  one("dunes_near", 1280, 360, drawDunes, {{"tile_x", true}});
  one("cactus", 128, 192, drawCactus);
  one("boulder", 128, 64, drawBoulder);
  one("warnsign", 64, 96, drawWarnSign);
  one("rune", 64, 64, drawRunePlank);
  one("cliff", 64, 64, drawCliff);
  one("plate", 64, 64, drawPlate);
}

}  // namespace art
