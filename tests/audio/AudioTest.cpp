// Sound in a running headless engine: what the trace says is played, the
// global pause, suspension, looping sources, music objects, and the device.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <SDL_mixer.h>

#include "app/RunBinary.hpp"
#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "platform/Fields.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {

// Plays its clip once ("Shout") or its source's own clip looping ("Loop").
class Shouter final : public Component {
public:
    static constexpr const char* kTypeName = "Shouter";
    // The names given here are what the rest of the file relies on: sendOperation calls "Shout"
    // and "Loop", and the error lines for an empty clip quote "clip" and the operation.
    static void describe(Fields<Shouter>& f) {
        f.field("clip", &Shouter::clip).op("Shout", &Shouter::shout).op("Loop", &Shouter::loop);
    }
    AudioClip clip;
    void shout() { object().audio()->playOneShot(clip); }
    void loop() { object().audio()->play(); }
};

// Registers the type under its name so that fixture scenes can put it on their objects.
TT_REGISTER_COMPONENT(Shouter);

namespace {

using Lines = std::vector<std::string>;

// Used where a test needs the fixture's real path: in the expected missing-file message and on the
// command line of the built program.
const std::filesystem::path kGame = std::filesystem::path(TT_TEST_DIR) / "fixtures/anim";

// Every test begins with a headless engine from SetUp; a test that needs a real device starts a
// second time with headless off.
class AudioTest : public EngineHarness {
protected:
    AudioTest() : EngineHarness("fixtures/anim", "audio") {}
    void SetUp() override {
        freshDataDir();
        start(true);
    }
    // Takes the harness options and changes only the headless flag, then hands over to the start
    // of the base class, which this overload hides.
    void start(bool headless) {
        EngineOptions o = options();
        o.headless = headless;
        EngineHarness::start(o);
    }
    // The trace's sound lines since the last call: "frame text".
    Lines sounds() {
        Lines out;
        for (auto& l : traceLines()) {
            // Cuts "7 sound jump on MC" at its first blank, checks for " sound " there, and joins
            // the frame to what follows the seven characters: "7 jump on MC". Each trace line must
            // contain a blank, since compare throws when at is npos.
            auto at = l.find(' ');
            if (l.compare(at, 7, " sound ") == 0) out.push_back(l.substr(0, at) + " " + l.substr(at + 7));
        }
        // Emptying the trace makes each call return only what is new, so a test can call sounds()
        // and drop the result to discard the lines that loading a scene produced.
        clearTrace();
        return out;
    }
    // A window run whose device is opened on the named SDL audio driver.
    void openDeviceOn(const char* driver) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        // The driver variable is set before the engine starts and removed only once waitForDevice
        // has returned, so it covers the whole opening but does not leak into later tests.
        start(false);
        engine_->audioSystem().openDevice();
        engine_->audioSystem().waitForDevice();
        ::unsetenv("SDL_AUDIODRIVER");
    }
    // Plays a clip by name straight on the object's source, without going through a Shouter, so
    // objects lacking that component can be used too.
    void shout(const std::string& object, const std::string& clip) {
        obj(object).audio()->playOneShot(AudioClip{clip});
    }
};

TEST_F(AudioTest, EverySoundPlayedIsInTheTrace) {
    load("sound");
    EXPECT_EQ(sounds(), (Lines{"0 loop start hum on Engine"})) << "a source that plays on its own";
    frames(7);  // MC's animation event at frame 7 shouts
    // Played twice in one frame on purpose: the trace gets a line for each try, while the error
    // about the missing file is logged once.
    shout("MC", "nothing");
    shout("MC", "nothing");
    EXPECT_EQ(sounds(), (Lines{"7 jump on MC", "7 nothing on MC (not heard: no file)",
                               "7 nothing on MC (not heard: no file)"}));
    EXPECT_EQ(logged(LogLevel::Error),
              (Lines{"sound 'nothing' has no file " + (kGame / "audio/nothing.wav").generic_string()}));
    shout("Parked", "jump");
    EXPECT_EQ(sounds(), (Lines{"7 jump on Parked (not heard: inactive)"}));
}

TEST_F(AudioTest, OneSoundStartedTwiceInAFrameIsHeardOnce) {
    load("sound");
    // Drops the hum that starts with the scene, so the lists below hold only the shouts.
    sounds();
    // The rule goes by clip and not by object: the second jump comes from another source and is
    // still left out, but hum in the same frame is heard.
    shout("MC", "jump");
    shout("Mute", "jump");
    shout("Mute", "hum");  // another sound is heard beside it
    EXPECT_EQ(sounds(), (Lines{"0 jump on MC", "0 jump on Mute (not heard: started this frame already)",
                               "0 hum on Mute"}));
    // One frame is enough for the same clip to be heard again.
    frames(1);
    shout("Mute", "jump");
    EXPECT_EQ(sounds(), (Lines{"1 jump on Mute"}));
}

TEST_F(AudioTest, AnimationEventsPlaySoundsOnTheirObject) {
    load("bells");
    // With a ring every 12 frames, 30 frames hold at least two, which is what the count below asks
    // for.
    frames(30);  // the ring comes round every 12 frames
    Lines heard = sounds();
    ASSERT_GE(heard.size(), 2u);
    // Checking every line also shows that Mute, which has no source, adds nothing to the trace.
    for (const auto& l : heard) EXPECT_NE(l.find(" hum on Bell"), std::string::npos) << l;
    // A bell with nowhere to ring is a data mistake: said once, not every pass.
    EXPECT_EQ(logged(LogLevel::Error),
              (Lines{"animator on 'Mute' (bell): sound 'hum' needs an audio source on the object"}));
}

TEST_F(AudioTest, TheCommandLineTraceListsSounds) {
    // Runs the built program itself, with its error output discarded so that only standard output
    // is compared.
    const RunResult r = runBinary({"--headless", "--trace", "--frames", "2", "--scene", "music", "--game",
                                   kGame.string(), "--data-dir", dataDir_.string()},
                                  "2>/dev/null");
    const std::string& out = r.out;
    EXPECT_EQ(r.exitCode, 0) << out;
    // The newlines on both sides demand a whole line of its own, so a longer line containing this
    // text does not pass.
    EXPECT_NE(out.find("\n0 sound music start theme on Music\n"), std::string::npos) << out;
}

TEST_F(AudioTest, GlobalPauseSilencesEverythingUntilItEnds) {
    load("sound");
    sounds();
    Audio& audio = engine_->audio();
    audio.setPaused(true);
    // Repeating the call must change nothing: the expected list has a single "0 pause on".
    audio.setPaused(true);
    EXPECT_TRUE(audio.paused());
    shout("MC", "jump");  // dropped, not heard later
    // Unlike the one-shot above, a loop begun in the pause is not dropped: it counts as playing,
    // and its start is traced in frame 1 before the pause ends.
    obj("Parked").setActive(true);
    frames(1);
    EXPECT_TRUE(obj("Parked").audio()->isPlaying()) << "a loop started in a pause waits for its end";
    audio.setPaused(false);
    shout("MC", "jump");
    EXPECT_EQ(sounds(), (Lines{"0 pause on", "0 jump on MC (not heard: paused)", "1 loop start hum on Parked",
                               "1 pause off", "1 jump on MC"}));
}

TEST_F(AudioTest, SuspendingKeepsTheGamePauseApart) {
    load("sound");
    sounds();
    AudioSystem& sys = engine_->audioSystem();
    // Suspension is a state of its own beside the game's pause, so paused() stays false while it
    // lasts.
    sys.suspend(true);
    EXPECT_FALSE(engine_->audio().paused());
    shout("MC", "jump");
    // A pause set during suspension outlives it: the second shout is refused as paused and no
    // longer as suspended. The third is heard in the same frame, because a refused shout does not
    // count as a start.
    engine_->audio().setPaused(true);
    sys.suspend(false);
    shout("MC", "jump");
    engine_->audio().setPaused(false);
    shout("MC", "jump");
    EXPECT_EQ(sounds(), (Lines{"0 suspend on", "0 jump on MC (not heard: suspended)", "0 pause on", "0 suspend off",
                               "0 jump on MC (not heard: paused)", "0 pause off", "0 jump on MC"}));
}

TEST_F(AudioTest, EmptyClipIsAMissingReferenceTheEngineLogs) {
    load("sound");
    sounds();
    obj("Mute").sendOperation("Shout");
    // Here it is the source's clip that is empty, yet the message names Shouter and Loop, the
    // component and operation that were running.
    obj("Mute").sendOperation("Loop");  // a source with no clip of its own
    EXPECT_EQ(logged(LogLevel::Error),
              (Lines{"missing reference 'clip' in Shouter on 'Mute' (Shout); the handler stopped there",
                     "missing reference 'clip' in Shouter on 'Mute' (Loop); the handler stopped there"}));
    // The handler stops before anything reaches the trace, so there is not even a "not heard"
    // line.
    EXPECT_EQ(sounds(), Lines{});
    EXPECT_FALSE(obj("Mute").audio()->isPlaying());
}

TEST_F(AudioTest, LoopingSourcesFollowTheirObject) {
    load("sound");
    sounds();
    AudioSource& src = *obj("Engine").audio();
    EXPECT_TRUE(src.isPlaying());
    // A restart would show as a second start, but the first line expected below is the stop.
    src.play();  // already playing: no restart
    src.stop();
    EXPECT_FALSE(src.isPlaying());
    src.play();
    // Switching off stops the loop at once, in frame 0, whereas switching on again takes effect
    // with the next frame, hence the start in frame 1.
    obj("Engine").setActive(false);
    EXPECT_FALSE(src.isPlaying());
    obj("Engine").setActive(true);
    frames(1);  // plays on its own again once back on
    EXPECT_TRUE(src.isPlaying());
    // The loop's stop is traced in the following frame, as "2 loop stop". The reference src must
    // not be used from here on.
    engine_->scene().destroy(obj("Engine"));
    frames(1);
    EXPECT_EQ(sounds(), (Lines{"0 loop stop hum on Engine", "0 loop start hum on Engine", "0 loop stop hum on Engine",
                               "1 loop start hum on Engine", "2 loop stop hum on Engine"}));
}

TEST_F(AudioTest, ANonLoopingSourcePlaysItsClipOnceEachTimeItAppears) {
    load("chime");
    frames(30);
    EXPECT_FALSE(obj("Chime").audio()->isPlaying());
    // Off and on with no frame between them still counts as appearing anew, so the chime plays a
    // second time.
    obj("Chime").setActive(false);
    obj("Chime").setActive(true);
    frames(30);
    Lines heard = sounds();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NE(heard[0].find("hum on Chime"), std::string::npos);
    // Compares the lines from the first blank on, since the frame numbers in front differ.
    EXPECT_EQ(heard[0].substr(heard[0].find(' ')), heard[1].substr(heard[1].find(' ')));
}

TEST_F(AudioTest, MusicPlaysWhileItsObjectIsActive) {
    load("music");
    // Music is still active, but the boss object takes over while it is on, and the theme starts
    // again in frame 2 when it goes off.
    obj("Boss Music").setActive(true);
    frames(1);
    obj("Boss Music").setActive(false);
    frames(1);
    // With Boss Music off and this object gone, no music object is left, so the last line is a
    // stop with no start after it.
    engine_->scene().destroy(obj("Music"));
    frames(2);
    EXPECT_EQ(sounds(), (Lines{"0 music start theme on Music", "1 music stop theme", "1 music start boss on Boss Music",
                               "2 music stop boss", "2 music start theme on Music", "3 music stop theme"}));
}

TEST_F(AudioTest, SceneMusicCarriesOnIntoASceneWithTheSameMusic) {
    load("quiet");
    // Loading the scene a second time adds no line: the same music goes on without a stop or a
    // start.
    load("quiet");
    load("quiet2");  // its music object wins over the scene's own
    engine_->scene().destroy(obj("Music"));
    frames(2);  // removed at the end of frame 1
    EXPECT_EQ(sounds(), (Lines{"0 music start theme on scene", "0 music stop theme", "0 music start boss on Music",
                               "1 music stop boss", "2 music start theme on scene"}));
}

TEST_F(AudioTest, WindowRunsOpenTheDeviceOrCarryOnSilently) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    start(false);
    // Opening is a separate step: starting a window run alone leaves the system silent until
    // openDevice and waitForDevice have run.
    EXPECT_FALSE(engine_->audioSystem().audible()) << "the device opens after the first frame, not at start";
    engine_->audioSystem().openDevice();
    engine_->audioSystem().waitForDevice();
    EXPECT_TRUE(engine_->audioSystem().audible());
    load("sound");
    shout("MC", "jump");
    // The trace is not looked at in this part; pausing, changing scenes and closing with a device
    // open just must not log an error.
    engine_->audio().setPaused(true);
    engine_->audio().setPaused(false);
    load("music");
    frames(3);
    engine_->audioSystem().close();
    EXPECT_FALSE(engine_->audioSystem().audible());
    // The engine has to run on after the device is closed.
    frames(1);
    EXPECT_EQ(logged(LogLevel::Error), Lines{});

    openDeviceOn("no-such-driver");
    EXPECT_FALSE(engine_->audioSystem().audible());
    // A driver that cannot be opened is reported as information and not as an error, and the game
    // goes on without sound.
    Lines info = logged(LogLevel::Info);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].rfind("no sound device (", 0), 0u) << info[0];
    load("sound");
    frames(8);
    EXPECT_NE(sounds().size(), 0u) << "the trace is the same without a device";
}

// Sounds mix at half their level, the music as the effects, and the sum is
// brought back up with what would clip bent under full scale.
TEST_F(AudioTest, TheMixLeavesRoomAndLimitsWhatMeets) {
    // Up to the knee a plain gain: twice the mixed level, 3 dB under the sounds' own.
    const std::vector<std::pair<float, float>> plain = {{0, 0}, {0.1f, 0.14f}, {0.25f, 0.35f}, {-0.25f, -0.35f}};
    // Each pair is a gain of 1.4, as in 0.25 to 0.35. With sounds mixed at half level that makes
    // 0.5 times 1.4, or 0.7 of their own level.
    for (auto [in, out] : plain) EXPECT_FLOAT_EQ(softLimit(in), out) << in;
    float last = softLimit(0.25f);
    // Keeping the plain gain would give 1.4 for an input of 1, so the curve has to flatten above
    // 0.25 while still rising at every step, and do the same for negative input.
    for (float in = 0.26f; in <= 1.0f; in += 0.01f) {
        const float out = softLimit(in);
        EXPECT_GT(out, last) << in << ": louder sums stay louder";
        EXPECT_LT(out, 1.0f) << in << ": never at full scale";
        EXPECT_FLOAT_EQ(softLimit(-in), -out);
        last = out;
    }

    openDeviceOn("dummy");
    // The mixer calls below ask about an opened device, so the test must not go on without one.
    ASSERT_TRUE(engine_->audioSystem().audible());
    // Full user volumes, so that the half found below comes from the mix level alone.
    engine_->audioSystem().setVolumes(1, 1);
    load("quiet");
    frames(1);
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    // An argument of -1 only asks for the volume and leaves it as it is.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    engine_->audioSystem().close();
}

// The device arrives some frames into the game: it takes up the music and
// the loops already playing, and a game muted by then never sounds at all.
TEST_F(AudioTest, ALateDeviceTakesUpWhatPlaysAndTheMute) {
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "sound on");
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        start(false);
        load("music");
        // Set before any device exists, so the mute has to be kept by the audio system and applied
        // when the device arrives.
        if (muted) engine_->audio().setPaused(true);
        frames(2);
        // Empties the trace just before the device opens, so whatever sounds() returns later was
        // caused by taking it up.
        const Lines before = sounds();
        engine_->audioSystem().openDevice();
        engine_->audioSystem().waitForDevice();
        ::unsetenv("SDL_AUDIODRIVER");
        ASSERT_TRUE(engine_->audioSystem().audible());
        // SDL_mixer counts paused music as playing, so this is 1 in both rounds; only the paused
        // query below tells them apart.
        EXPECT_EQ(Mix_PlayingMusic(), 1) << "the music started before the device is heard";
        EXPECT_EQ(Mix_PausedMusic(), muted ? 1 : 0);
        frames(2);
        EXPECT_EQ(sounds(), Lines{}) << "taking the device up is not a new sound in the trace";
        // Without this check, the empty list above could also come from a trace that records
        // nothing at all.
        EXPECT_FALSE(before.empty());
        // Closes the device before the next round starts a new engine and opens its own.
        engine_->audioSystem().close();
    }
}

}  // namespace
}  // namespace tt::test
