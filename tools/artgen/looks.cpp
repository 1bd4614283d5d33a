// Level looks: a sky, two hill strips and a set of props per mood, and the
// dust puff of the character's jumps. Same toon style as the shared scenery:
// tinted outlines behind the play field, ink outlines on props.
#include <cmath>
#include <string>
#include <vector>

#include "art.hpp"

namespace art {

namespace {

// One row per mood. name is both the file suffix and the key that sky and hills compare against
// for their extras, so renaming a row without changing those tests drops its sun, clouds, rocks or
// factories without an error.
struct Look {
  const char* name;
  Color skyTop, skyMid, skyBottom;
  Color farFill, farLine, nearFill, nearLine;
  int farSeed, nearSeed;
  float farBumpMin, farBumpMax, nearBumpMin, nearBumpMax;  // hill radii: round or pointed ridges
};

// The meadow keeps the shared sky and hills; these four are new.
const Look kLooks[] = {
    {"valley", rgb(0xF7A25C), rgb(0xFFD28A), rgb(0xFFF1CF), rgb(0xE3B27A), rgb(0xC98F5A), rgb(0xB9C15A),
     rgb(0x7F8B32), 41, 43, 110, 200, 160, 260},
    {"stone", rgb(0x6F8FB8), rgb(0xA9BFD8), rgb(0xE2E8EF), rgb(0xA4ADBD), rgb(0x848DA0), rgb(0x8E9A8A),
     rgb(0x5E6A5C), 51, 53, 60, 120, 80, 150},
    {"works", rgb(0x3C3670), rgb(0x8C6BA8), rgb(0xF0B89A), rgb(0x6B5E86), rgb(0x51466B), rgb(0x5C6E7E),
     rgb(0x3E4B58), 61, 63, 120, 200, 170, 260},
    {"dusk", rgb(0x2A1B4A), rgb(0xB0405A), rgb(0xFFB070), rgb(0x5B3558), rgb(0x40243F), rgb(0x3F4A3A),
     rgb(0x262E22), 71, 73, 90, 170, 120, 220},
};

void sky(Out& out, const Look& l) {
  Canvas cv(1280, 720);
  skyGradient(cv, l.skyTop, l.skyMid, l.skyBottom, 0.55f);
  std::string n = l.name;
  // Both moods get the sun and the 60 stars; only the sun's place and the star seed differ.
  if (n == "dusk" || n == "works") {
    // A low sun and, at dusk, the first stars.
    V2 sun = n == "dusk" ? V2{900, 560} : V2{300, 520};
    // The glow fades to zero alpha at 140, the circle's own radius, so it shows no rim. The disc
    // of radius 62 then covers its inner part.
    cv.fill(circle(sun, 140), radial(sun, 60, alpha(rgb(0xFFE2A0), 0.7f), 140, alpha(rgb(0xFFE2A0), 0)));
    cv.fill(circle(sun, 62), rgb(0xFFE9B8));
    Rng rng(n == "dusk" ? 5 : 6);
    for (int i = 0; i < 60; i++) {
      V2 p{rng.range(0, 1280), rng.range(0, 300)};
      cv.fill(circle(p, rng.range(1.f, 2.4f)), alpha(pal::white, rng.range(0.4f, 0.9f)));
    }
  } else if (n == "valley") {
    V2 sun{1020, 200};
    cv.fill(circle(sun, 120), radial(sun, 50, alpha(rgb(0xFFF4C0), 0.8f), 120, alpha(rgb(0xFFF4C0), 0)));
    cv.fill(circle(sun, 52), rgb(0xFFF6D5));
  } else if (n == "stone") {
    // High thin streaks of cloud.
    Rng rng(9);
    for (int i = 0; i < 7; i++) {
      float x = rng.range(0, 1280), y = rng.range(60, 330), w = rng.range(160, 320);
      cv.fill(rectC({x, y}, w / 2, 7, 7), alpha(pal::white, 0.45f));
    }
  }
  out.save("scenery/sky_" + n + ".png", cv);
}

// Builds one silhouette, adds the mood's extras to it, and only then outlines, fills and shades
// it. What is added must repeat every 1280 px, since the strip tiles sideways.
void hills(Out& out, const Look& l, bool near) {
  Canvas cv(1280, 360);
  std::string n = l.name;
  Shape s = near ? hillShape(l.nearSeed, 6, 1280, 240, l.nearBumpMin, l.nearBumpMax, 170)
                 : hillShape(l.farSeed, n == "stone" ? 16 : 10, 1280, 210, l.farBumpMin, l.farBumpMax, 150);
  Color fill = near ? l.nearFill : l.farFill, line = near ? l.nearLine : l.farLine;
  if (!near && n == "works") {
    // Factory roofs and chimneys along the far ridge.
    Rng rng(12);
    std::vector<Shape> blocks;
    for (int i = 0; i < 7; i++) {
      float x = i * 1280.f / 7 + rng.range(0, 80), w = rng.range(70, 130), h = rng.range(40, 90);
      // s is still the bare ridge here, because the blocks are joined to it after the loop. The 20
      // sinks each base below the ridge line, so that a slope does not leave a gap under it.
      float y = topAt(s, x + w / 2) + 20;
      // Copies one strip width to either side make the edges match. The last block can start at
      // 1177 and be 130 wide, reaching 1307; the copy at -1280 then draws the missing 27 px at the
      // left.
      for (int k = -1; k <= 1; k++) {
        float xx = x + k * 1280.f;
        blocks.push_back(rect(xx, y - h, w, h + 60));
        blocks.push_back(rect(xx + w * 0.7f, y - h - 60, 16, 80));
        blocks.push_back(poly({{xx, y - h}, {xx + w * 0.25f, y - h - 18}, {xx + w * 0.5f, y - h}}));
      }
    }
    // Joined before the outline is drawn, so the line runs round ridge and buildings as one shape.
    s = s | unionAll(blocks);
  }
  if (!near && n == "stone") {
    // Standing rocks on the far ridge.
    Rng rng(14);
    std::vector<Shape> rocks;
    for (int i = 0; i < 8; i++) {
      float x = i * 160.f + rng.range(0, 60), y = topAt(s, x) + 10;
      float h = rng.range(30, 60);
      for (int k = -1; k <= 1; k++) rocks.push_back(rect(x + k * 1280.f - 10, y - h, 20, h + 10, 6));
    }
    s = s | unionAll(rocks);
  }
  cv.fill(grow(s, near ? 4.f : 3.f), line);
  cv.fill(s, fill);
  shadeOnly(cv, s, fill, Toon{0, 0.3f, 0, near ? 22.f : 26.f, 0, pal::ink});
  if (near) {
    // Texture: tufts, pebbles or weeds by mood.
    Rng rng(l.nearSeed * 3);
    for (int i = 0; i < 34; i++) {
      float x = rng.range(0, 1280), y = rng.range(150, 350);
      // d is negative inside the shape, so this keeps the marks more than 18 px inside the hill,
      // clear of the ridge line. The 34 is therefore a number of tries, not of marks.
      if (s.d({x, y}) > -18) continue;
      for (int k = -1; k <= 1; k++) {
        float xx = x + k * 1280.f;
        if (n == "stone")
          cv.fill(ellipse({xx, y}, 9, 5), alpha(darker(fill, 0.25f), 0.8f));
        else if (n == "works")
          cv.fill(rect(xx - 10, y, 20, 3, 1.5f), alpha(lighter(fill, 0.2f), 0.6f));
        else
          cv.fill(ring({xx, y}, 7, 2.4f) & above(y), alpha(darker(fill, 0.2f), 0.7f));
      }
    }
  }
  out.save("scenery/hills_" + std::string(near ? "near_" : "far_") + n + ".png", cv, {{"tile_x", true}});
}

const Toon kProp{3, 0.4f, 0.18f, -1, -1, pal::ink};

// Meadow: a clump of flowers and a spotted mushroom.
void meadowProps(Out& out) {
  {
    Canvas cv(96, 64);
    Color leaf = rgb(0x4FAE3A);
    // Each stem leans 2 px, from x = 22 to 24 for the first, and ends under the flower head placed
    // by xs and ys. Keep the lists in step.
    for (float x : {22.f, 40.f, 58.f, 74.f}) toon(cv, bar({x, 62}, {x + 2, 30}, 2.5f, 2), leaf, Toon{2, 0.3f, 0.1f, -1, -1, pal::ink});
    Color petals[4] = {rgb(0xFF6FB5), rgb(0xFFD21F), pal::white, rgb(0x9B7BFF)};
    float xs[4] = {24, 42, 60, 76}, ys[4] = {26, 18, 28, 22};
    for (int i = 0; i < 4; i++) {
      std::vector<Shape> ps;
      for (int k = 0; k < 5; k++) {
        float a = k * 2 * kPi / 5;
        ps.push_back(circle({xs[i] + std::cos(a) * 7, ys[i] + std::sin(a) * 7}, 5.5f));
      }
      // Uniting the five petals first gives the flower a single outline instead of a ring round
      // each petal.
      toon(cv, unionAll(ps), petals[i], Toon{2, 0.35f, 0.12f, -1, -1, pal::ink});
      cv.fill(circle({xs[i], ys[i]}, 4), pal::goldDark);
    }
    out.save("props/meadow_flowers.png", cv);
  }
  {
    Canvas cv(64, 64);
    toon(cv, rect(24, 32, 16, 30, 6), rgb(0xFFF3DE), kProp);
    // Cutting the ellipse at y = 34 gives the cap a flat underside, which overlaps the stem's top
    // at 32.
    Shape cap = ellipse({32, 30}, 26, 18) & above(34);
    toon(cv, cap, pal::danger, kProp);
    for (V2 d : {V2{22, 22}, V2{38, 18}, V2{46, 28}, V2{30, 29}}) cv.fill(circle(d, 4), pal::white);
    out.save("props/meadow_mushroom.png", cv);
  }
}

// Valley: a hay bale and a stack of barrels.
void valleyProps(Out& out) {
  {
    Canvas cv(96, 72);
    Color hay = rgb(0xF2C35B);
    toon(cv, rect(6, 14, 84, 56, 20), hay, kProp);
    for (float y : {28.f, 42.f, 56.f}) cv.fill(rect(16, y, 64, 3, 1.5f), alpha(rgb(0xC98F2E), 0.8f));
    cv.fill(rect(40, 14, 8, 56), alpha(pal::woodDark, 0.8f));
    out.save("props/valley_hay.png", cv);
  }
  {
    Canvas cv(96, 96);
    auto barrel = [&](V2 c) {
      toon(cv, rectC(c, 20, 24, 10), pal::wood, kProp);
      for (float dy : {-12.f, 12.f}) cv.fill(rectC({c.x, c.y + dy}, 20, 2.5f), pal::metal);
    };
    // The lower pair must come first: the top barrel reaches down to 26 + 24 = 50, over their tops
    // at 46.
    barrel({26, 70});
    barrel({70, 70});
    barrel({48, 26});
    out.save("props/valley_barrels.png", cv);
  }
}

// Stone hills: a boulder and a standing stone with a carved ring.
void stoneProps(Out& out) {
  {
    Canvas cv(96, 64);
    // smoothUnion blends the two stones into one boulder, and the cut at y = 62 gives it a flat
    // foot; the ellipses would reach 64 and 63.
    Shape b = smoothUnion(ellipse({40, 40}, 34, 24), ellipse({66, 46}, 22, 17), 10) & above(62);
    toon(cv, b, pal::stone, kProp);
    cv.fill(ellipse({30, 34}, 6, 3), alpha(darker(pal::stone, 0.3f), 0.8f));
    cv.fill(ellipse({62, 46}, 4, 2.5f), alpha(darker(pal::stone, 0.3f), 0.8f));
    out.save("props/stone_boulder.png", cv);
  }
  {
    Canvas cv(64, 128);
    Shape s = poly({{12, 126}, {52, 126}, {46, 12}, {30, 4}, {18, 14}});
    toon(cv, s, rgb(0x9AA0AE), kProp);
    cv.fill(ring({32, 52}, 10, 3), alpha(rgb(0x5D6576), 0.9f));
    cv.fill(ellipse({40, 100}, 10, 5) & s, alpha(rgb(0x6DAF4A), 0.9f));
    out.save("props/stone_menhir.png", cv);
  }
}

// Lift works: a big gear and a chimney stack with a pipe.
void worksProps(Out& out) {
  {
    Canvas cv(96, 96);
    std::vector<Shape> teeth;
    for (int k = 0; k < 10; k++) {
      float a = k * kPi / 5;
      // Each tooth is set on a circle of radius 38 and turned about its own centre by the same
      // angle, so it points outwards and overlaps the wheel of radius 36.
      teeth.push_back(rotated(rectC({48 + 38 * std::cos(a), 48 + 38 * std::sin(a)}, 7, 7, 2), a,
                              {48 + 38 * std::cos(a), 48 + 38 * std::sin(a)}));
    }
    // The hub is subtracted last so that it goes right through. The four spots below are painted
    // on, not cut.
    Shape gear = (circle({48, 48}, 36) | unionAll(teeth)) - circle({48, 48}, 10);
    toon(cv, gear, rgb(0x8C96A8), kProp);
    for (int k = 0; k < 4; k++) {
      float a = k * kPi / 2 + kPi / 4;
      cv.fill(circle({48 + 22 * std::cos(a), 48 + 22 * std::sin(a)}, 6), alpha(rgb(0x5E6678), 0.9f));
    }
    out.save("props/works_gear.png", cv);
  }
  {
    Canvas cv(96, 160);
    toon(cv, rect(34, 10, 26, 150, 3), rgb(0xB0583C), kProp);
    for (float y = 26; y < 150; y += 18) cv.fill(rect(36, y, 22, 2), alpha(rgb(0x7C3A28), 0.8f));
    toon(cv, rect(30, 6, 34, 12, 3), rgb(0x5E6678), kProp);
    toon(cv, bar({60, 110}, {92, 110}, 7, 3), pal::metal, kProp);
    toon(cv, rect(82, 110, 12, 50, 3), pal::metal, kProp);
    out.save("props/works_chimney.png", cv);
  }
}

// Last run at dusk: a bare tree and a lantern on a post.
void duskProps(Out& out) {
  {
    Canvas cv(128, 160);
    Color bark = rgb(0x4A3340);
    // Each limb starts inside the one it grows from, so the union leaves no gaps and gets one
    // outline.
    Shape t = bar({64, 158}, {62, 70}, 8, 4) | bar({62, 96}, {30, 52}, 4.5f, 3) | bar({63, 84}, {98, 40}, 4.5f, 3) |
              bar({40, 64}, {24, 30}, 3, 2) | bar({88, 52}, {110, 30}, 3, 2) | bar({62, 72}, {70, 20}, 4, 3);
    toon(cv, t, bark, kProp);
    out.save("props/dusk_tree.png", cv);
  }
  {
    Canvas cv(48, 128);
    toon(cv, rect(20, 40, 8, 88, 3), pal::woodDark, kProp);
    V2 c{24, 30};
    // The glow lies over the post but under the lamp, which is drawn next. It fades out at its own
    // radius of 22, leaving 24 - 22 = 2 px to the sides of the canvas.
    cv.fill(circle(c, 22), radial(c, 6, alpha(rgb(0xFFD27A), 0.8f), 22, alpha(rgb(0xFFD27A), 0)));
    toon(cv, rectC(c, 9, 12, 3), rgb(0xFFE08A), kProp);
    toon(cv, rectC({24, 16}, 11, 3, 2), rgb(0x3B3B48), kProp);
    out.save("props/dusk_lantern.png", cv);
  }
}

void dust(Out& out) {
  Canvas cv(64, 32);
  Shape s = circle({18, 20}, 10) | circle({32, 15}, 12) | circle({46, 20}, 10) | rect(10, 20, 44, 10, 5);
  cv.fill(grow(s, 2), alpha(rgb(0xB9A88F), 0.8f));
  cv.fill(s, rgb(0xF3EBDD));
  // Taking away the cloud moved up by 4 leaves a strip along its lower edges, which becomes the
  // shade.
  cv.fill(s - move(s, {0, -4}), rgb(0xDCCFB9));
  out.save("fx/dust.png", cv);
}

}  // namespace

void makeLooks(Out& out) {
  // Each row makes three images: sky, far hills and near hills. The calls share no canvas, so none
  // depends on an earlier one.
  for (const Look& l : kLooks) {
    sky(out, l);
    hills(out, l, false);
    hills(out, l, true);
  }
  meadowProps(out);
  valleyProps(out);
  stoneProps(out);
  worksProps(out);
  duskProps(out);
  dust(out);
}

}  // namespace art
