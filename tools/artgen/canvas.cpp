/*
 * Draws anti-aliased vector pictures on the CPU and writes them as PNG files. A shape is a signed
 * distance function, negative inside, paired with a bounding box; the operators wrap the functions
 * of their operands in new ones and work out a new box. A canvas walks the pixels of the
 * transformed box, maps their centres back into the shape's space, turns distance into coverage
 * and blends the paint there. The box limits which pixels are tried, so one that is too small cuts
 * the shape off. Transform, clip and opacity form one state that save and restore keep on a stack.
 */
#include "canvas.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <limits>

namespace art {

namespace {
// Stands in for infinity and has to stay larger than any coordinate drawn.
constexpr float kBig = 1e5f;
constexpr Box kHuge{-kBig, -kBig, kBig, kBig};

// Zero inside the box; outside, the distance to its nearest point. From (13, 14) to a box ending
// at (10, 10) it is 5.
float boxDist(V2 p, const Box& b) {
  float dx = std::max({b.x0 - p.x, 0.f, p.x - b.x1});
  float dy = std::max({b.y0 - p.y, 0.f, p.y - b.y1});
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

Color rgb(uint32_t hex, float a) {
  return {((hex >> 16) & 255) / 255.f, ((hex >> 8) & 255) / 255.f, (hex & 255) / 255.f, a};
}
Color mix(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
Color lighter(Color c, float t) { return {lerp(c.r, 1, t), lerp(c.g, 1, t), lerp(c.b, 1, t), c.a}; }
Color darker(Color c, float t) {
  // Darken towards a cool purple rather than black so shadows stay lively.
  Color deep = rgb(0x2B2238, c.a);
  return {lerp(c.r, deep.r, t), lerp(c.g, deep.g, t), lerp(c.b, deep.b, t), c.a};
}
Color alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Box boxUnion(Box a, Box b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
// Boxes that do not meet give x0 > x1 or y0 > y1, which fill takes as empty.
Box boxInter(Box a, Box b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
Box boxGrow(Box a, float r) { return {a.x0 - r, a.y0 - r, a.x1 + r, a.y1 + r}; }

Shape circle(V2 c, float r) {
  return {[=](V2 p) { return len(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

// An estimate of the distance: the sign is right everywhere, the size exact on the axes. With
// radii 4 and 2, the point (6, 0) gives 1.5 * 0.5 / 0.375 = 2.
Shape ellipse(V2 c, float rx, float ry) {
  if (std::fabs(rx - ry) < 1e-3f) return circle(c, rx);
  return {[=](V2 p) {
            V2 q = p - c;
            float k0 = len({q.x / rx, q.y / ry});
            float k1 = len({q.x / (rx * rx), q.y / (ry * ry)});
            // At the centre the division would be zero by zero; the shorter radius is the true
            // depth there.
            if (k1 < 1e-6f) return -std::min(rx, ry);
            return k0 * (k0 - 1.f) / k1;
          },
          {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

Shape rectC(V2 c, float hw, float hh, float r) {
  // A radius larger than a half side would turn the inner box inside out.
  r = std::min({r, hw, hh});
  return {[=](V2 p) {
            float qx = std::fabs(p.x - c.x) - (hw - r);
            float qy = std::fabs(p.y - c.y) - (hh - r);
            float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
            // The first term measures outside the inner box, the second inside it. With half sides
            // 10 and 5 and r = 2, an offset of (11, 7) gives sqrt(9 + 16) - 2 = 3.
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
          },
          {c.x - hw, c.y - hh, c.x + hw, c.y + hh}};
}

Shape rect(float x, float y, float w, float h, float r) {
  return rectC({x + w / 2, y + h / 2}, w / 2, h / 2, r);
}

// Needs at least one vertex, and neighbours must differ because the squared edge length is a
// divisor. The outline closes itself from last to first, and overlaps count by the even-odd rule.
Shape poly(std::vector<V2> v) {
  Box b{kBig, kBig, -kBig, -kBig};
  for (V2 p : v) b = boxUnion(b, {p.x, p.y, p.x, p.y});
  return {[v](V2 p) {
            size_t n = v.size();
            float d = dot(p - v[0], p - v[0]);
            float s = 1.f;
            for (size_t i = 0, j = n - 1; i < n; j = i, i++) {
              V2 e = v[j] - v[i];
              V2 w = p - v[i];
              float t = std::clamp(dot(w, e) / dot(e, e), 0.f, 1.f);
              V2 bq = w - e * t;
              // Squares are compared in the loop so that one root at the end is enough.
              d = std::min(d, dot(bq, bq));
              bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
              // Flips the sign for every edge crossed by a ray from the point. One end of an edge
              // counts and the other does not, so a shared vertex is not counted twice.
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
            return s * std::sqrt(d);
          },
          b};
}

Shape seg(V2 a, V2 b, float r) {
  return {[=](V2 p) {
            V2 pa = p - a, ba = b - a;
            // The floor under the divisor turns a segment of no length into a circle.
            float h = std::clamp(dot(pa, ba) / std::max(dot(ba, ba), 1e-9f), 0.f, 1.f);
            return len(pa - ba * h) - r;
          },
          boxGrow({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}, r)};
}

Shape bar(V2 a, V2 b, float hw, float rr) {
  V2 d = b - a;
  float l = len(d);
  V2 u = l > 1e-6f ? d * (1.f / l) : V2{1, 0};
  V2 m = (a + b) * 0.5f;
  // Ends are square and reach hw past both points: 10 px long with hw = 2 covers 14 by 4.
  float hl = l / 2 + hw;
  rr = std::min(rr, hw);
  return {[=](V2 p) {
            V2 q = p - m;
            float qx = std::fabs(dot(q, u)) - (hl - rr);
            float qy = std::fabs(q.x * -u.y + q.y * u.x) - (hw - rr);
            float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - rr;
          },
          boxGrow({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
                  hw * 1.5f)};
}

Shape ring(V2 c, float r, float w) {
  return {[=](V2 p) { return std::fabs(len(p - c) - r) - w / 2; },
          boxGrow({c.x, c.y, c.x, c.y}, r + w / 2)};
}

Shape star(V2 c, float ro, float ri, int n, float rot0) {
  std::vector<V2> pts;
  for (int i = 0; i < n * 2; i++) {
    // Starts straight up, as y grows downwards, and alternates outer and inner points.
    float ang = rot0 - kPi / 2 + i * kPi / n;
    float r = (i % 2 == 0) ? ro : ri;
    pts.push_back({c.x + std::cos(ang) * r, c.y + std::sin(ang) * r});
  }
  return poly(pts);
}

Shape heart(V2 c, float s) {
  // Two lobes and a point, unioned smoothly so the notch stays soft.
  Shape l = circle({c.x - s * 0.26f, c.y - s * 0.12f}, s * 0.3f);
  Shape r = circle({c.x + s * 0.26f, c.y - s * 0.12f}, s * 0.3f);
  Shape tip = poly({{c.x - s * 0.53f, c.y - s * 0.02f},
                    {c.x + s * 0.53f, c.y - s * 0.02f},
                    {c.x, c.y + s * 0.5f}});
  return smoothUnion(l | r, tip, s * 0.08f);
}

// A strip from x0 to x1, open upwards from yLine.
Shape above(float yLine, float x0, float x1) {
  return {[=](V2 p) {
            float dy = p.y - yLine;
            float dx = std::max(x0 - p.x, p.x - x1);
            return std::max(dy, dx);
          },
          {x0, -kBig, x1, yLine}};
}

Shape operator|(const Shape& a, const Shape& b) {
  return {[a, b](V2 p) { return std::min(a.d(p), b.d(p)); }, boxUnion(a.b, b.b)};
}
Shape operator&(const Shape& a, const Shape& b) {
  return {[a, b](V2 p) { return std::max(a.d(p), b.d(p)); }, boxInter(a.b, b.b)};
}
Shape operator-(const Shape& a, const Shape& b) {
  // Cutting away never adds area, so the box of the first shape still holds.
  return {[a, b](V2 p) { return std::max(a.d(p), -b.d(p)); }, a.b};
}

Shape unionAll(const std::vector<Shape>& v) {
  Box b{kBig, kBig, -kBig, -kBig};
  for (const Shape& s : v) b = boxUnion(b, s.b);
  return {[v](V2 p) {
            float best = std::numeric_limits<float>::max();
            for (const Shape& s : v) {
              // Outside a shape's bounds, the distance to its box is a lower
              // bound on its distance: skip shapes that cannot win.
              float bd = boxDist(p, s.b);
              // Inside a box there is no such bound, so the shape has to be evaluated.
              if (bd > 0 && bd >= best) continue;
              best = std::min(best, s.d(p));
            }
            return best;
          },
          b};
}

Shape smoothUnion(const Shape& a, const Shape& b, float k) {
  return {[a, b, k](V2 p) {
            float d1 = a.d(p), d2 = b.d(p);
            float h = std::clamp(0.5f + 0.5f * (d2 - d1) / k, 0.f, 1.f);
            // Where both distances are equal the result is k / 4 lower, a 2 px bulge for k = 8.
            // Once they differ by k or more this is the plain minimum.
            return lerp(d2, d1, h) - k * h * (1.f - h);
          },
          boxGrow(boxUnion(a.b, b.b), k)};
}

Shape grow(const Shape& a, float r) {
  // A negative r shrinks the shape; the box then stays as it was, larger than needed but valid.
  return {[a, r](V2 p) { return a.d(p) - r; }, boxGrow(a.b, std::max(r, 0.f))};
}

Shape move(const Shape& a, V2 o) {
  return {[a, o](V2 p) { return a.d(p - o); }, {a.b.x0 + o.x, a.b.y0 + o.y, a.b.x1 + o.x, a.b.y1 + o.y}};
}

Shape rotated(const Shape& a, float ang, V2 pv) {
  Box b{kBig, kBig, -kBig, -kBig};
  V2 corners[4] = {{a.b.x0, a.b.y0}, {a.b.x1, a.b.y0}, {a.b.x0, a.b.y1}, {a.b.x1, a.b.y1}};
  for (V2 c : corners) {
    V2 q = rot(c - pv, ang) + pv;
    b = boxUnion(b, {q.x, q.y, q.x, q.y});
  }
  // The point is turned back by the opposite angle, while the box encloses the corners turned
  // forward.
  return {[a, ang, pv](V2 p) { return a.d(rot(p - pv, -ang) + pv); }, b};
}

Shape scaled(const Shape& a, V2 s, V2 pv) {
  // Under uneven scaling the smaller factor keeps the result from overstating the distance. Both
  // factors must be positive.
  float m = std::min(s.x, s.y);
  Box b{pv.x + (a.b.x0 - pv.x) * s.x, pv.y + (a.b.y0 - pv.y) * s.y, pv.x + (a.b.x1 - pv.x) * s.x,
        pv.y + (a.b.y1 - pv.y) * s.y};
  return {[a, s, pv, m](V2 p) {
            V2 q{pv.x + (p.x - pv.x) / s.x, pv.y + (p.y - pv.y) / s.y};
            return a.d(q) * m;
          },
          b};
}

Shape invert(const Shape& a) {
  return {[a](V2 p) { return -a.d(p); }, kHuge};
}

Paint solid(Color c) {
  return [c](V2) { return c; };
}
Paint vgrad(float y0, Color c0, float y1, Color c1) {
  return [=](V2 p) { return mix(c0, c1, clamp01((p.y - y0) / (y1 - y0))); };
}
Paint hgrad(float x0, Color c0, float x1, Color c1) {
  return [=](V2 p) { return mix(c0, c1, clamp01((p.x - x0) / (x1 - x0))); };
}
Paint radial(V2 c, float r0, Color c0, float r1, Color c1) {
  return [=](V2 p) { return mix(c0, c1, clamp01((len(p - c) - r0) / (r1 - r0))); };
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {
  st_.cx0 = 0;
  st_.cy0 = 0;
  st_.cx1 = static_cast<float>(w);
  st_.cy1 = static_cast<float>(h);
  st_.opacity = 1.f;
}

void Canvas::save() { stack_.push_back(st_); }
void Canvas::restore() {
  // A restore without a matching save leaves the state as it is.
  if (stack_.empty()) return;
  st_ = stack_.back();
  stack_.pop_back();
}

// The offset passes through the current matrix, so the order of calls matters: after scaling by 2,
// a move of 10 shifts by 20 px.
void Canvas::translate(float x, float y) {
  Xf& m = st_.xf;
  m.tx += m.a * x + m.b * y;
  m.ty += m.c * x + m.d * y;
}
void Canvas::rotate(float ang) {
  Xf& m = st_.xf;
  float c = std::cos(ang), s = std::sin(ang);
  // Works on a copy because every product needs the old values.
  Xf n = m;
  n.a = m.a * c + m.b * s;
  n.b = -m.a * s + m.b * c;
  n.c = m.c * c + m.d * s;
  n.d = -m.c * s + m.d * c;
  m = n;
}
void Canvas::scale(float sx, float sy) {
  Xf& m = st_.xf;
  m.a *= sx;
  m.c *= sx;
  m.b *= sy;
  m.d *= sy;
}
// The pixel-space bounds of a local box under the transform.
static Box transformed(const Xf& m, Box b) {
  float xs[2] = {b.x0, b.x1}, ys[2] = {b.y0, b.y1};
  Box out{kBig, kBig, -kBig, -kBig};
  for (float lx : xs)
    for (float ly : ys) {
      float px = m.a * lx + m.b * ly + m.tx, py = m.c * lx + m.d * ly + m.ty;
      out.x0 = std::min(out.x0, px);
      out.y0 = std::min(out.y0, py);
      out.x1 = std::max(out.x1, px);
      out.y1 = std::max(out.y1, py);
    }
  return out;
}

void Canvas::clip(float x, float y, float w, float h) {
  // Clips can only narrow until restore. Under rotation the clip is the upright box around the
  // turned rectangle.
  Box c = transformed(st_.xf, {x, y, x + w, y + h});
  st_.cx0 = std::max(st_.cx0, c.x0);
  st_.cy0 = std::max(st_.cy0, c.y0);
  st_.cx1 = std::min(st_.cx1, c.x1);
  st_.cy1 = std::min(st_.cy1, c.y1);
}
void Canvas::opacity(float o) { st_.opacity *= o; }

void Canvas::blend(int x, int y, Color c, float cov) {
  float a = c.a * cov * st_.opacity;
  if (a <= 0) return;
  Color& d = px_[static_cast<size_t>(y) * w_ + x];
  // Source-over with straight alpha, hence the division by the result's alpha. Half-opaque paint
  // over a half-opaque pixel gives 0.75, with colours weighted 2 to 1. The caller keeps x and y on
  // the canvas.
  float outA = a + d.a * (1 - a);
  if (outA <= 1e-6f) return;
  float k = d.a * (1 - a);
  d.r = (c.r * a + d.r * k) / outA;
  d.g = (c.g * a + d.g * k) / outA;
  d.b = (c.b * a + d.b * k) / outA;
  d.a = outA;
}

template <typename F>
static void rasterise(const Xf& m, Box b, float cx0, float cy0, float cx1, float cy1, int w, int h,
                      float pad, F&& f) {
  Box t = transformed(m, b);
  float x0 = std::max(t.x0 - pad, cx0);
  float y0 = std::max(t.y0 - pad, cy0);
  float x1 = std::min(t.x1 + pad, cx1);
  float y1 = std::min(t.y1 + pad, cy1);
  int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
  int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  int ix1 = std::min(w, static_cast<int>(std::ceil(x1)));
  int iy1 = std::min(h, static_cast<int>(std::ceil(y1)));
  float det = m.a * m.d - m.b * m.c;
  // A transform squashed flat has no inverse, so nothing is drawn.
  if (std::fabs(det) < 1e-9f) return;
  float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
  // Turns local distances into pixels. This is exact for even scaling; scaling by 4 and 1 uses the
  // mean factor 2.
  float sc = std::sqrt(std::fabs(det));
  for (int y = iy0; y < iy1; y++)
    for (int x = ix0; x < ix1; x++) {
      float px = x + 0.5f - m.tx, py = y + 0.5f - m.ty;
      V2 l{ia * px + ib * py, ic * px + id * py};
      f(x, y, l, sc);
    }
}

void Canvas::fill(const Shape& s, const Paint& p, float soft) {
  if (s.b.x0 > s.b.x1 || s.b.y0 > s.b.y1) return;
  rasterise(st_.xf, s.b, st_.cx0, st_.cy0, st_.cx1, st_.cy1, w_, h_, soft + 1.f,
            [&](int x, int y, V2 l, float sc) {
              float d = s.d(l) * sc;
              // Coverage is one half on the edge and runs to 1 and 0 over soft pixels. With soft =
              // 1, a centre 0.25 px outside gets 0.25. The padding above makes room for this ramp.
              float cov = clamp01(0.5f - d / soft);
              if (cov <= 0) return;
              // The paint gets the local point, so gradients move with the transform.
              blend(x, y, p(l), cov);
            });
}

void Canvas::fill(const Shape& s, Color c, float soft) { fill(s, solid(c), soft); }

void Canvas::erase(const Shape& s, float strength, float soft) {
  rasterise(st_.xf, s.b, st_.cx0, st_.cy0, st_.cx1, st_.cy1, w_, h_, soft + 1.f,
            [&](int x, int y, V2 l, float sc) {
              float cov = clamp01(0.5f - s.d(l) * sc / soft) * strength;
              if (cov <= 0) return;
              // Lowers alpha and keeps the colour; the state's opacity plays no part.
              px_[static_cast<size_t>(y) * w_ + x].a *= 1.f - cov;
            });
}

// Copies pixel for pixel, ignoring the transform but obeying the clip and opacity.
void Canvas::blit(const Canvas& src, int dx, int dy, float a) {
  for (int y = 0; y < src.h_; y++)
    for (int x = 0; x < src.w_; x++) {
      int tx = x + dx, ty = y + dy;
      if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
      if (tx < st_.cx0 || ty < st_.cy0 || tx >= st_.cx1 || ty >= st_.cy1) continue;
      blend(tx, ty, src.get(x, y), a);
    }
}

void Canvas::mulAlpha(float f) {
  for (Color& c : px_) c.a *= f;
}

// Reaches the whole canvas regardless of clip, and keeps alpha.
void Canvas::tint(Color t, float k) {
  for (Color& c : px_) {
    c.r = lerp(c.r, t.r, k);
    c.g = lerp(c.g, t.g, k);
    c.b = lerp(c.b, t.b, k);
  }
}

bool Canvas::savePng(const std::string& path) const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  auto q = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.f)); };
  auto at = [&](int x, int y) -> const Color& { return px_[static_cast<size_t>(y) * w_ + x]; };
  for (int y = 0; y < h_; y++) {
    // Rows step by pitch, which may be larger than four bytes per pixel.
    auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < w_; x++) {
      Color c = at(x, y);
      // Visibility is judged after rounding, so a faint alpha that rounds to 0 counts as invisible
      // here and among the neighbours.
      uint8_t a = q(c.a);
      if (a == 0) {
        // Invisible pixels next to the shape take its colour, so renderers that
        // filter straight alpha do not pull a dark fringe in; the rest are zero.
        Color sum{};
        float n = 0;
        for (int oy = -1; oy <= 1; oy++)
          for (int ox = -1; ox <= 1; ox++) {
            int nx = x + ox, ny = y + oy;
            if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_ || q(at(nx, ny).a) == 0) continue;
            const Color& o = at(nx, ny);
            sum.r += o.r;
            sum.g += o.g;
            sum.b += o.b;
            n += 1;
          }
        c = n > 0 ? Color{sum.r / n, sum.g / n, sum.b / n, 0} : Color{};
      }
      row[x * 4 + 0] = q(c.r);
      row[x * 4 + 1] = q(c.g);
      row[x * 4 + 2] = q(c.b);
      row[x * 4 + 3] = a;
    }
  }
  // The result is kept so the surface is freed whether or not the write worked.
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace art
