/*
 * Draws shapes in the flat toon style, builds text out of a small bitmap font, and writes finished
 * canvases to disk as PNG files with a JSON manifest. Text goes from character rows to one shape
 * per letter, then to a single union that is painted like any other shape. On the output side,
 * each successful save appends an entry to a shared list. Writing the manifest and verifying the
 * files both read that list, so they belong after the last save.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "art.hpp"

namespace art {

// Paints only the inner shading, so the caller must already have filled s. A negative depth is
// derived from the height of the bounds, while zero turns that band off. For a height of 50 the
// shade is 6 deep, the highlight 11 and its inset 3.5. Because the bounds may be looser than the
// shape, a shape with oversized bounds gets deeper bands unless explicit depths are given.
void shadeOnly(Canvas& cv, const Shape& s, Color fill, const Toon& t) {
  float h = s.b.y1 - s.b.y0;
  float sd = t.shadeDepth >= 0 ? t.shadeDepth : std::clamp(h * 0.12f, 2.f, 10.f);
  float hd = t.hlDepth >= 0 ? t.hlDepth : std::clamp(h * 0.22f, 2.5f, 22.f);
  // Subtracting a copy raised by sd leaves just the strip along the bottom edges, which follows
  // the contour of the shape.
  if (t.shade > 0 && sd > 0) cv.fill(s - move(s, {0, -sd}), darker(fill, t.shade), 1.5f);
  if (t.highlight > 0 && hd > 0) {
    // Insetting first keeps the highlight off the rim; subtracting a lowered copy then leaves a
    // strip along the top edges.
    float inset = std::clamp(h * 0.07f, 1.5f, 6.f);
    Shape in = grow(s, -inset);
    cv.fill(in - move(in, {0, hd}), alpha(lighter(fill, t.highlight), 0.85f * fill.a), 2.f);
  }
}

// Order matters: the grown silhouette goes down first and the fill covers its middle, leaving a
// line outside s. The drawing therefore extends t.outline beyond the shape on every side.
void toon(Canvas& cv, const Shape& s, Color fill, const Toon& t) {
  if (t.outline > 0) cv.fill(grow(s, t.outline), t.line);
  cv.fill(s, fill);
  shadeOnly(cv, s, fill, t);
}

void toon(Canvas& cv, const Shape& s, Color fill, float outline) {
  Toon t;
  t.outline = outline;
  toon(cv, s, fill, t);
}

// ---- blocky font ----------------------------------------------------------

namespace {
// Built once, on first use. Every glyph needs exactly seven rows of equal length, since glyph()
// reads rows 0 to 6 and glyphW() measures only the first.
const std::map<char, std::vector<const char*>>& glyphTable() {
  static const std::map<char, std::vector<const char*>> g = {
      {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
      {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
      {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
      {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
      {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
      {'G', {".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."}},
      {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
      {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
      {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
      {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
      {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#", "#...#", "#...#"}},
      {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
      {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
      {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
      {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
      {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
      {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
      {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
      {'W', {"#...#", "#...#", "#...#", "#...#", "#.#.#", "##.##", "#...#"}},
      {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
      {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
      {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
      {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
      {'1', {".##", "###", ".##", ".##", ".##", ".##", ".##"}},
      {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
      {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
      {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
      {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
      {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
      {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
      {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
      {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
      {'!', {"#", "#", "#", "#", "#", ".", "#"}},
      {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
      {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
      {'-', {".....", ".....", ".....", "####.", ".....", ".....", "....."}},
      {'.', {".", ".", ".", ".", ".", ".", "#"}},
  };
  return g;
}

int glyphW(char c) {
  if (c == ' ') return 3;
  auto it = glyphTable().find(c);
  return it == glyphTable().end() ? 3 : static_cast<int>(std::string(it->second[0]).size());
}

// Requires a character present in the table, because at() throws otherwise; glyphs() checks this
// first. o is the top-left corner of the inked area.
Shape glyph(char c, V2 o, const Font& f) {
  const auto& rows = glyphTable().at(c);
  int w = glyphW(c);
  // Treats cells outside the grid as empty, so the neighbour tests below need no edge checks of
  // their own.
  auto on = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < 7 && rows[static_cast<size_t>(y)][x] == '#';
  };
  auto at = [&](int x, int y) { return V2{o.x + x * f.cw + f.hw, o.y + y * f.ch + f.hw}; };
  std::vector<Shape> pieces;
  for (int y = 0; y < 7; y++)
    for (int x = 0; x < w; x++) {
      if (!on(x, y)) continue;
      pieces.push_back(bar(at(x, y), at(x, y), f.hw, f.rr));
      // Looking only right and down joins each adjacent pair once.
      if (on(x + 1, y)) pieces.push_back(bar(at(x, y), at(x + 1, y), f.hw, f.rr));
      if (on(x, y + 1)) pieces.push_back(bar(at(x, y), at(x, y + 1), f.hw, f.rr));
      // Diagonal steps become slanted strokes: the hull of the two cells,
      // so its edges line up with the neighbouring squares.
      for (int dir : {1, -1}) {
        // Skipped when either cell beside the diagonal is set, as straight bars already join the
        // corner there. In 'N', cell (1,1) links to (2,2) because (2,1) and (1,2) are both empty.
        if (!on(x + dir, y + 1) || on(x + dir, y) || on(x, y + 1)) continue;
        V2 a = at(x, y), b = at(x + dir, y + 1);
        // The hull is built smaller by f.rr and grown back below, which rounds its corners and
        // restores the half-width f.hw. f.rr must not exceed f.hw, or h turns negative.
        float h = f.hw - f.rr, s = static_cast<float>(dir);
        std::vector<V2> hull = {{a.x - s * h, a.y - h}, {a.x + s * h, a.y - h}, {b.x + s * h, b.y - h},
                                {b.x + s * h, b.y + h}, {b.x - s * h, b.y + h}, {a.x - s * h, a.y + h}};
        // Mirroring for dir -1 flips the winding, so reversing keeps both directions in the same
        // point order.
        if (dir < 0) std::reverse(hull.begin(), hull.end());
        pieces.push_back(grow(poly(hull), f.rr));
      }
    }
  return unionAll(pieces);
}
}  // namespace

float textWidth(const std::string& s, const Font& f) {
  float w = 0;
  for (size_t i = 0; i < s.size(); i++) {
    // Distance from first to last cell centre plus a half-width at each end. With cw 4, hw 2.5 and
    // gap 1, "AI" is 21 + 4 + 13 = 38; no gap follows the last letter.
    w += (glyphW(s[i]) - 1) * f.cw + 2 * f.hw;
    if (i + 1 < s.size()) w += f.gap * f.cw;
  }
  return w;
}

// Spaces and characters without a glyph, such as lowercase letters, advance by three columns but
// add no shape, so indices in the result need not match positions in s. The advance must stay in
// step with textWidth(), or centred labels drift.
std::vector<Shape> glyphs(const std::string& s, V2 o, const Font& f) {
  std::vector<Shape> out;
  float x = o.x;
  for (char c : s) {
    if (c != ' ' && glyphTable().count(c)) out.push_back(glyph(c, {x, o.y}, f));
    x += (glyphW(c) - 1) * f.cw + 2 * f.hw + f.gap * f.cw;
  }
  return out;
}

Shape text(const std::string& s, V2 o, const Font& f) { return unionAll(glyphs(s, o, f)); }

// c is the centre of the text, while text() wants the top-left corner, hence the half-size
// offsets. Seven rows span six steps of f.ch plus a half-width at both ends.
void label(Canvas& cv, const std::string& s, V2 c, const Font& f, Color fill, float outline) {
  float w = textWidth(s, f);
  float h = 6 * f.ch + 2 * f.hw;
  Shape t = text(s, {c.x - w / 2, c.y - h / 2}, f);
  // Drawn before the letters so that their own outline covers all but a lower lip; an outline of 5
  // drops it by 4.
  cv.fill(grow(move(t, {0, outline * 0.8f}), outline), pal::ink);
  Toon tn;
  tn.outline = outline;
  tn.highlight = 0;
  tn.shade = 0.12f;
  toon(cv, t, fill, tn);
}

// ---- output ----------------------------------------------------------------

void Out::save(const std::string& rel, const Canvas& cv, nlohmann::ordered_json extra) {
  std::filesystem::path p = std::filesystem::path(root_) / rel;
  std::filesystem::create_directories(p.parent_path());
  // A failed write clears ok_ and returns before an entry is added, so the manifest lists only
  // images that were written.
  if (!cv.savePng(p.string())) {
    std::fprintf(stderr, "artgen: cannot write %s: %s\n", p.string().c_str(), SDL_GetError());
    ok_ = false;
    return;
  }
  nlohmann::ordered_json e;
  e["file"] = rel;
  e["w"] = cv.width();
  e["h"] = cv.height();
  // The default extra is null rather than an object and adds nothing. Keys are assigned last, so
  // an extra named "w" would replace the measured width.
  if (extra.is_object())
    for (auto& [k, v] : extra.items()) e[k] = v;
  entries_.push_back(e);
}

bool Out::writeManifest() const {
  nlohmann::ordered_json m;
  m["pixels_per_unit"] = 64;
  m["images"] = entries_;
  std::ofstream f(std::filesystem::path(root_) / "manifest.json");
  f << m.dump(1) << "\n";
  // A file that could not be opened leaves the stream failed, which makes the result false.
  return static_cast<bool>(f);
}

// Checks only recorded entries, so an image whose save failed shows up in ok_ and not here. The
// loop carries on after a mismatch to report each bad file in one run.
bool Out::verify() const {
  bool good = true;
  for (const auto& e : entries_) {
    std::string p = (std::filesystem::path(root_) / e["file"].get<std::string>()).string();
    SDL_Surface* s = IMG_Load(p.c_str());
    if (!s || s->w != e["w"].get<int>() || s->h != e["h"].get<int>()) {
      std::fprintf(stderr, "artgen: %s does not reload with its listed size\n", p.c_str());
      good = false;
    }
    if (s) SDL_FreeSurface(s);
  }
  return good;
}

}  // namespace art
