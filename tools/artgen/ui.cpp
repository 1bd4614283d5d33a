// Menus, HUD icons, language flags, touch controls, logo and house ads.
#include <cmath>
#include <string>

#include "art.hpp"

namespace art {

namespace {

// Base face colours for wide, small and level buttons. drawButtonFace derives the lip and pressed
// shades from them, and the house ads reuse the green.
const Color kButton = rgb(0x47C25A);
const Color kSmall = rgb(0xFF9A2E);
const Color kLevel = rgb(0x3D9BFF);

// Icon glyphs, designed on a 64x64 grid around (32, 32).
Shape iconShape(const std::string& n) {
  V2 c{32, 32};
  if (n == "pause") return rect(17, 14, 11, 36, 3) | rect(36, 14, 11, 36, 3);
  if (n == "play") return grow(poly({{22, 16}, {46, 32}, {22, 48}}), 3);
  if (n == "restart") {
    // The triangle cuts a gap in the ring at the upper right. The arrow head sits at the start of
    // that gap, its tip at y 18, level with the middle of the ring's stroke (32 - 14).
    Shape arc = ring(c, 14, 8) - poly({{32, 32}, {50, 4}, {64, 4}, {64, 20}});
    Shape head = grow(poly({{36, 8}, {50, 18}, {36, 26}}), 1.5f);
    return arc | head;
  }
  if (n == "home") {
    Shape roof = grow(poly({{32, 11}, {53, 30}, {11, 30}}), 2.5f);
    // The door reaches y 53 while the wall ends at 51, so the cut runs through the bottom edge and
    // the doorway stays open.
    Shape house = rect(17, 28, 30, 23, 2) - rect(28, 37, 8, 16, 2);
    return roof | house;
  }
  if (n == "menu") return rect(14, 15, 36, 8, 4) | rect(14, 28, 36, 8, 4) | rect(14, 41, 36, 8, 4);
  if (n == "next") return grow(poly({{17, 16}, {38, 32}, {17, 48}}), 2.5f) | rect(40, 15, 8, 34, 3);
  if (n == "levels")
    return rect(14, 14, 16, 16, 4) | rect(34, 14, 16, 16, 4) | rect(14, 34, 16, 16, 4) | rect(34, 34, 16, 16, 4);
  if (n == "sound_on" || n == "sound_off") {
    Shape spk = rect(10, 25, 10, 14, 2) | grow(poly({{16, 32}, {32, 15}, {32, 49}}), 1.5f);
    if (n == "sound_off") {
      Shape x = seg({39, 24}, {53, 40}, 3.5f) | seg({39, 40}, {53, 24}, 3.5f);
      return spk | x;
    }
    // Waves are ring slices inside a wedge, with round caps at the ends.
    auto wave = [](float r) {
      V2 o{30, 32};
      float a = 0.85f;
      // The wedge opens 0.85 radians either side of the horizontal. Its straight far side lies
      // about 39.6 from o, beyond the larger wave's outer edge at 21.3; a much shorter wedge would
      // slice the arc flat.
      Shape wedge = poly({o, o + V2{std::cos(a), -std::sin(a)} * 60, o + V2{std::cos(a), std::sin(a)} * 60});
      V2 e0 = o + V2{std::cos(a), -std::sin(a)} * r, e1 = o + V2{std::cos(a), std::sin(a)} * r;
      // The cap radius is half the ring's 4.6 thickness, so the round ends meet the stroke flush.
      return (ring(o, r, 4.6f) & wedge) | circle(e0, 2.3f) | circle(e1, 2.3f);
    };
    Shape w1 = wave(10), w2 = wave(19);
    return spk | w1 | w2;
  }
  if (n == "close") return seg({18, 18}, {46, 46}, 6) | seg({18, 46}, {46, 18}, 6);
  if (n == "help") {
    Font f;
    f.cw = 6.5f;
    f.ch = 6.2f;
    f.hw = 4.2f;
    f.rr = 2;
    float w = textWidth("?", f);
    // 6 * ch + 2 * hw is the glyph height, here 45.6, which puts the top at y 9.2 and centres the
    // mark. The logo uses the same formula.
    return text("?", {32 - w / 2, 32 - (6 * f.ch + 2 * f.hw) / 2}, f);
  }
  return circle(c, 20);
}

void icon(Canvas& cv, const std::string& n) {
  Toon t;
  t.outline = 3.5f;
  t.highlight = 0;
  t.shade = 0.1f;
  Shape s = iconShape(n);
  // A copy of the outlined shape, 2.5 px lower, thickens the ink under the icon. Its 3.5 growth
  // matches the outline width in t; change them together.
  cv.fill(grow(move(s, {0, 2.5f}), 3.5f), pal::ink);
  toon(cv, s, pal::white, t);
}

// s is the body width and sizes the other parts, while the 3.5 outline stays fixed. The shackle is
// cut at c.y, and the body, whose top is 0.2 * s higher, must come second to hide the cut ends.
void padlock(Canvas& cv, V2 c, float s) {
  Toon t{3.5f, 0.45f, 0.2f, -1, -1, pal::ink};
  Shape shackle = ring({c.x, c.y - s * 0.3f}, s * 0.32f, s * 0.14f) & above(c.y);
  toon(cv, shackle, rgb(0xC9D2E0), t);
  Shape body = rect(c.x - s * 0.5f, c.y - s * 0.2f, s, s * 0.75f, s * 0.14f);
  toon(cv, body, pal::gold, t);
  cv.fill(circle({c.x, c.y + s * 0.1f}, s * 0.1f) |
              poly({{c.x - s * 0.05f, c.y + s * 0.12f}, {c.x + s * 0.05f, c.y + s * 0.12f},
                    {c.x + s * 0.08f, c.y + s * 0.36f}, {c.x - s * 0.08f, c.y + s * 0.36f}}),
          pal::ink);
}

}  // namespace

// The given rectangle includes the ink, so the face starts 4 px in. Pressing moves the face down
// by 70% of the lip while the base keeps its bottom edge, so the button sinks without changing its
// footprint. At h 96 the lip is 9.6, the shift 6.72, and 2.88 px of lip remain visible.
void drawButtonFace(Canvas& cv, float x, float y, float w, float h, Color c, bool pressed) {
  const float o = 4;
  // The floor of 6 applies to buttons under 60 px high, where a tenth of the height would give too
  // thin a lip.
  float lip = std::max(6.f, h * 0.1f);
  float r = std::min(w, h) * 0.3f;
  float top = pressed ? lip * 0.7f : 0;
  if (pressed) c = darker(c, 0.08f);
  Shape base = rect(x + o, y + o + top, w - 2 * o, h - 2 * o - top, r);
  Shape face = rect(x + o, y + o + top, w - 2 * o, h - 2 * o - lip, r);
  // Growing by 3.5 inside the 4 px margin leaves half a pixel free for a smooth outer edge.
  cv.fill(grow(base, o - 0.5f), pal::ink);
  cv.fill(base, darker(c, 0.35f));
  cv.fill(face, c);
  shadeOnly(cv, face, c, Toon{0, 0.4f, 0.0f, (h - lip) * 0.35f, 0, pal::ink});
  cv.fill(ellipse({x + r * 0.9f, y + o + top + r * 0.45f}, r * 0.28f, r * 0.14f), alpha(pal::white, 0.7f));
}

void drawTitleLogo(Canvas& cv, V2 c, float sc) {
  Font f;
  f.cw = 13;
  f.ch = 19;
  f.hw = 8;
  f.rr = 3.5f;
  f.gap = 0.7f;
  const std::string s = "TRAP TRAIL";
  float w = textWidth(s, f);
  float h = 6 * f.ch + 2 * f.hw;
  cv.save();
  cv.translate(c.x, c.y);
  cv.scale(sc);
  // Glyphs are laid out around the origin, since the canvas has been moved to c and scaled. Sizes
  // below are therefore in logo units, not pixels.
  std::vector<Shape> gs = glyphs(s, {-w / 2, -h / 2 - 6}, f);
  Color warm[2] = {rgb(0xFFD23F), rgb(0xFF7A2E)};
  Color cool[2] = {rgb(0x9BF06A), rgb(0x2DB24A)};
  for (size_t i = 0; i < gs.size(); i++) {
    // A little bounce per letter keeps the block letters playful.
    float ang = (i % 2 ? 1.f : -1.f) * 0.05f;
    // The height offsets cycle through 0, -6 and 4, while the tilt alternates, so the combined
    // pattern repeats only after six letters.
    float dy = (i % 3 == 1 ? -6.f : (i % 3 == 2 ? 4.f : 0.f));
    Shape g = move(gs[i], {0, dy});
    // The centre is taken after the vertical shift, so the letter tilts in place instead of
    // swinging about its old position.
    V2 gc{(g.b.x0 + g.b.x1) / 2, (g.b.y0 + g.b.y1) / 2};
    g = rotated(g, ang, gc);
    // The first four shapes are the first word, so this count has to follow any change to the
    // text.
    const Color* pair = i < 4 ? warm : cool;
    // Ink goes down twice, once 9 units lower, giving the letter a deep bottom edge. Letters are
    // finished one by one, so a later letter's ink lies over its neighbour wherever they meet.
    cv.fill(grow(move(g, {0, 9}), 7), pal::ink);
    cv.fill(grow(g, 7), pal::ink);
    cv.fill(g, vgrad(g.b.y0, pair[0], g.b.y1, pair[1]));
    Shape in = grow(g, -3.5f);
    // Subtracting a copy moved down leaves a gloss on the upper 16 units of the strokes. The next
    // fill uses the same trick upwards for a 6 unit shadow along lower edges.
    cv.fill(in - move(in, {0, 16}), alpha(pal::white, 0.45f), 2);
    cv.fill(g - move(g, {0, -6}), alpha(darker(pair[1], 0.3f), 0.8f));
  }
  cv.restore();
}

void makeUi(Out& out) {
  // extra travels with the image as its metadata; panel and focus use it to pass their nine-slice
  // border.
  auto save = [&](const std::string& n, const Canvas& cv, nlohmann::ordered_json extra = {}) {
    out.save("ui/" + n + ".png", cv, extra);
  };
  for (bool p : {false, true}) {
    Canvas a(320, 96), b(96, 96), l(128, 128);
    drawButtonFace(a, 0, 0, 320, 96, kButton, p);
    drawButtonFace(b, 0, 0, 96, 96, kSmall, p);
    drawButtonFace(l, 0, 0, 128, 128, kLevel, p);
    save(p ? "button_pressed" : "button", a);
    save(p ? "button_small_pressed" : "button_small", b);
    save(p ? "level_button_pressed" : "level_button", l);
  }
  {
    Canvas cv(256, 256);
    Color frame = rgb(0xE58A3A), fill = rgb(0xFFF4DC);
    Shape outer = rect(3, 3, 250, 250, 28);
    cv.fill(grow(outer, 3), pal::ink);
    cv.fill(outer, frame);
    // Edge bands stay constant along their length so 9-slice stretching is clean.
    Shape inner = rect(22, 22, 212, 212, 14);
    // The shifted copy leaves a highlight along the top edge, and the cut at y 32 keeps it within
    // the top border slice.
    cv.fill((outer - move(outer, {0, 6})) & rect(0, 0, 256, 32), alpha(lighter(frame, 0.45f), 0.9f), 1.5f);
    cv.fill(grow(inner, 3), darker(frame, 0.35f));
    cv.fill(inner, fill);
    cv.fill(inner - move(inner, {0, -5}), alpha(rgb(0xEEDDBB), 0.9f));
    // The border must cover the outer corners, which end at 3 + 28 = 31. Change it along with the
    // corner radius.
    save("panel", cv, {{"border", 32}});
  }
  {
    Canvas cv(128, 128);
    cv.fill(rect(4, 4, 120, 120, 36), alpha(pal::ink, 0.82f));
    padlock(cv, {64, 62}, 52);
    save("lock", cv);
  }

  // These strings are both the keys looked up by iconShape and the file names, so a new icon needs
  // a branch there as well.
  for (const char* n : {"pause", "play", "restart", "home", "menu", "next", "levels", "sound_on", "sound_off",
                        "close", "help"}) {
    Canvas cv(64, 64);
    icon(cv, n);
    save(std::string("icon_") + n, cv);
  }
  {
    Canvas cv(64, 64);
    Shape h = heart({32, 33}, 52);
    toon(cv, h, pal::danger, Toon{3.5f, 0.5f, 0.2f, -1, -1, pal::ink});
    cv.fill(ellipse({21, 22}, 5, 3.5f), alpha(pal::white, 0.85f));
    save("icon_heart", cv);
  }
  {
    Canvas cv(64, 64);
    Toon t{3.5f, 0.4f, 0.15f, -1, -1, pal::ink};
    toon(cv, rect(26, 3, 12, 7, 2), pal::orange, t);
    toon(cv, circle({32, 35}, 25), pal::orange, t);
    toon(cv, circle({32, 35}, 18), pal::white, Toon{2.5f, 0, 0.12f, -1, -1, pal::ink});
    cv.fill(seg({32, 35}, {32, 23}, 2.6f) | seg({32, 35}, {41, 39}, 2.6f), pal::ink);
    cv.fill(circle({32, 35}, 3), pal::danger);
    save("icon_clock", cv);
  }
  {
    Canvas cv(64, 64);
    Toon t{3.5f, 0.4f, 0.2f, -1, -1, pal::ink};
    // A little screen with a play button: "watch a video".
    toon(cv, rect(5, 12, 50, 38, 9), pal::purple, t);
    cv.fill(grow(poly({{24, 22}, {38, 31}, {24, 40}}), 2), pal::white);
    Shape h = heart({48, 48}, 26);
    toon(cv, h, pal::danger, Toon{3, 0.5f, 0.2f, -1, -1, pal::ink});
    cv.fill(rect(46, 40, 4, 13, 1) | rect(41.5f, 44.5f, 13, 4, 1), pal::white);
    save("icon_ad", cv);
  }

  {
    Canvas cv(96, 64);
    Shape field = rect(3, 3, 90, 58, 7);
    cv.fill(grow(field, 3), pal::ink);
    Canvas f(96, 64);
    Color navy = rgb(0x23408E), red = rgb(0xD92B3A);
    f.fill(rect(0, 0, 96, 64), navy);
    V2 c{48, 32};
    f.fill(bar({0, 0}, {96, 64}, 7, 0) | bar({0, 64}, {96, 0}, 7, 0), pal::white);
    f.fill(bar({0, 0}, {96, 64}, 2.5f, 0) | bar({0, 64}, {96, 0}, 2.5f, 0), red);
    // Layers go from back to front: the upright white cross has to cover the diagonals, and the
    // narrower red one then leaves 4 px of white on each side.
    f.fill(rect(38, 0, 20, 64) | rect(0, 22, 96, 20), pal::white);
    f.fill(rect(42, 0, 12, 64) | rect(0, 26, 96, 12), red);
    (void)c;
    // The flag is painted square on its own canvas and trimmed here. Doing this on cv would erase
    // the ink rim laid down for it.
    f.erase(invert(field));
    cv.blit(f, 0, 0);
    cv.fill(field - move(field, {0, 5}), alpha(pal::white, 0.25f), 2);
    save("flag_en", cv);
  }
  {
    Canvas cv(96, 64);
    Shape field = rect(3, 3, 90, 58, 7);
    cv.fill(grow(field, 3), pal::ink);
    Canvas f(96, 64);
    f.fill(rect(0, 0, 96, 64), pal::white);
    V2 c{48, 32};
    const float R = 15;
    // Unit vector along the diagonal of a 3:2 flag. It tilts the disc's dividing line and has the
    // same direction as dx, dy below.
    V2 u{3.f / std::sqrt(13.f), 2.f / std::sqrt(13.f)};
    // Upper half of the disc along the tilted axis, with the two comma heads.
    Shape upper = {[=](V2 p) { V2 q = p - c; return q.x * u.y - q.y * u.x < 0 ? -1.f : 1.f; }, {0, 0, 96, 64}};
    Shape disc = circle(c, R);
    // Starts from the half disc above the tilted line, adds a half-size circle at the upper left
    // and removes one at the lower right. The removal must come last. Blue fills the whole disc
    // first, so it shows wherever red is absent.
    Shape redPart = ((disc & Shape{[=](V2 p) { V2 q = p - c; return -(q.x * u.y - q.y * u.x); }, {0, 0, 96, 64}}) |
                     circle(c - u * (R / 2), R / 2)) -
                    circle(c + u * (R / 2), R / 2);
    (void)upper;
    f.fill(disc, rgb(0x0F4FA8));
    f.fill(redPart & disc, rgb(0xD2283A));
    // Trigrams: which bars are broken, nearest the centre first.
    struct Tri {
      V2 dir;
      bool broken[3];
    };
    float dx = 3.f / std::sqrt(13.f), dy = 2.f / std::sqrt(13.f);
    // Opposite corners are complements: a bar that is whole in one is broken in the other.
    Tri tris[4] = {{{-dx, -dy}, {false, false, false}},
                   {{dx, dy}, {true, true, true}},
                   {{dx, -dy}, {true, false, true}},
                   {{-dx, dy}, {false, true, false}}};
    const float bt = R / 6.f * 1.1f, gap = R / 12.f * 1.2f, blen = R * 0.95f;
    for (const Tri& t : tris) {
      V2 perp{-t.dir.y, t.dir.x};
      for (int k = 0; k < 3; k++) {
        // Distance from the flag's centre to the middle of bar k. With R 15, bt is 2.75 and gap
        // 1.5, so the bars sit at 23.875, 28.125 and 32.375.
        float d = R + R / 2 + bt / 2 + k * (bt + gap);
        V2 m = c + t.dir * d;
        if (!t.broken[k]) {
          f.fill(bar(m - perp * (blen / 2 - bt / 2), m + perp * (blen / 2 - bt / 2), bt / 2, 0), pal::ink);
        } else {
          float half = (blen - gap) / 2;
          V2 a0 = m - perp * (blen / 2), a1 = m - perp * (gap / 2);
          V2 b0 = m + perp * (gap / 2), b1 = m + perp * (blen / 2);
          (void)half;
          // Each half is 6.375 long, leaving the 1.5 gap in the middle. The end points are pulled
          // in by half the bar thickness, as for the whole bar.
          f.fill(bar(a0 + perp * (bt / 2), a1 - perp * (bt / 2), bt / 2, 0), pal::ink);
          f.fill(bar(b0 + perp * (bt / 2), b1 - perp * (bt / 2), bt / 2, 0), pal::ink);
        }
      }
    }
    f.erase(invert(field));
    cv.blit(f, 0, 0);
    cv.fill(field - move(field, {0, 5}), alpha(pal::white, 0.25f), 2);
    save("flag_ko", cv);
  }

  for (int k = 0; k < 3; k++) {
    Canvas cv(160, 160);
    V2 c{80, 80};
    cv.fill(circle(c, 74), alpha(pal::ink, 0.45f));
    cv.fill(ring(c, 72, 5), alpha(pal::white, 0.55f));
    Shape arrow = grow(poly({{56, 80}, {94, 54}, {94, 106}}), 5);
    if (k == 1) arrow = rotated(arrow, kPi, c);
    if (k == 2) arrow = rotated(grow(poly({{80, 50}, {108, 90}, {52, 90}}), 5), 0, c) | rect(70, 84, 20, 28, 4);
    // The nudge follows the half turn, so its sign is already mirrored for the right arrow.
    // Applied before the turn, it would go the other way.
    if (k == 0 || k == 1) arrow = move(arrow, {k == 0 ? -4.f : 4.f, 0});
    cv.fill(grow(arrow, 3), alpha(pal::ink, 0.5f));
    cv.fill(arrow, alpha(pal::white, 0.92f));
    const char* names[3] = {"ctrl_left", "ctrl_right", "ctrl_jump"};
    save(names[k], cv);
  }

  {
    Canvas cv(768, 192);
    drawTitleLogo(cv, {384, 96}, 1.f);
    save("title", cv);
  }

  // House ads reuse the game's own drawings.
  auto scene = [&](Canvas& cv, float w, float h, float groundY, float sc) {
    Color top = rgb(0x4FB0FF), bot = rgb(0xE4F7FF);
    cv.fill(rect(0, 0, w, h), vgrad(0, top, h, bot));
    cv.save();
    // Lines up y 300 of the hills' own drawing with the ground line at any scale.
    cv.translate(0, groundY - 300 * sc);
    cv.scale(sc);
    drawHills(cv, false, -30);
    drawHills(cv, true, 60);
    cv.restore();
    for (float x = 0; x < w; x += 64 * sc) {
      cv.save();
      cv.translate(x, groundY);
      cv.scale(sc);
      drawGroundTop(cv, 0);
      // The canvas is already scaled, so one tile down is 64, not 64 * sc. Together the two rows
      // reach 128 * sc below groundY, past the bottom edge in both the card and the banners.
      cv.translate(0, 64);
      drawGroundFill(cv);
      cv.restore();
    }
  };
  {
    Canvas card(600, 500);
    scene(card, 600, 500, 380, 1.f);
    drawCloud(card, {470, 150}, 60, 1);
    drawCloud(card, {90, 180}, 44, 0);
    drawTitleLogo(card, {300, 86}, 0.74f);
    card.save();
    // Spikes are 32 px high, so 348 rests them on the ground line at 380.
    card.translate(380, 348);
    drawSpikes(card);
    card.translate(64, 0);
    drawSpikes(card);
    card.restore();
    // A crate falling out of the sky: the joke of the game in one picture.
    card.save();
    card.translate(420, 176);
    // The turn comes after the move, so the crate pivots on its own top left corner.
    card.rotate(0.12f);
    drawBox(card);
    card.restore();
    for (int i = 0; i < 3; i++) card.fill(bar({438.f + i * 14, 150}, {438.f + i * 14, 166}, 2, 2), alpha(pal::white, 0.9f));
    for (int i = 0; i < 3; i++) drawCoin(card, {200.f + i * 46, 232.f - i * 10}, 15, i * 0.6f);
    HeroPose p = leapPose();
    card.save();
    card.translate(60, 190);
    card.scale(2.6f);
    drawHero(card, p);
    card.restore();
    // The button is left blank: the overlay writes its words in the
    // player's language (AdPainter keeps this place).
    drawButtonFace(card, 150, 396, 300, 84, kButton, false);
    Shape shape = rect(4, 4, 592, 492, 30);
    card.erase(invert(shape));
    Canvas cv(600, 500);
    cv.fill(grow(shape, 4), pal::ink);
    cv.blit(card, 0, 0);
    save("ad_house", cv);
  }
  // Sizes scale from a 90 px high design: sc is 1 for the large banner and about 0.56 for the
  // small one. Width is not scaled, so the layout relies on the free space left between the hero
  // and the button.
  auto banner = [&](int w, int h, const char* name) {
    Canvas b(w, h);
    float sc = h / 90.f;
    scene(b, static_cast<float>(w), static_cast<float>(h), h - 18 * sc, sc * 0.5f);
    drawCloud(b, {w * 0.55f, h * 0.3f}, 26 * sc, 0);
    HeroPose p;
    p.mouth = Mouth::Grin;
    b.save();
    b.translate(8 * sc, 2 * sc);
    b.scale(1.3f * sc);
    drawHero(b, p);
    b.restore();
    Font f;
    f.cw = 4.6f * sc;
    f.ch = 5.4f * sc;
    f.hw = 3.1f * sc;
    f.rr = 1.2f * sc;
    f.gap = 0.7f;
    float bw = 150 * sc, bh = 58 * sc;
    // Centre of the space between the 80 * sc kept for the hero and the button's width. For 728 px
    // this is 329, and the label is then shifted 8 to the left.
    float tx = (w - bw - 80 * sc) / 2 + 80 * sc;
    label(b, "TRAP TRAIL", {tx - 8 * sc, h * 0.45f}, f, rgb(0xFFD23F), 2.6f * sc);
    // Blank, like the house card's button: the banner's word is drawn over it.
    drawButtonFace(b, w - bw - 10 * sc, (h - bh) / 2 - 2 * sc, bw, bh, kButton, false);
    Shape frame = rect(1.5f, 1.5f, w - 3.f, h - 3.f, 6 * sc);
    b.erase(invert(frame));
    Canvas cv(w, h);
    cv.fill(frame, pal::ink);
    cv.blit(b, 0, 0);
    // The artwork reaches the edge of the frame and covers the ink under it, so a 2 px border is
    // drawn again on top.
    cv.fill(grow(frame, 0) - grow(frame, -2.f), pal::ink);
    save(name, cv);
  };
  banner(728, 90, "banner_728x90");
  banner(320, 50, "banner_320x50");

  {
    Canvas cv(320, 180);
    cv.fill(rect(0, 0, 320, 180), [](V2 p) {
      float dx = (p.x - 160) / 160, dy = (p.y - 90) / 90;
      float d = std::sqrt(dx * dx + dy * dy) / 1.414f;
      // d is about 1 in the corners and 0.71 at the middle of each side, giving opacities of 0.7
      // and about 0.15. The clamp matters because squaring a negative value would tint the centre.
      float a = clamp01((d - 0.45f) / 0.55f);
      return alpha(pal::ink, a * a * 0.7f);
    });
    save("vignette", cv);
  }
  {
    // The keyboard and controller highlight: a ring laid round a button,
    // white inside gold inside ink so it reads on green, blue and orange faces
    // and on the sky. Nine-sliced, so one image rings every button size.
    Canvas cv(96, 96);
    Shape outer = rect(2, 2, 92, 92, 30);
    // Each layer is a ring, so the middle stays open for the button. Measured inwards, ink covers
    // 0 to 13, gold 2.5 to 10.5 and white 5 to 8, which leaves 2.5 px of gold and of ink on both
    // sides. The corners end at 32, inside the border of 36.
    cv.fill(outer - grow(outer, -13), pal::ink);
    cv.fill(grow(outer, -2.5f) - grow(outer, -10.5f), rgb(0xFFD23F));
    cv.fill(grow(outer, -5) - grow(outer, -8), pal::white);
    save("focus", cv, {{"border", 36}});
  }
}

}  // namespace art
