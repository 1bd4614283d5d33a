// Synthesises every sound effect and music loop, plus manifest.json.
// Usage: tool_sfxgen [output_dir]          (default: game/audio)
//        tool_sfxgen --check [dir]         verify committed files against the manifest
//        tool_sfxgen --levels [dir]        measure every sound; fails on clipping, clicks or poor balance
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "effects.hpp"
#include "levels.hpp"

namespace {

// Parse exceptions are switched off, so an absent file or broken JSON gives a discarded value and
// ends in the message, not a throw. Only the presence of "sounds" is tested; the callers read each
// entry themselves.
bool readManifest(const std::string& dir, nlohmann::json& m) {
  std::ifstream f(std::filesystem::path(dir) / "manifest.json");
  m = nlohmann::json::parse(f, nullptr, false);
  if (f && !m.is_discarded() && m.contains("sounds")) return true;
  std::fprintf(stderr, "sfxgen: no valid manifest.json in %s\n", dir.c_str());
  return false;
}

// Every listed sound must exist with its listed length and rate, and every
// WAV in the folder must be listed.
int check(const std::string& dir) {
  namespace fs = std::filesystem;
  nlohmann::json m;
  if (!readManifest(dir, m)) return 1;
  int bad = 0;
  std::set<std::string> listed;
  for (const auto& e : m["sounds"]) {
    std::string file = e.value("file", "");
    listed.insert(file);
    int rate = 0;
    long n = sfx::readWavInfo((fs::path(dir) / file).string(), rate);
    if (n < 0) {
      std::fprintf(stderr, "sfxgen: missing or malformed %s\n", file.c_str());
      bad++;
      continue;
    }
    double secs = static_cast<double>(n) / rate;
    // The fallback of -1 can't match a real length, so an entry without a duration is reported.
    // The 0.001 s tolerance covers the rounding in main: 1000 samples at 44100 Hz last 0.02268 s
    // but are listed as 0.023.
    if (rate != e.value("rate", 0) || std::fabs(secs - e.value("duration", -1.0)) > 0.001) {
      std::fprintf(stderr, "sfxgen: %s is %.3f s at %d Hz, manifest disagrees\n", file.c_str(), secs, rate);
      bad++;
    }
  }
  // Now the other direction. The set holds names as the manifest gives them, so the bare file name
  // is compared; subfolders are not searched.
  for (const auto& p : fs::directory_iterator(dir)) {
    if (p.path().extension() == ".wav" && !listed.count(p.path().filename().string())) {
      std::fprintf(stderr, "sfxgen: %s is not in the manifest\n", p.path().filename().string().c_str());
      bad++;
    }
  }
  std::printf("sfxgen: checked %zu sounds, %d problem(s)\n", listed.size(), bad);
  return bad ? 1 : 0;
}

// Every sound in the manifest measured; the table, then what is wrong.
int levels(const std::string& dir) {
  namespace fs = std::filesystem;
  nlohmann::json m;
  if (!readManifest(dir, m)) return 1;
  std::vector<sfx::Measured> all;
  for (const auto& e : m["sounds"]) {
    std::string file = e.value("file", "");
    sfx::Sound s(44100);
    if (!sfx::readWav((fs::path(dir) / file).string(), s)) {
      std::fprintf(stderr, "sfxgen: cannot read %s as 16-bit mono PCM\n", file.c_str());
      // Unlike check, which counts a bad file and goes on, this stops at the first one, so no
      // table is printed for an incomplete set.
      return 1;
    }
    all.push_back({fs::path(file).stem().string(), e.value("loop", false), sfx::measure(s)});
  }
  std::printf("%s", sfx::report(all).c_str());
  auto bad = sfx::problems(all);
  for (const auto& p : bad) std::printf("problem: %s\n", p.c_str());
  std::printf("sfxgen: measured %zu sounds, %zu problem(s)\n", all.size(), bad.size());
  return bad.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--levels") return levels(argc > 2 ? argv[2] : "game/audio");
  if (argc > 1 && std::string(argv[1]) == "--check") return check(argc > 2 ? argv[2] : "game/audio");
  // Any first argument other than the two flags is taken as the output directory.
  std::string dir = argc > 1 ? argv[1] : "game/audio";
  std::filesystem::create_directories(dir);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  bool ok = true;
  // Writes one sound, reads its header back and adds its manifest entry. A failure only clears ok,
  // so the remaining sounds are still tried and one run reports every failure; the exit code at
  // the end carries the result.
  auto emit = [&](const std::string& name, const sfx::Sound& s, bool loop) {
    std::string file = name + ".wav";
    std::string path = (std::filesystem::path(dir) / file).string();
    if (!sfx::writeWav(path, s)) {
      std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
      ok = false;
      return;
    }
    // Read the header back: a truncated write must not reach the repo.
    int rate = 0;
    // writeWav computes its result before its stream closes, so an error in the final flush can
    // only show up here.
    long n = sfx::readWavInfo(path, rate);
    if (n != static_cast<long>(s.s.size()) || rate != s.rate) {
      std::fprintf(stderr, "sfxgen: %s does not read back correctly\n", path.c_str());
      ok = false;
    }
    // The ordered type keeps keys in the order they are set; plain json would sort them and put
    // "duration" before "file".
    nlohmann::ordered_json e;
    e["file"] = file;
    e["duration"] = std::round(s.seconds() * 1000.0) / 1000.0;
    e["loop"] = loop;
    e["rate"] = s.rate;
    list.push_back(e);
  };
  for (const auto& e : sfx::makeEffects()) emit(e.name, e.sound, false);
  emit("music_menu", sfx::makeMenuMusic(), true);
  emit("music_level", sfx::makeLevelMusic(), true);
  emit("music_boss", sfx::makeBossMusic(), true);
  emit("music_night", sfx::makeNightMusic(), true);
  emit("music_canyon", sfx::makeCanyonMusic(), true);
  nlohmann::ordered_json m;
  m["sounds"] = list;
  std::ofstream f(std::filesystem::path(dir) / "manifest.json");
  f << m.dump(1) << "\n";
  // The manifest is written even after a failed sound, so callers must rely on the exit code and
  // not on the file being there.
  if (!f || !ok) return 1;
  std::printf("sfxgen: wrote %zu sounds and manifest to %s\n", list.size(), dir.c_str());
  return 0;
}
