#include "engine/audio/AudioSystem.hpp"

#include <algorithm>

#include "engine/JsonText.hpp"
#include "engine/audio/AudioParts.hpp"
#include "engine/scene/PartParsers.hpp"

namespace tt {
namespace {

using json = nlohmann::json;


// Reads "volume" (0 to 1, default 1); false after reporting an error.
bool checkVolume(const json& v, PartCheck& check) {
    auto it = v.find("volume");
    if (it == v.end()) return true;
    if (!it->is_number() || !(it->get<double>() >= 0 && it->get<double>() <= 1)) {
        check.error("/volume", "expected a number from 0 to 1");
        return false;
    }
    return true;
}

float volumeOf(const json& v) { return v.contains("volume") ? v.at("volume").get<float>() : 1.0f; }

void onlyKeys(const json& v, PartCheck& check, std::initializer_list<const char*> keys) {
    for (auto& item : v.items()) {
        const std::string& key = item.key();
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
            check.error("/" + key, "unknown key " + inQuotes(key));
    }
}

void checkSource(const json& v, PartCheck& check) {
    if (!v.is_object()) {
        check.error("", "expected an object such as {\"volume\": 1}");
        return;
    }
    onlyKeys(v, check, {"volume", "clip", "playOnAwake", "loop"});
    checkVolume(v, check);
    bool hasClip = false;
    if (auto c = v.find("clip"); c != v.end() && check.clip(*c, "/clip"))
        hasClip = !c->get_ref<const std::string&>().empty();
    if (auto p = v.find("playOnAwake"); p != v.end()) {
        if (!p->is_boolean()) check.error("/playOnAwake", "expected true or false");
        else if (p->get<bool>() && !hasClip && !v.contains("clip"))
            check.error("/playOnAwake", "a source that plays on its own needs a \"clip\"");
    }
    if (auto l = v.find("loop"); l != v.end() && !l->is_boolean()) check.error("/loop", "expected true or false");
}

void buildSource(Object& o, const json& v, PartBuild& build) {
    AudioClip clip{v.value("clip", std::string())};
    o.setAudio(std::make_unique<AudioSourcePart>(o, build.scene().engine().audioSystem(), volumeOf(v),
                                                 std::move(clip), v.value("playOnAwake", false),
                                                 v.value("loop", true)));
}

void checkMusic(const json& v, PartCheck& check) {
    if (!v.is_object()) {
        check.error("", "expected an object such as {\"clip\": \"music_level\", \"volume\": 0.6}");
        return;
    }
    onlyKeys(v, check, {"clip", "volume"});
    checkVolume(v, check);
    auto c = v.find("clip");
    if (c == v.end() || (c->is_string() && c->get_ref<const std::string&>().empty()))
        check.error("/clip", "a music object needs a clip");
    else check.clip(*c, "/clip");
}

void buildMusic(Object& o, const json& v, PartBuild& build) {
    o.addPart(std::make_unique<MusicPart>(o, build.scene().engine().audioSystem(),
                                          AudioClip{v.at("clip").get<std::string>()}, volumeOf(v)));
}

// Also at static initialisation: this file is always linked with the
// engine, and the checker (--check) runs without one.
[[maybe_unused]] const bool kRegistered = (registerAudioParts(), true);

}  // namespace

void registerAudioParts() {
    auto& parsers = PartParsers::instance();
    if (!parsers.find("audio")) parsers.add({"audio", checkSource, buildSource});
    if (!parsers.find("music")) parsers.add({"music", checkMusic, buildMusic});
}

AudioSystem::AudioSystem(Engine& engine, bool wantDevice)
    : engine_(engine), backend_(makeSilentBackend()), wantDevice_(wantDevice) {}

AudioSystem::~AudioSystem() {
    // A device still opening is waited for, so its thread never outlives us.
    if (opening_.valid()) opening_.wait();
}

void AudioSystem::openDevice(bool verbose) {
    if (!wantDevice_ || opening_.valid() || backend_->audible()) return;
    wantDevice_ = false;
    Log& log = engine_.engineLog();
    // Opening a device takes tens of milliseconds, and a failure that long
    // again: the game draws meanwhile and is silent until it is ready.
    opening_ = std::async(std::launch::async, [&log, verbose] {
        OpenedDevice d;
        d.backend = openMixerBackend(log, d.why, !verbose);
        releaseSdlThreadState();
        return d;
    });
}

void AudioSystem::waitForDevice() {
    if (!opening_.valid()) return;
    opening_.wait();
    takeDevice();
}

void AudioSystem::takeDevice() {
    if (!opening_.valid() || opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    OpenedDevice d = opening_.get();
    if (!d.backend) {
        engine_.engineLog().info("no sound device (" + d.why + "); the game runs without sound");
        return;
    }
    // What the game already asked for carries over; the pause goes first, so
    // a game started muted never sounds.
    backend_ = std::move(d.backend);
    applyPause();
    backend_->setMasterVolumes(musicVolume_, effectsVolume_);
    if (musicOn_ && clipExists(musicClip_)) backend_->startMusic(musicClip_, clipFile(musicClip_), musicClipVolume_);
    for (auto& [handle, loop] : loops_) loop.inBackend = backend_->startLoop(loop.clip, clipFile(loop.clip), loop.volume);
}

void AudioSystem::close() {
    if (opening_.valid()) {
        opening_.wait();
        opening_.get();  // dropped: the device closes again at once
    }
    if (!backend_->audible()) return;
    backend_ = makeSilentBackend();
    for (auto& [handle, loop] : loops_) loop.inBackend = -1;
    applyPause();
}

std::filesystem::path AudioSystem::clipFile(const std::string& clip) const {
    return engine_.options().gameDir / "audio" / (clip + ".wav");
}

bool AudioSystem::clipExists(const std::string& clip) {
    auto it = files_.find(clip);
    if (it != files_.end()) return it->second;
    std::error_code ec;
    const auto file = clipFile(clip);
    bool ok = std::filesystem::is_regular_file(file, ec);
    if (!ok) engine_.engineLog().error("sound " + inQuotes(clip) + " has no file " + file.generic_string());
    files_.emplace(clip, ok);
    return ok;
}

void AudioSystem::traceSound(std::initializer_list<std::string_view> parts, const char* notHeard) {
    // Sounds play every few frames: without a trace the line is never built.
    if (!engine_.tracer().enabled()) return;
    std::string line;
    for (std::string_view p : parts) line += p;
    if (notHeard) {
        line += " (not heard: ";
        line += notHeard;
        line += ')';
    }
    engine_.tracer().line("sound", line);
}

const char* AudioSystem::unplayable(const Object& source, const std::string& clip) {
    bool exists = clipExists(clip);
    if (!source.activeInHierarchy()) return "inactive";
    return exists ? nullptr : "no file";
}

void AudioSystem::playOnce(const Object& source, const std::string& clip, float volume) {
    const char* why = unplayable(source, clip);
    if (!why && paused_) why = "paused";
    if (!why && suspended_) why = "suspended";
    // Copies started together (six crates dropped by one trap) would add up
    // to one sound several times as loud: the first is heard for all.
    if (!why && std::find(startedThisFrame_.begin(), startedThisFrame_.end(), clip) != startedThisFrame_.end())
        why = "started this frame already";
    if (!why) {
        startedThisFrame_.push_back(clip);
        backend_->playOnce(clip, clipFile(clip), volume);
    }
    traceSound({clip, " on ", source.name()}, why);
}

int AudioSystem::startLoop(const Object& source, const std::string& clip, float volume) {
    // A loop started during a pause plays on, held silent until the resume.
    const char* why = unplayable(source, clip);
    int handle = -1;
    if (!why) {
        // Playing as far as the game can tell even if the device refused it,
        // so both backends behave alike.
        handle = nextLoop_++;
        loops_[handle] = {backend_->startLoop(clip, clipFile(clip), volume), clip, volume};
    }
    traceSound({"loop start ", clip, " on ", source.name()}, why);
    return handle;
}

void AudioSystem::stopLoop(const Object& source, const std::string& clip, int handle) {
    if (auto it = loops_.find(handle); it != loops_.end()) {
        if (it->second.inBackend >= 0) backend_->stopLoop(it->second.inBackend);
        loops_.erase(it);
    }
    traceSound({"loop stop ", clip, " on ", source.name()});
}

void AudioSystem::addSource(AudioSourcePart& s) { sources_.push_back(&s); }

void AudioSystem::removeSource(AudioSourcePart& s) { std::erase(sources_, &s); }

void AudioSystem::addMusic(MusicPart& m) { music_.push_back(&m); }

void AudioSystem::removeMusic(MusicPart& m) {
    std::erase(music_, &m);
    // Removed: silent at once, not at the next frame.
    if (musicOn_ && musicId_ == m.activation()) {
        backend_->stopMusic();
        engine_.tracer().line("sound", "music stop " + musicClip_);
        musicOn_ = false;
    }
}

void AudioSystem::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    engine_.tracer().line("sound", paused ? "pause on" : "pause off");
    applyPause();
}

void AudioSystem::suspend(bool on) {
    if (on == suspended_) return;
    suspended_ = on;
    engine_.tracer().line("sound", on ? "suspend on" : "suspend off");
    applyPause();
}

void AudioSystem::setVolumes(float music, float effects) {
    musicVolume_ = std::clamp(music, 0.0f, 1.0f);
    effectsVolume_ = std::clamp(effects, 0.0f, 1.0f);
    backend_->setMasterVolumes(musicVolume_, effectsVolume_);
}

void AudioSystem::applyPause() { backend_->setPaused(paused_ || suspended_); }

void AudioSystem::sceneLoaded(Scene& scene) {
    sceneMusic_ = scene.settings().music;
    refresh();
}

void AudioSystem::sceneUnloading(Scene&) { sceneMusic_.clear(); }

void AudioSystem::animate(Scene&, float) {
    takeDevice();
    refresh();
    startedThisFrame_.clear();
}

void AudioSystem::refresh() {
    // Music: the latest music object switched on that is still active, else
    // the scene's own; the scene's keeps playing into a scene with the same.
    const MusicPart* best = nullptr;
    for (const MusicPart* m : music_)
        if (m->object().activeInHierarchy() && (!best || m->activation() > best->activation())) best = m;
    bool want = best || !sceneMusic_.empty();
    uint64_t id = best ? best->activation() : 0;
    const std::string& clip = best ? best->clip().name : sceneMusic_;
    if (!(want == musicOn_ && (!want || (id == musicId_ && clip == musicClip_)))) {
        if (musicOn_) {
            backend_->stopMusic();
            engine_.tracer().line("sound", "music stop " + musicClip_);
        }
        musicOn_ = want;
        if (want) {
            musicId_ = id;
            musicClip_ = clip;
            musicClipVolume_ = best ? best->volume() : 1.0f;
            std::string line = "music start " + clip + " on " + (best ? best->object().name() : "scene");
            if (clipExists(clip))
                backend_->startMusic(clip, clipFile(clip), musicClipVolume_);
            else line += " (not heard: no file)";
            engine_.tracer().line("sound", line);
        }
    }

    // Sources that play on their own. Index loop: playing adds no source,
    // but a failing one must not stop the others.
    for (size_t i = 0; i < sources_.size(); ++i) {
        AudioSourcePart* s = sources_[i];
        if (s->autoPlayDue() && s->object().activeInHierarchy()) s->autoPlay();
    }
}

}  // namespace tt
