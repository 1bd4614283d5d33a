// Generates every image the game uses, deterministically, plus manifest.json.
// Usage: tool_artgen [output_dir]          (default: game/art)
//        tool_artgen --check [dir]         verify committed files against the manifest
#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "art.hpp"

namespace {

// Every listed image must load with its listed size, and every PNG in the
// tree must be listed, so code and assets cannot drift apart silently.
int check(const std::string& dir) {
  namespace fs = std::filesystem;
  std::ifstream f(fs::path(dir) / "manifest.json");
  if (!f) {
    std::fprintf(stderr, "artgen: no manifest.json in %s\n", dir.c_str());
    return 1;
  }
  // The last argument turns exceptions off, so malformed JSON comes back as a discarded value and
  // ends in the message below instead of a crash.
  nlohmann::json m = nlohmann::json::parse(f, nullptr, false);
  if (m.is_discarded() || !m.contains("images")) {
    std::fprintf(stderr, "artgen: manifest.json is not valid\n");
    return 1;
  }
  int bad = 0;
  std::set<std::string> listed;
  for (const auto& e : m["images"]) {
    std::string rel = e.value("file", "");
    // Recorded before the load, so a listed file that fails to load is counted once and not
    // reported again as unlisted by the tree walk.
    listed.insert(rel);
    SDL_Surface* s = IMG_Load((fs::path(dir) / rel).string().c_str());
    if (!s) {
      std::fprintf(stderr, "artgen: missing or unreadable %s\n", rel.c_str());
      bad++;
      continue;
    }
    // A missing "w" or "h" falls back to -1, which no loaded surface can have, so an incomplete
    // entry counts as a mismatch.
    if (s->w != e.value("w", -1) || s->h != e.value("h", -1)) {
      std::fprintf(stderr, "artgen: %s is %dx%d, manifest says %dx%d\n", rel.c_str(), s->w, s->h, e.value("w", -1),
                   e.value("h", -1));
      bad++;
    }
    SDL_FreeSurface(s);
  }
  for (const auto& p : fs::recursive_directory_iterator(dir)) {
    if (p.path().extension() != ".png") continue;
    // Forward slashes on every platform, to match manifest names such as player/idle_0.png.
    std::string rel = fs::relative(p.path(), dir).generic_string();
    if (!listed.count(rel)) {
      std::fprintf(stderr, "artgen: %s is not in the manifest\n", rel.c_str());
      bad++;
    }
  }
  std::printf("artgen: checked %zu images, %d problem(s)\n", listed.size(), bad);
  return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A failed init is only reported; the run goes on.
  if (IMG_Init(IMG_INIT_PNG) == 0) std::fprintf(stderr, "artgen: %s\n", IMG_GetError());
  if (argc > 1 && std::string(argv[1]) == "--check") {
    int rc = check(argc > 2 ? argv[2] : "game/art");
    IMG_Quit();
    return rc;
  }
  std::string dir = argc > 1 ? argv[1] : "game/art";
  // One Out is passed through all the generators, so the manifest must be written after the last
  // of them.
  art::Out out(dir);
  art::makePlayer(out);
  art::makeTiles(out);
  art::makeItems(out);
  art::makeHazards(out);
  art::makeBoss(out);
  art::makeScenery(out);
  art::makeUi(out);
  art::makeIcons(out);
  art::makeChapter2(out);
  art::makeBossStages(out);
  art::makeRoads(out);
  art::makeLevels810(out);
  art::makeLooks(out);
  // Short-circuits in order: no manifest is written after a failed save, and verify() runs only
  // once the manifest has been written.
  bool good = out.ok() && out.writeManifest() && out.verify();
  IMG_Quit();
  if (!good) return 1;
  std::printf("artgen: wrote images and manifest to %s\n", dir.c_str());
  return 0;
}
