// Pick-ups and reward graphics.
#include <cmath>
#include <string>

#include "art.hpp"

namespace art {

// turn is an angle in radians: 0 shows the full face and pi / 2 the edge.
void drawCoin(Canvas& cv, V2 c, float r, float turn) {
  // A spinning coin is the same disc squeezed horizontally; the rim shows
  // as a darker band on the trailing side.
  float k = std::cos(turn);
  // The floor of 0.12 keeps an edge-on coin visible; at r = 19 its half width is still 2.28.
  float w = std::max(std::fabs(k), 0.12f);
  Toon t;
  t.outline = std::max(2.f, r * 0.13f);
  t.highlight = 0.5f;
  // 1 - k * k is the squared sine of turn, so edge is 0 face on and 0.2 r edge on. Rim and face
  // shift apart by half of it each, and the sign of k picks the side. With r = 19 at 60 degrees
  // edge is about 3.3.
  float edge = std::max(r * 0.2f * std::sqrt(1 - k * k), 0.f);
  Shape rim = ellipse({c.x + (k >= 0 ? edge : -edge) * 0.5f, c.y}, std::max(r * w + edge * 0.5f, 1.5f), r);
  toon(cv, rim, pal::goldDark, t);
  Shape face = ellipse({c.x - (k >= 0 ? edge : -edge) * 0.5f, c.y}, std::max(r * w, 1.f), r);
  cv.fill(face, pal::gold);
  shadeOnly(cv, face, pal::gold, Toon{0, 0.5f, 0.15f, -1, -1, pal::ink});
  if (w > 0.3f) {
    // The ornaments take their centre from the face's bounds because the face has moved away from
    // c.x.
    Shape inner = ellipse({face.b.x0 + (face.b.x1 - face.b.x0) / 2, c.y}, r * w * 0.68f, r * 0.68f);
    cv.fill(grow(inner, 1.2f) - inner, alpha(pal::goldDark, 0.8f));
    // The star is squeezed at the origin and moved afterwards; squeezing it about (0, 0) once in
    // place would shift it too.
    Shape st = scaled(star({0, 0}, r * 0.45f, r * 0.2f, 5, 0), {w, 1}, {0, 0});
    cv.fill(move(st, {face.b.x0 + (face.b.x1 - face.b.x0) / 2, c.y + r * 0.04f}), pal::goldDark);
  }
}

void drawStar(Canvas& cv, V2 c, float r, bool on) {
  Shape s = grow(star(c, r * 0.9f, r * 0.42f, 5, 0), r * 0.08f);
  Toon t;
  t.outline = std::max(2.5f, r * 0.08f);
  if (on) {
    toon(cv, s, pal::gold, t);
    cv.fill(ellipse({c.x - r * 0.22f, c.y - r * 0.18f}, r * 0.12f, r * 0.2f), alpha(pal::white, 0.8f));
  } else {
    t.highlight = 0.15f;
    toon(cv, s, rgb(0x8C8AA6), t);
    cv.fill(grow(star(c, r * 0.55f, r * 0.25f, 5, 0), r * 0.05f), alpha(rgb(0x6D6A8A), 0.9f));
  }
}

void makeItems(Out& out) {
  for (int i = 0; i < 6; i++) {
    Canvas cv(48, 48);
    // Six steps of 30 degrees cover half a turn. That is enough to loop, as at 180 degrees w is 1
    // and edge 0, the same picture as frame 0.
    drawCoin(cv, {24, 24}, 19, i * kPi / 6);
    out.save("items/coin_" + std::to_string(i) + ".png", cv);
  }

  for (int i = 0; i < 5; i++) {
    Canvas cv(64, 64);
    float t = i / 4.f;
    float a = 1 - t * 0.6f;
    // Four-point glints flying outwards plus a fading ring.
    cv.opacity(a);
    if (i < 4) cv.fill(ring({32, 32}, 6 + 22 * t, 3.5f * (1 - t) + 1), alpha(rgb(0xFFF3A0), 0.8f));
    for (int k = 0; k < 6; k++) {
      float ang = k * kPi / 3 + 0.3f;
      // The square root throws the glints out fast and then slows them: d is 6, 16, about 20, 23
      // and 26.
      float d = 6 + 20 * std::sqrt(t);
      V2 c{32 + std::cos(ang) * d, 32 + std::sin(ang) * d};
      float s = (k % 2 ? 5.f : 7.f) * (1 - t * 0.6f);
      Shape g = star(c, s, s * 0.3f, 4, 0);
      cv.fill(grow(g, 1.5f), pal::goldDark);
      cv.fill(g, k % 2 ? pal::white : rgb(0xFFE45C));
    }
    if (i < 2) cv.fill(star({32, 32}, 12 - i * 4.f, 3, 4, 0.785f), pal::white);
    out.save("items/sparkle_" + std::to_string(i) + ".png", cv);
  }

  struct Candy {
    const char* name;
    Color c;
  };
  for (const Candy& k : {Candy{"blue", pal::blue}, Candy{"pink", pal::pink}, Candy{"red", pal::danger},
                         Candy{"yellow", pal::yellow}}) {
    Canvas cv(40, 40);
    Toon t;
    t.outline = 2.4f;
    t.highlight = 0.5f;
    Color wrap = lighter(k.c, 0.25f);
    toon(cv, poly({{13, 20}, {3, 12}, {5, 20}, {3, 28}}), wrap, t);
    toon(cv, poly({{27, 20}, {37, 12}, {35, 20}, {37, 28}}), wrap, t);
    Shape ball = circle({20, 20}, 10.5f);
    toon(cv, ball, k.c, t);
    // The stripes go on their own canvas, because erasing outside the ball on cv would wipe out
    // the wrapper ends and the outline as well.
    Canvas sw(40, 40);
    for (int s = -2; s < 3; s++)
      sw.fill(bar({20 + s * 7.f - 8, 30}, {20 + s * 7.f + 8, 10}, 1.6f, 1.6f), alpha(pal::white, 0.55f));
    sw.erase(invert(ball));
    cv.blit(sw, 0, 0);
    cv.fill(ellipse({16, 15}, 3, 2), alpha(pal::white, 0.85f));
    out.save(std::string("items/candy_") + k.name + ".png", cv);
  }

  for (bool on : {true, false}) {
    Canvas cv(96, 96);
    drawStar(cv, {48, 50}, 44, on);
    out.save(on ? "items/star_on.png" : "items/star_off.png", cv);
  }
  for (int n = 1; n <= 3; n++) {
    Canvas cv(192, 64);
    for (int i = 0; i < 3; i++) {
      // The middle star is larger and sits higher, and i < n lights them from the left.
      bool mid = i == 1;
      drawStar(cv, {32 + i * 64.f, mid ? 31.f : 34.f}, mid ? 30.f : 26.f, i < n);
    }
    out.save("items/stars_" + std::to_string(n) + ".png", cv);
  }

  // Small effects the game can use for landings and splashes.
  for (int i = 0; i < 4; i++) {
    Canvas cv(64, 32);
    float t = i / 3.f;
    cv.opacity(1 - t * 0.8f);
    for (int s : {-1, 1}) {
      for (int k = 0; k < 2; k++) {
        V2 c{32 + s * (8 + 16 * t + k * 8), 24 - k * 3 - 5 * t};
        float r = (7 - k * 2.f) * (1 - t * 0.3f);
        toon(cv, circle(c, r), rgb(0xF1E6D6), Toon{2, 0.3f, 0.1f, -1, -1, rgb(0x8C7B6E)});
      }
    }
    out.save("items/dust_" + std::to_string(i) + ".png", cv);
  }
  for (int i = 0; i < 4; i++) {
    Canvas cv(64, 64);
    float t = (i + 0.8f) / 4.f;
    cv.opacity(1.1f - t * 0.7f);
    Color w = rgb(0x8FD8FF);
    Toon dt;
    dt.outline = 2;
    dt.line = rgb(0x2A6FB0);
    for (int k = 0; k < 5; k++) {
      float ang = -kPi / 2 + (k - 2) * 0.45f;
      float d = 8 + 26 * t;
      // The drops fly out in a fan around straight up while 30 * t * t pulls them down again. The
      // middle one is at y = 44.4, 44.0, 48.6 and 58.3 over the four frames, so it ends at the
      // pool.
      V2 c{32 + std::cos(ang) * d * 0.9f, 58 + std::sin(ang) * d * (1.2f - t * 0.4f) + 30 * t * t};
      toon(cv, circle(c, 4.5f - t * 1.5f), w, dt);
    }
    toon(cv, ellipse({32, 58}, 12 + 14 * t, 3.5f), alpha(w, 0.8f), dt);
    out.save("items/splash_" + std::to_string(i) + ".png", cv);
  }
}

}  // namespace art
