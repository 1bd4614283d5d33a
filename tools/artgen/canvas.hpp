// Tiny anti-aliased software rasteriser built on signed distance functions:
// every shape is a distance field, so outlines, insets and unions are exact
// and edges get one pixel of coverage-based anti-aliasing for free.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

constexpr float kPi = 3.14159265358979f;

struct V2 {
  float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
inline float dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float len(V2 a) { return std::sqrt(dot(a, a)); }
inline V2 rot(V2 p, float ang) {
  float c = std::cos(ang), s = std::sin(ang);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

struct Color {
  float r = 0, g = 0, b = 0, a = 0;
};
Color rgb(uint32_t hex, float a = 1.f);
Color mix(Color a, Color b, float t);
Color lighter(Color c, float t);
Color darker(Color c, float t);
Color alpha(Color c, float a);

struct Box {
  float x0, y0, x1, y1;
};
Box boxUnion(Box a, Box b);
Box boxInter(Box a, Box b);
Box boxGrow(Box a, float r);

using Sdf = std::function<float(V2)>;
struct Shape {
  Sdf d;
  Box b;  // conservative local-space bounds of the negative region
};

Shape circle(V2 c, float r);
Shape ellipse(V2 c, float rx, float ry);
Shape rect(float x, float y, float w, float h, float r = 0);
Shape rectC(V2 c, float hw, float hh, float r = 0);
Shape poly(std::vector<V2> pts);
Shape seg(V2 a, V2 b, float r);
// A straight bar from a to b with square ends extended by hw, rounded by rr.
Shape bar(V2 a, V2 b, float hw, float rr);
Shape ring(V2 c, float r, float w);
Shape star(V2 c, float ro, float ri, int n, float rot);
Shape heart(V2 c, float size);
// Region y < yLine within x range (for cutting shapes).
Shape above(float yLine, float x0 = -1e4f, float x1 = 1e4f);

Shape operator|(const Shape& a, const Shape& b);
Shape operator&(const Shape& a, const Shape& b);
Shape operator-(const Shape& a, const Shape& b);
Shape unionAll(const std::vector<Shape>& v);
Shape smoothUnion(const Shape& a, const Shape& b, float k);
Shape grow(const Shape& a, float r);
Shape move(const Shape& a, V2 o);
Shape rotated(const Shape& a, float ang, V2 pivot);
Shape scaled(const Shape& a, V2 s, V2 pivot);
// Everything outside the shape (for masking with erase).
Shape invert(const Shape& a);

using Paint = std::function<Color(V2)>;
Paint solid(Color c);
Paint vgrad(float y0, Color c0, float y1, Color c1);
Paint hgrad(float x0, Color c0, float x1, Color c1);
Paint radial(V2 c, float r0, Color c0, float r1, Color c1);

// Affine map local -> pixel: px = a*x + b*y + tx, py = c*x + d*y + ty.
struct Xf {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

class Canvas {
 public:
  Canvas(int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }

  void save();
  void restore();
  void translate(float x, float y);
  void rotate(float ang);
  void scale(float sx, float sy);
  void scale(float s) { scale(s, s); }
  // Clip to a local-space rectangle (intersected with the current clip).
  void clip(float x, float y, float w, float h);
  void opacity(float o);

  // Source-over fill; soft widens the anti-aliasing ramp (in pixels).
  void fill(const Shape& s, const Paint& p, float soft = 1.f);
  void fill(const Shape& s, Color c, float soft = 1.f);
  // Destination-out: removes coverage*strength of alpha.
  void erase(const Shape& s, float strength = 1.f, float soft = 1.f);
  // Composite another canvas at an integer pixel offset.
  void blit(const Canvas& src, int dx, int dy, float alpha = 1.f);
  void mulAlpha(float f);
  void tint(Color c, float t);

  Color get(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
  bool savePng(const std::string& path) const;

 private:
  struct State {
    Xf xf;
    float cx0, cy0, cx1, cy1;
    float opacity;
  };
  void blend(int x, int y, Color c, float cov);
  int w_, h_;
  std::vector<Color> px_;
  State st_;
  std::vector<State> stack_;
};

// Small deterministic generator (independent of the standard library's
// distribution implementations, so output is identical everywhere).
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 1u) {}
  uint32_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  float uni() { return static_cast<float>(next() >> 8) / 16777216.f; }
  float range(float a, float b) { return a + (b - a) * uni(); }

 private:
  uint32_t s_;
};

}  // namespace art
