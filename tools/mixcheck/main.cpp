// Renders the sounds of a game trace offline through the mixer's rule, with
// and without voice limiting, and prints what is heard: the peak and RMS of
// the mix, how many copies sound at once, and how far each cue (a jump, a
// coin, a key) stands over the rest in the 100 ms after it starts.
// Usage: tool_mixcheck AUDIO_DIR TRACE [CUE | CUE@FRAME | FROM-TO]...
//   TRACE: the output of `traptrail --headless --trace ...`; its "FRAME sound ..."
//   lines are taken at 60 frames a second. Music plays at 0.5. CUE names a
//   cue (default: jump coin key stomp), CUE@FRAME also plays one at that
//   frame, FROM-TO measures peak and RMS over those frames too.
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/Voices.hpp"

namespace {

constexpr int kRate = 44100;
constexpr int kPerFrame = kRate / 60;
constexpr float kMusicVolume = 0.5f;

struct Event {
    int frame;
    std::string clip;
    bool music;
};

bool readClip(const std::string& dir, const std::string& name, tt::OfflineMix::Clip& c) {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    const std::string file = dir + "/" + name + ".wav";
    if (!SDL_LoadWAV(file.c_str(), &wav, &buf, &len)) {
        std::fprintf(stderr, "mixcheck: cannot read %s: %s\n", file.c_str(), SDL_GetError());
        return false;
    }
    // Music is kept at half the rate: brought up by linear steps between samples.
    const bool ok = wav.format == AUDIO_S16LSB && wav.channels == 1 && wav.freq > 0 && kRate % wav.freq == 0;
    if (ok) {
        c.name = name;
        const int up = kRate / wav.freq;
        const auto* s = reinterpret_cast<const int16_t*>(buf);
        const Uint32 n = len / 2;
        for (Uint32 i = 0; i < n; ++i) {
            const float a = static_cast<float>(s[i]) / 32768.f, b = static_cast<float>(s[i + 1 < n ? i + 1 : i]) / 32768.f;
            for (int k = 0; k < up; ++k) c.samples.push_back(a + (b - a) * static_cast<float>(k) / static_cast<float>(up));
        }
    } else {
        std::fprintf(stderr, "mixcheck: %s is not 16-bit mono at a rate dividing %d Hz\n", file.c_str(), kRate);
    }
    SDL_FreeWAV(buf);
    return ok;
}

// "42 sound explosion on trapBoom": a one-shot; "0 sound music start X on Y":
// music (a stop: music without a clip).
std::vector<Event> readTrace(const std::string& path) {
    std::vector<Event> v;
    std::ifstream f(path);
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        int frame;
        std::string kind, first;
        if (!(in >> frame >> kind >> first) || kind != "sound" || line.find("(not heard") != std::string::npos)
            continue;
        if (first == "music") {
            std::string what, clip;
            if (in >> what >> clip) v.push_back({frame, what == "start" ? clip : std::string(), true});
        } else if (first != "loop" && first != "pause" && first != "suspend") {
            v.push_back({frame, first, false});
        }
    }
    return v;
}

double rms(const std::vector<float>& s, size_t from, size_t to) {
    to = std::min(to, s.size());
    if (from >= to) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

double db(double v) { return v > 1e-9 ? 20 * std::log10(v) : -180; }

struct Rendered {
    std::vector<float> out;
    int maxVoices = 0;
    double meanVoices = 0;
};

Rendered render(const std::vector<Event>& events, const std::map<std::string, tt::OfflineMix::Clip>& clips,
                bool limit, const std::set<std::string>& skip) {
    tt::OfflineMix mix(kRate, limit);
    Rendered r;
    const int frames = events.empty() ? 0 : events.back().frame + 90;
    size_t e = 0;
    long voiceSum = 0;
    for (int f = 0; f < frames; ++f) {
        for (; e < events.size() && events[e].frame == f; ++e) {
            const Event& ev = events[e];
            if (ev.music && ev.clip.empty()) {
                mix.music(nullptr, 0);
                continue;
            }
            auto it = clips.find(ev.clip);
            if (it == clips.end() || skip.count(ev.clip)) continue;
            if (ev.music) mix.music(&it->second, kMusicVolume);
            else mix.playOnce(it->second, 1);
        }
        r.maxVoices = std::max(r.maxVoices, mix.voices());
        voiceSum += mix.voices();
        mix.render(kPerFrame, r.out);
    }
    r.meanVoices = frames ? static_cast<double>(voiceSum) / frames : 0;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tool_mixcheck AUDIO_DIR TRACE [CUE...]\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::set<std::string> cues;
    if (!std::ifstream(argv[2])) {
        std::fprintf(stderr, "mixcheck: cannot read the trace %s\n", argv[2]);
        return 1;
    }
    std::vector<Event> events = readTrace(argv[2]);
    int from = -1, to = -1;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (auto at = a.find('@'); at != std::string::npos) {
            cues.insert(a.substr(0, at));
            events.push_back({std::atoi(a.c_str() + at + 1), a.substr(0, at), false});
        } else if (a.find('-') != std::string::npos && std::isdigit(static_cast<unsigned char>(a[0]))) {
            from = std::atoi(a.c_str());
            to = std::atoi(a.c_str() + a.find('-') + 1);
        } else {
            cues.insert(a);
        }
    }
    if (cues.empty()) cues = {"jump", "coin", "key", "stomp"};
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    if (events.empty()) {
        std::fprintf(stderr, "mixcheck: no sound lines in %s\n", argv[2]);
        return 1;
    }
    std::map<std::string, tt::OfflineMix::Clip> clips;
    for (const Event& ev : events)
        if (!ev.clip.empty() && !clips.count(ev.clip) && !readClip(dir, ev.clip, clips[ev.clip])) return 1;

    for (bool limit : {false, true}) {
        Rendered all = render(events, clips, limit, {});
        Rendered rest = render(events, clips, limit, cues);
        float peak = 0;
        for (float s : all.out) peak = std::max(peak, std::fabs(s));
        std::printf("%s: peak %.3f (%.1f dBFS), RMS %.1f dBFS, voices at once max %d mean %.2f\n",
                    limit ? "limited  " : "unlimited", peak, db(peak), db(rms(all.out, 0, all.out.size())),
                    all.maxVoices, all.meanVoices);
        if (from >= 0 && to > from) {
            const size_t a = static_cast<size_t>(from) * kPerFrame, b = static_cast<size_t>(to) * kPerFrame;
            float p = 0;
            for (size_t i = a; i < std::min(b, all.out.size()); ++i) p = std::max(p, std::fabs(all.out[i]));
            std::printf("  frames %d-%d: peak %.1f dBFS, RMS %.1f dBFS\n", from, to, db(p), db(rms(all.out, a, b)));
        }
        // A cue over the rest: the mix with it against the mix without it.
        for (const Event& ev : events) {
            if (ev.music || !cues.count(ev.clip)) continue;
            const size_t at = static_cast<size_t>(ev.frame) * kPerFrame, to = at + kRate / 10;
            const double with = rms(all.out, at, to), without = rms(rest.out, at, to);
            std::printf("  %-6s at frame %4d: mix %.1f dB, rest %.1f dB, cue lifts the mix by %.1f dB\n",
                        ev.clip.c_str(), ev.frame, db(with), db(without), db(with) - db(without));
        }
    }
    return 0;
}
