// The application icon at the sizes desktops ask for: the hero peeking over
// a spiked edge on a sky tile, drawn once at 256 px and scaled down so every
// size shows the same picture.
#include <string>
#include <vector>

#include "art.hpp"

namespace art {

namespace {

void drawIcon(Canvas& cv, float s) {
  cv.save();
  cv.scale(s);
  // Rounded sky tile; desktops show icons on any background.
  Shape tile = rect(8, 8, 240, 240, 48);
  cv.fill(tile, vgrad(8, pal::skyTop, 248, pal::skyBottom));
  cv.fill(rect(8, 186, 240, 62) & tile, pal::earth);
  cv.fill(rect(8, 178, 240, 18, 6) & tile, pal::grass);
  // The trap: spikes rising out of the ground at the right.
  for (int i = 0; i < 3; i++) {
    float x = 150 + i * 30;
    toon(cv, poly({{x, 180}, {x + 15, 136}, {x + 30, 180}}), pal::stone, 3.f);
  }
  cv.save();
  cv.translate(34, 62);
  cv.scale(2.3f);
  HeroPose p;
  p.eyes = Eyes::Wide;
  p.mouth = Mouth::Oh;
  p.look = {2.5f, 0};
  drawHero(cv, p);
  cv.restore();
  cv.fill(grow(tile, 3) - tile, pal::ink);
  cv.restore();
}

}  // namespace

// The settings button: a white gear in the style of the other button icons
// (white face, ink outline, a drop shadow below).
void drawGear(Canvas& cv) {
  const V2 c{32, 32};
  std::vector<Shape> teeth;
  for (int i = 0; i < 8; i++) {
    float a = i * kPi / 4;
    teeth.push_back(rotated(rectC({c.x, c.y - 19}, 5.5f, 6, 1.5f), a, c));
  }
  Shape gear = (circle(c, 16) | unionAll(teeth)) - circle(c, 6.5f);
  cv.fill(grow(move(gear, {0, 2.5f}), 3.5f), pal::ink);
  Toon t;
  t.outline = 3.5f;
  t.highlight = 0;
  t.shade = 0.1f;
  toon(cv, gear, pal::white, t);
}

void makeIcons(Out& out) {
  {
    Canvas cv(64, 64);
    drawGear(cv);
    out.save("ui/icon_settings.png", cv);
  }
  for (int size : {16, 32, 48, 64, 128, 256}) {
    Canvas cv(size, size);
    drawIcon(cv, size / 256.f);
    out.save("icons/traptrail_" + std::to_string(size) + ".png", cv);
  }
}

}  // namespace art
