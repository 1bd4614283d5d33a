// 64x64 terrain tiles. Trap tiles reuse these exact drawings on purpose.
#include <cmath>
#include <string>

#include "art.hpp"

namespace art {

// Marks follow from the seed and the order of the rng draws, so adding or reordering a draw moves
// the marks after it. yMin lowers the upper limit: with 18, blob centres fall between y 23 and 55.
// A blob reaches at most 5 px from its centre, so centres at x 9 to 55 keep it within 4 to 60.
void earthSpots(Canvas& cv, uint32_t seed, float yMin, Color spot, Color fleck) {
  Rng rng(seed);
  Toon t;
  t.outline = 0;
  t.highlight = 0.3f;
  t.hlDepth = 1.5f;
  t.shade = 0;
  // Kept away from the edges so neighbouring tiles always line up.
  for (int i = 0; i < 5; i++) {
    float x = rng.range(9, 55), y = rng.range(yMin + 5, 55);
    float rx = rng.range(2.5f, 5.f), ry = rx * rng.range(0.55f, 0.8f);
    toon(cv, ellipse({x, y}, rx, ry), spot, t);
  }
  for (int i = 0; i < 4; i++) {
    float x = rng.range(8, 56), y = rng.range(yMin + 4, 56);
    cv.fill(circle({x, y}, rng.range(1.f, 1.8f)), fleck);
  }
}

// Draws two rows of 32 px cells, the lower one shifted by half a cell. Lower bricks start at x
// -16, 16, 48 and 80, so the one cut off at x 64 lines up with the one entering at -16 in the next
// tile. Bricks outside the tile still use up a random number, so trimming the k range would
// recolour the others.
void blockCourses(Canvas& cv, Color from, Color to, float spread, float highlight, float corner, uint32_t seed) {
  Toon t;
  t.outline = 0;
  t.highlight = highlight;
  t.hlDepth = 3;
  t.shade = 0.2f;
  t.shadeDepth = 3;
  Rng rng(seed);
  for (int row = 0; row < 2; row++)
    for (int k = -1; k < 3; k++) {
      float x = k * 32.f + (row ? 16.f : 0.f);
      // spread caps the blend: at 0.6 a brick goes at most 60% of the way from the first colour to
      // the second.
      Color c = mix(from, to, rng.uni() * spread);
      // A 29 px brick in a 32 px cell leaves a 3 px joint, where whatever the caller painted
      // beforehand shows through as mortar.
      toon(cv, rect(x + 1.5f, row * 32.f + 1.5f, 29, 29, corner), c, t);
    }
}

namespace {

void grassBand(Canvas& cv, float x0, float x1) {
  std::vector<Shape> scallops;
  // The scallops sit 16 px apart, four to a tile, so the fringe repeats across tiles. Their
  // positions ignore x0 and x1, which only stretch and cut the band.
  for (int i = -1; i < 5; i++) scallops.push_back(circle({8.f + i * 16.f, 15.5f}, 6.5f));
  Shape g = (rect(x0 - 20, 2, x1 - x0 + 40, 14) | unionAll(scallops)) & rect(x0, -10, x1 - x0, 40);
  // Growing g pushes it past x0 and x1 again, hence the second cut. The plain grass fill that
  // follows covers the middle and leaves a 2.5 px dark rim.
  cv.fill(grow(g, 2.5f) & rect(x0, -10, x1 - x0, 40), pal::grassDark);
  cv.fill(g, pal::grass);
  cv.fill(rect(x0, 3, x1 - x0, 4), pal::grassLight);
  // A few blades poke up from the lower edge for texture.
  for (int i = 0; i < 4; i++) {
    float x = 8.f + i * 16.f;
    cv.fill(poly({{x - 2.5f, 14.f}, {x + 2.5f, 14.f}, {x + 0.5f, 8.f}}), alpha(pal::grassLight, 0.9f), 1.2f);
  }
}

}  // namespace

void drawGroundFill(Canvas& cv) {
  cv.fill(rect(0, 0, 64, 64), pal::earth);
  earthSpots(cv, 77, 0, pal::earthDark, lighter(pal::earth, 0.25f));
}

// A negative edge rounds the top left corner, a positive one the top right. The 124 px shape is
// much larger than the tile, so its other corners fall outside: for the right end it spans x -60
// to 64. It erases what is already drawn there, so it has to run after the ground and inside the
// caller's clip.
void groundEndCap(Canvas& cv, int edge) {
  if (edge == 0) return;
  float x = edge < 0 ? 0.f : -60.f;
  Shape outer = rect(x, 0, 124, 124, 14);
  cv.erase(invert(outer));
  cv.fill(outer - grow(outer, -3), pal::ink);
}

void drawGroundTop(Canvas& cv, int edge) {
  // Drawn straight onto the target (clipped to the tile) so cards and
  // banners can place ground anywhere with a transform.
  cv.save();
  cv.clip(0, 0, 64, 64);
  cv.fill(rect(0, 0, 64, 64), pal::earth);
  // The edge value also varies the seed (24, 31 or 38), giving the three variants different spots.
  // Starting at 18 keeps the spots mostly below the grass, which is painted afterwards and covers
  // any overlap.
  earthSpots(cv, 31 + edge * 7, 18, pal::earthDark, lighter(pal::earth, 0.25f));
  // The band overshoots the tile by 10 px on both sides, so its cut ends fall outside the clip and
  // neighbouring tiles join without a break.
  grassBand(cv, -10, 74);
  cv.fill(rect(-10, 0, 84, 3), pal::ink);
  groundEndCap(cv, edge);
  cv.restore();
}

void drawBox(Canvas& cv) {
  Toon t;
  t.outline = 3;
  t.highlight = 0.3f;
  Shape outer = rect(3, 3, 58, 58, 5);
  toon(cv, outer, pal::wood, t);
  Color panel = darker(pal::wood, 0.16f);
  Shape inner = rect(12, 12, 40, 40, 2);
  cv.fill(grow(inner, 1.5f), pal::woodDark);
  cv.fill(inner, panel);
  // Two grooves at about y 24.5 and 37.8 split the 40 px panel into three boards.
  for (int i = 1; i < 3; i++) cv.fill(rect(12, 12 + i * 13.3f - 0.8f, 40, 1.6f), alpha(pal::woodDark, 0.7f));
  Shape brace = bar({15, 49}, {49, 15}, 4.5f, 1.5f) & grow(inner, 0.f);
  // The brace is drawn without an outline of its own, so this wider dark copy serves as its edge.
  // It is cut to the panel because growing it would spill onto the frame.
  cv.fill(grow(brace, 1.6f) & inner, pal::woodDark);
  toon(cv, brace, pal::wood, Toon{0, 0.3f, 0.1f, 2, 1, pal::ink});
  Color nail = rgb(0x6E5A52);
  for (V2 n : {V2{7.5f, 7.5f}, V2{56.5f, 7.5f}, V2{7.5f, 56.5f}, V2{56.5f, 56.5f}}) {
    cv.fill(circle(n, 1.9f), nail);
    cv.fill(circle(n + V2{-0.5f, -0.6f}, 0.8f), rgb(0xC9B8A8));
  }
}

void drawSpikes(Canvas& cv) {
  Color steel = rgb(0xC9D2E0);
  Toon st;
  st.outline = 2.5f;
  st.highlight = 0.5f;
  for (int i = 0; i < 4; i++) {
    float cx = 8 + i * 16.f;
    Shape sp = grow(poly({{cx - 6.5f, 26}, {cx + 6.5f, 26}, {cx, 5}}), 0.8f);
    toon(cv, sp, steel, st);
    cv.fill(poly({{cx - 5.2f, 25}, {cx - 0.4f, 25}, {cx - 0.4f, 8}}), alpha(pal::white, 0.55f));
  }
  // Painted after the spikes to hide their feet, which end near y 26. The plate then covers this
  // strip from y 25 down, leaving a 3 px ink line above it. Both overshoot by 4 px so that spikes
  // placed side by side show no seam; there is no clip here, so on a larger canvas the overshoot
  // stays visible.
  cv.fill(rect(-4, 22, 72, 10), pal::ink);
  Shape base = rect(-4, 25, 72, 7);
  cv.fill(base, rgb(0x6F7A8C));
  cv.fill(rect(-4, 25, 72, 2), rgb(0x95A0B3));
  for (int i = 0; i < 4; i++) cv.fill(circle({8 + i * 16.f, 28.5f}, 1.4f), rgb(0x4D5566));
}

void makeTiles(Out& out) {
  auto tile = [&](const std::string& name, int w, int h, auto&& draw) {
    Canvas cv(w, h);
    draw(cv);
    out.save("tiles/" + name + ".png", cv);
  };

  tile("ground_top", 64, 64, [](Canvas& cv) { drawGroundTop(cv, 0); });
  tile("ground_left", 64, 64, [](Canvas& cv) { drawGroundTop(cv, -1); });
  tile("ground_right", 64, 64, [](Canvas& cv) { drawGroundTop(cv, 1); });
  tile("ground_fill", 64, 64, [](Canvas& cv) { drawGroundFill(cv); });

  tile("wall", 64, 64, [](Canvas& cv) {
    Color mortar = rgb(0x6C7287), brick = rgb(0xAAB1C2);
    cv.fill(rect(0, 0, 64, 64), mortar);
    blockCourses(cv, brick, rgb(0x9AA6C4), 0.6f, 0.35f, 4, 5);
    // The cracks use the mortar colour, so they read as gaps in the brick. The second one, below,
    // crosses the joint between two lower bricks.
    cv.fill(seg({10, 12}, {15, 17}, 0.8f) | seg({15, 17}, {14, 22}, 0.8f), alpha(mortar, 0.8f));
    cv.fill(seg({44, 44}, {50, 48}, 0.8f), alpha(mortar, 0.8f));
  });

  tile("box", 64, 64, [](Canvas& cv) { drawBox(cv); });

  tile("stone", 64, 64, [](Canvas& cv) {
    Toon t;
    t.outline = 3;
    t.highlight = 0.45f;
    t.shade = 0.22f;
    t.shadeDepth = 6;
    Shape s = rect(3, 3, 58, 58, 15);
    toon(cv, s, pal::stone, t);
    Color dark = darker(pal::stone, 0.3f);
    cv.fill(ellipse({44, 40}, 6, 4.5f), alpha(dark, 0.55f));
    cv.fill(ellipse({18, 44}, 4, 3), alpha(dark, 0.45f));
    cv.fill(ellipse({40, 18}, 3, 2.2f), alpha(dark, 0.4f));
    Shape crack = seg({14, 20}, {22, 27}, 1.1f) | seg({22, 27}, {20, 34}, 1.1f) | seg({22, 27}, {30, 29}, 0.9f);
    cv.fill(crack, alpha(pal::ink, 0.75f));
    cv.fill(ellipse({17, 13}, 6, 2.6f), alpha(pal::white, 0.45f), 2);
  });

  tile("wood", 64, 64, [](Canvas& cv) {
    // Two boards, open at the sides so a row of them reads as one platform.
    Toon t;
    t.outline = 0;
    t.highlight = 0.3f;
    t.hlDepth = 4;
    t.shadeDepth = 4;
    cv.fill(rect(0, 0, 64, 64), pal::ink);
    for (int i = 0; i < 2; i++) {
      float y = 3 + i * 30.f;
      // Boards cover y 3 to 31 and 33 to 61, and the ink background shows between and around them.
      // Running from x -2 to 66 puts the rounded ends outside the tile.
      toon(cv, rect(-2, y, 68, 28, 2), i ? mix(pal::wood, pal::woodDark, 0.15f) : pal::wood, t);
      cv.fill(rect(-2, y + 9, 68, 1.2f), alpha(pal::woodDark, 0.5f));
      cv.fill(rect(-2, y + 18, 50, 1.2f), alpha(pal::woodDark, 0.5f));
      // The seams are staggered, at x 44 above and x 20 below, and the nail pairs follow 6 px to
      // either side.
      float seam = i ? 20.f : 44.f;
      cv.fill(rect(seam - 1.5f, y, 3, 28), pal::ink);
      for (float nx : {seam - 6.f, seam + 6.f})
        for (float ny : {y + 6.f, y + 22.f}) {
          cv.fill(circle({nx, ny}, 1.8f), rgb(0x6E5A52));
          cv.fill(circle({nx - 0.4f, ny - 0.5f}, 0.7f), rgb(0xC9B8A8));
        }
    }
  });

  tile("lift", 128, 32, [](Canvas& cv) {
    Toon t;
    t.outline = 3;
    t.highlight = 0.5f;
    t.shade = 0.25f;
    Shape s = rect(3, 3, 122, 26, 8);
    toon(cv, s, pal::metal, t);
    Shape stripe = rect(12, 13, 104, 6, 3);
    cv.fill(grow(stripe, 1), alpha(pal::ink, 0.6f));
    // Yellow/black ends warn that this thing moves.
    Canvas hz(128, 32);
    // Slanted bars repeat every 8 px, and the range starts and ends well outside the stripe so
    // that no gap opens at x 12 or 116.
    for (int i = -2; i < 20; i++) {
      float x = i * 8.f;
      hz.fill(poly({{x, 13}, {x + 4, 13}, {x + 10, 19}, {x + 6, 19}}), pal::ink);
    }
    // The bars have their own canvas because erasing on cv would also remove the metal body around
    // the stripe.
    hz.erase(invert(stripe));
    cv.fill(stripe, pal::yellow);
    cv.blit(hz, 0, 0);
    for (float x : {9.f, 119.f}) {
      cv.fill(circle({x, 16}, 2.6f), darker(pal::metal, 0.4f));
      cv.fill(circle({x - 0.6f, 15.2f}, 1.1f), lighter(pal::metal, 0.6f));
    }
  });

  tile("spikes", 64, 32, [](Canvas& cv) { drawSpikes(cv); });

  // Shared by both water tiles, so the surface and the body below it meet in the same tint.
  Color water = rgb(0x3AA6F2, 0.55f);
  tile("water_top", 64, 64, [&](Canvas& cv) {
    // Two wave crests per tile keep the surface periodic across tiles.
    Shape body = {[](V2 p) { return (10.f + 2.5f * std::sin(p.x / 64.f * 4 * kPi)) - p.y; }, {0, 0, 64, 64}};
    Shape tile = rect(0, 0, 64, 64);
    cv.fill(body & tile, water);
    // Subtracting the body moved down by 4 px leaves a 4 px band that follows the wave.
    Shape foam = (body - move(body, {0, 4})) & tile;
    cv.fill(foam, rgb(0xE6F7FF, 0.9f));
    cv.fill(rect(14, 26, 12, 2, 1), rgb(0xFFFFFF, 0.35f));
    cv.fill(rect(40, 40, 9, 2, 1), rgb(0xFFFFFF, 0.3f));
  });
  tile("water_fill", 64, 64, [&](Canvas& cv) {
    cv.fill(rect(0, 0, 64, 64), water);
    cv.fill(rect(12, 20, 10, 2, 1), rgb(0xFFFFFF, 0.22f));
    cv.fill(rect(38, 46, 12, 2, 1), rgb(0xFFFFFF, 0.22f));
  });

  // Doors and keys each loop over the same names and colours, so a kind added to one list needs
  // adding to the other to keep the pairs matched.
  struct DoorKind {
    const char* name;
    Color c;
  };
  for (const DoorKind& d : {DoorKind{"blue", pal::blue}, DoorKind{"green", pal::green}, DoorKind{"yellow", pal::yellow}}) {
    tile(std::string("door_") + d.name, 64, 128, [&](Canvas& cv) {
      Shape frame = circle({32, 34}, 29) | rect(3, 34, 58, 91);
      Toon t;
      t.outline = 3;
      t.highlight = 0.3f;
      toon(cv, frame, darker(d.c, 0.35f), t);
      Shape leaf = circle({32, 36}, 22) | rect(10, 36, 44, 89);
      cv.fill(leaf, d.c);
      // The lines start at the arch's highest point, y 14, and are cut by the leaf: at x 21 the
      // curve only begins near y 17.
      for (float x : {21.f, 32.f, 43.f}) cv.fill(rect(x - 0.9f, 14, 1.8f, 111) & leaf, alpha(darker(d.c, 0.3f), 0.7f));
      shadeOnly(cv, leaf, d.c, Toon{0, 0.35f, 0.15f, 10, 4, pal::ink});
      // Metal bands and a keyhole plate in the door's own colour code.
      for (float y : {48.f, 104.f}) toon(cv, rect(10, y, 44, 6, 1), rgb(0x7D8599), Toon{2, 0.4f, 0.2f, 2, 1, pal::ink});
      Shape plate = rect(23, 66, 18, 26, 5);
      toon(cv, plate, pal::gold, Toon{2.5f, 0.4f, 0.2f, -1, -1, pal::ink});
      cv.fill(circle({32, 75}, 3.4f) | poly({{29.5f, 76}, {34.5f, 76}, {36, 86}, {28, 86}}), pal::ink);
      toon(cv, circle({32, 25}, 6), lighter(d.c, 0.35f), Toon{2.5f, 0.6f, 0.2f, -1, -1, pal::ink});
      cv.fill(circle({30, 23}, 1.8f), alpha(pal::white, 0.9f));
    });
  }

  for (const DoorKind& d : {DoorKind{"blue", pal::blue}, DoorKind{"green", pal::green}, DoorKind{"yellow", pal::yellow}}) {
    tile(std::string("key_") + d.name, 48, 48, [&](Canvas& cv) {
      Shape bow = circle({14, 24}, 10) - circle({14, 24}, 4.2f);
      Shape shaft = bar({22, 24}, {40, 24}, 3.6f, 1.5f);
      Shape teeth = rect(31, 25, 5, 9, 1.5f) | rect(38, 25, 5, 12, 1.5f);
      Shape key = rotated(bow | shaft | teeth, -0.6f, {24, 24});
      Toon t;
      t.outline = 2.6f;
      t.highlight = 0.55f;
      toon(cv, key, d.c, t);
      // Turned by the same angle about the same point as the key, so the glint stays on the ring
      // of the bow. Change both together.
      cv.fill(rotated(circle({10, 18.5f}, 2.2f), -0.6f, {24, 24}), alpha(pal::white, 0.85f));
    });
  }

  tile("flag", 64, 128, [](Canvas& cv) {
    Toon t;
    t.outline = 3;
    toon(cv, rect(14, 14, 6, 104, 3), rgb(0xE9EEF5), t);
    toon(cv, rect(6, 112, 22, 13, 4), pal::stone, t);
    // Waving cloth: sine-edged quad pinned to the pole.
    std::vector<V2> pts;
    for (int i = 0; i <= 12; i++) {
      float x = 20 + i * 3.2f;
      pts.push_back({x, 18 + 3 * std::sin(i / 12.f * 2 * kPi)});
    }
    // The lower edge runs right to left so the outline closes without crossing itself. Both edges
    // share one sine phase, and the i * 0.6 term narrows the cloth from 36 px at the pole to 28.8
    // px at the free end.
    for (int i = 12; i >= 0; i--) {
      float x = 20 + i * 3.2f;
      pts.push_back({x, 54 + 3 * std::sin(i / 12.f * 2 * kPi) - i * 0.6f});
    }
    Shape cloth = poly(pts);
    toon(cv, cloth, pal::green, t);
    Toon st;
    st.outline = 2;
    toon(cv, star({38, 34}, 9, 4, 5, 0.1f), pal::yellow, st);
    toon(cv, circle({17, 11}, 6), pal::gold, t);
  });

  tile("goal", 64, 128, [](Canvas& cv) {
    Toon t;
    t.outline = 3;
    Shape frame = circle({32, 50}, 28) | rect(4, 50, 56, 75);
    toon(cv, frame, pal::stone, t);
    Shape hole = circle({32, 52}, 19) | rect(13, 52, 38, 73);
    cv.fill(hole, vgrad(33, rgb(0xFFF6C8), 125, rgb(0xFFC95A)));
    // The outline lies wholly outside the hole, so it leaves the glow untouched and covers the
    // inner rim of the stone.
    cv.fill(grow(hole, 1.5f) - hole, pal::ink);
    for (int i = 0; i < 3; i++) cv.fill(rect(20 + i * 9.f, 70 + i * 14.f, 3, 10, 1.5f), alpha(pal::white, 0.6f));
    Toon st;
    st.outline = 2.5f;
    toon(cv, star({32, 14}, 12, 5.5f, 5, 0), pal::gold, st);
  });

  tile("sign", 64, 64, [](Canvas& cv) {
    Toon t;
    t.outline = 3;
    toon(cv, rect(28, 30, 8, 31, 2), pal::woodDark, t);
    // Drawn after the post to hide its top. The board spans y 6 to 42, so the label at y 24 sits
    // in its middle.
    toon(cv, rect(5, 6, 54, 36, 7), pal::wood, t);
    Font f;
    f.cw = 3.1f;
    f.ch = 3.1f;
    f.hw = 2.3f;
    f.rr = 1.2f;
    label(cv, "?", {32, 24}, f, pal::white, 2.f);
  });
}

}  // namespace art
