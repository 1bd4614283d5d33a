// Shared style, palette and output bookkeeping for the image generator.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "canvas.hpp"

namespace art {

namespace pal {
inline const Color ink = rgb(0x2B2238);
inline const Color white = rgb(0xFFFFFF);
inline const Color heroBody = rgb(0xFFCB47);
inline const Color heroCap = rgb(0x2F80ED);
inline const Color heroShoe = rgb(0x9A5530);
inline const Color blush = rgb(0xFF8E9E);
inline const Color earth = rgb(0xC77B3F);
inline const Color earthDark = rgb(0xA35F2E);
inline const Color grass = rgb(0x62C33F);
inline const Color grassLight = rgb(0x93E25C);
inline const Color grassDark = rgb(0x3E8E2C);
inline const Color wood = rgb(0xDE9B50);
inline const Color woodDark = rgb(0xA8642F);
inline const Color stone = rgb(0xA3A8B4);
inline const Color metal = rgb(0x8FA3BF);
inline const Color gold = rgb(0xFFC928);
inline const Color goldDark = rgb(0xE08F12);
inline const Color danger = rgb(0xE8403A);
inline const Color dangerDark = rgb(0xB02A2A);
inline const Color blue = rgb(0x3D8BFF);
inline const Color green = rgb(0x3DC256);
inline const Color yellow = rgb(0xFFD21F);
inline const Color pink = rgb(0xFF6FB5);
inline const Color purple = rgb(0x8A5CD6);
inline const Color orange = rgb(0xFF9A2E);
inline const Color skyTop = rgb(0x55B4FF);
inline const Color skyBottom = rgb(0xDDF5FF);
}  // namespace pal

struct Toon {
  float outline = 3.f;
  float highlight = 0.45f;  // how much lighter the top gloss is
  float shade = 0.16f;      // how much darker the bottom rim is
  float hlDepth = -1.f;     // <0: derived from the shape height
  float shadeDepth = -1.f;
  Color line = pal::ink;
};

// Flat fill + dark outline + soft top gloss + darker bottom rim.
void toon(Canvas& cv, const Shape& s, Color fill, const Toon& t);
void toon(Canvas& cv, const Shape& s, Color fill, float outline = 3.f);
// Gloss and rim only (for shapes whose outline was drawn as part of a group).
void shadeOnly(Canvas& cv, const Shape& s, Color fill, const Toon& t);

// Blocky letters on a 5x7 grid; cells are cw x ch apart, strokes 2*hw thick.
struct Font {
  float cw = 10, ch = 10, hw = 6, rr = 2, gap = 1.f;  // gap in cells
};
float textWidth(const std::string& s, const Font& f);
std::vector<Shape> glyphs(const std::string& s, V2 origin, const Font& f);
Shape text(const std::string& s, V2 origin, const Font& f);
// Draws centred text in white with an outline (labels on cards and banners).
void label(Canvas& cv, const std::string& s, V2 centre, const Font& f, Color fill, float outline);

class Out {
 public:
  explicit Out(std::string root) : root_(std::move(root)) {}
  void save(const std::string& rel, const Canvas& cv, nlohmann::ordered_json extra = {});
  bool writeManifest() const;
  // Reloads every written file and checks its size: a cheap guard against
  // a failed or truncated write reaching the committed assets.
  bool verify() const;
  bool ok() const { return ok_; }

 private:
  std::string root_;
  nlohmann::ordered_json entries_ = nlohmann::ordered_json::array();
  bool ok_ = true;
};

// Poses the hero can be drawn in (also used by cards and banners).
enum class Eyes { Open, Blink, Wide, Cross, Worried, Happy, Dizzy };
enum class Mouth { Smile, Open, Oh, Wavy, Grin };
struct HeroPose {
  V2 body{26.5f, 37};
  float r = 19.5f;
  float sx = 1, sy = 1;  // squash/stretch about the feet
  float tilt = 0;        // whole-body rotation about the body centre
  V2 footF{7, 20.5f}, footB{-6, 20.5f};  // relative to body centre
  V2 handF{19, 9}, handB{-19, 7};
  V2 look{1.5f, 0};
  Eyes eyes = Eyes::Open;
  Mouth mouth = Mouth::Smile;
  float capLift = 0;
  bool brows = false;  // worried brows
};
void drawHero(Canvas& cv, const HeroPose& p);
// Stretched upward, arms up and grinning: the take-off of a jump.
HeroPose leapPose();
void drawGhost(Canvas& cv, V2 c, float a);

void angryEyes(Canvas& cv, V2 c, float s, float gap, bool cross);
void teeth(Canvas& cv, V2 c, float w, float h);

// A hill ridge: circles along baseY, repeated every `period` px so the strip
// tiles; everything below baseY is solid.
// A vertical three-stop gradient over the whole canvas, `mid` at `midAt`
// of the height.
void skyGradient(Canvas& cv, Color top, Color mid, Color bot, float midAt);
Shape hillShape(uint32_t seed, int count, float period, float baseY, float rMin, float rMax, float h);
// Highest point of a hills strip's shape in column x (360 where it has none),
// for standing things on a ridge.
float topAt(const Shape& s, float x);

// Pebbles and flecks in a ground tile's earth from `yMin` down, kept off the
// edges so neighbouring tiles line up.
void earthSpots(Canvas& cv, uint32_t seed, float yMin, Color spot, Color fleck);
// Two courses of 32-wide blocks, the second offset by half a block: a wall
// tile. Each block's colour lies between `from` and `to`, at most `spread`
// of the way; `corner` rounds the blocks.
void blockCourses(Canvas& cv, Color from, Color to, float spread, float highlight, float corner, uint32_t seed);
void drawGroundTop(Canvas& cv, int edge);  // edge: 0 top, -1 left end, 1 right end
// The end cap of a ground tile at `edge` (-1 left, 1 right; 0 draws nothing):
// a rounded outer corner, outlined along the open side.
void groundEndCap(Canvas& cv, int edge);
void drawGroundFill(Canvas& cv);
void drawBox(Canvas& cv);
void drawSpikes(Canvas& cv);
void drawCoin(Canvas& cv, V2 c, float r, float turn);
void drawStar(Canvas& cv, V2 c, float r, bool on);
void drawCloud(Canvas& cv, V2 c, float s, int variant);
void drawHills(Canvas& cv, bool near, float yOff);
void drawTitleLogo(Canvas& cv, V2 centre, float scale);
void drawButtonFace(Canvas& cv, float x, float y, float w, float h, Color c, bool pressed);

void makePlayer(Out& out);
void makeTiles(Out& out);
void makeItems(Out& out);
void makeHazards(Out& out);
void makeBoss(Out& out);
void makeScenery(Out& out);
void makeUi(Out& out);
void makeIcons(Out& out);
void makeChapter2(Out& out);
void makeBossStages(Out& out);
void makeRoads(Out& out);  // looks of levels 6 and 7
void makeLevels810(Out& out);
void makeLooks(Out& out);  // per-level skies, hills and props; the jump dust

}  // namespace art
