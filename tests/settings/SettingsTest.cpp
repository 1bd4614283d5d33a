// The player's settings file, the key bindings, and both seen through the
// game binary: a rebinding changes what a scripted key does, and the
// settings screen rebinds by the next key pressed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/RunBinary.hpp"
#include "engine/InputState.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/window/DeviceInput.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeAll(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TEST(SettingsFile, RoundTripsEveryValue) {
    Settings s;
    s.musicVolume = 0.3f;
    s.effectsVolume = 0;
    std::string error;
    ASSERT_TRUE(s.keys.bind(Action::Jump, Key::Space, error));
    ASSERT_TRUE(s.keys.bind(Action::Left, Key::J, error));
    ASSERT_TRUE(s.pad.bind(Action::Jump, PadButton::X, error));
    ASSERT_TRUE(s.pad.bind(Action::Pause, PadButton::RightShoulder, error));
    s.fullscreen = true;
    s.windowScale = 1.5f;
    s.vsync = false;

    const fs::path file = test::tempDir("settings-roundtrip") / "TrapTrail" / "settings.json";
    ASSERT_EQ(saveSettings(file, s), "");
    const SettingsRead read = loadSettings(file);
    EXPECT_EQ(read.settings, s);
    EXPECT_EQ(read.failure, SettingsFailure::None);
    EXPECT_EQ(read.problems, "");
    EXPECT_FALSE(fs::exists(fs::path(file) += ".new")) << "the temporary file is left behind";
}

TEST(SettingsFile, MissingFileAndMissingValuesTakeDefaults) {
    const SettingsRead none = loadSettings(test::tempDir("settings-none") / "settings.json");
    EXPECT_EQ(none.settings, Settings{});
    EXPECT_EQ(none.failure, SettingsFailure::None);
    EXPECT_EQ(none.problems, "");
    const SettingsRead read = parseSettings(R"({"vsync": false})");
    EXPECT_FALSE(read.settings.vsync);
    EXPECT_EQ(read.settings.musicVolume, Settings{}.musicVolume);
    EXPECT_EQ(read.failure, SettingsFailure::None);
    EXPECT_EQ(read.problems, "");
}

// Each bad value falls back alone; the good value next to it is kept and the
// report names the bad one.
TEST(SettingsFile, BadValuesFallBackAloneAndAreNamed) {
    struct Case {
        const char* field;  // a JSON member, set next to a good musicVolume
        const char* named;  // what the report must name
    } cases[] = {
        {R"("effectsVolume": 1.5)", "effectsVolume"},
        {R"("effectsVolume": "loud")", "effectsVolume"},
        {R"("fullscreen": 1)", "fullscreen"},
        {R"("windowScale": 3)", "windowScale"},
        {R"("keys": {"jump": "Banana"})", "keys.jump"},
        {R"("keys": {"jump": "Left"})", "already bound to left"},
        {R"("keys": {"jump": "F11"})", "kept for the game"},
        {R"("keys": ["W"])", "keys"},
        {R"("keys": {"fly": "W"})", "keys.fly"},
        {R"("colour": "red")", "unknown settings ignored: colour"},
        {R"("pad": {"jump": "Triangle"})", "pad.jump = \"Triangle\""},
        {R"("pad": {"jump": "Start"})", "pad.jump (Start is already bound to pause)"},
        {R"("pad": {"left": "Back"})", "pad.left (Back is kept for the game)"},
        {R"("pad": {"left": 3})", "pad.left = 3"},
        {R"("pad": "A")", "pad = \"A\""},
        {R"("pad": {"fly": "X"})", "unknown settings ignored: pad.fly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const SettingsRead read = parseSettings(std::string(R"({"musicVolume": 0.25, )") + c.field + "}");
        const Settings& s = read.settings;
        EXPECT_FLOAT_EQ(s.musicVolume, 0.25f);
        EXPECT_EQ(s.effectsVolume, Settings{}.effectsVolume);
        EXPECT_EQ(s.keys, KeyBindings{});
        EXPECT_EQ(s.pad, PadBindings{});
        EXPECT_EQ(read.failure, SettingsFailure::BadValues);
        EXPECT_NE(read.problems.find(c.named), std::string::npos) << read.problems;
        EXPECT_EQ(read.problems.find('\n'), std::string::npos) << "one line";
    }
}

// A file that is no settings at all, or cannot be read, costs every value;
// it goes aside whole, and the report names the file and what was wrong where.
TEST(SettingsFile, ACorruptFileIsKeptAsideAndDefaultsUsed) {
    struct Case {
        const char* text;
        const char* why;  // after "settings: PATH: not a settings file (", up to the parser's own words
    } cases[] = {
        {"{\"musicVolume\": 0.5,", "line 1, column 21: "},
        {"{\n  \"vsync\": true\n  \"fullscreen\": true\n}", "line 3, column 14: "},
        {"[1, 2]", "a JSON object is expected)"},
        {"\x01\x02garbage", "line 1, column 1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path dir = test::tempDir("settings-corrupt");
        const fs::path file = dir / "settings.json";
        writeAll(file, c.text);
        const SettingsRead read = loadSettings(file);
        EXPECT_EQ(read.settings, Settings{});
        EXPECT_EQ(read.failure, SettingsFailure::NotSettings);
        const std::string start = "settings: " + file.string() + ": not a settings file (" + c.why;
        const std::string end = "; using the defaults (the file was kept as settings.json.corrupt)";
        EXPECT_EQ(read.problems.substr(0, start.size()), start);
        EXPECT_TRUE(read.problems.ends_with(end)) << read.problems;
        EXPECT_EQ(read.problems.find('\n'), std::string::npos) << "one line";
        EXPECT_FALSE(read.mustNotReplace);
        EXPECT_EQ(readAll(dir / "settings.json.corrupt"), c.text) << "the player's file is lost";
        EXPECT_FALSE(fs::exists(file));
    }
}

// A second bad file goes beside the first one kept aside, never over it.
TEST(SettingsFile, FilesKeptAsideAreNeverReplaced) {
    const fs::path dir = test::tempDir("settings-aside");
    const fs::path file = dir / "settings.json";
    for (const char* name : {"settings.json.corrupt", "settings.json.corrupt-2", "settings.json.corrupt-3"}) {
        SCOPED_TRACE(name);
        writeAll(file, name);
        const SettingsRead read = loadSettings(file);
        EXPECT_TRUE(read.problems.ends_with(std::string("(the file was kept as ") + name + ")")) << read.problems;
        EXPECT_FALSE(read.mustNotReplace);
    }
    EXPECT_EQ(readAll(dir / "settings.json.corrupt"), "settings.json.corrupt");
    EXPECT_EQ(readAll(dir / "settings.json.corrupt-2"), "settings.json.corrupt-2");
    EXPECT_EQ(readAll(dir / "settings.json.corrupt-3"), "settings.json.corrupt-3");
}

// Something at the path that is not a readable file goes aside like a corrupt
// one, or the first save would replace it.
TEST(SettingsFile, AnUnreadableFileIsKeptAside) {
    const fs::path dir = test::tempDir("settings-unreadable");
    const fs::path file = dir / "settings.json";
    writeAll(file / "inside.txt", "kept");
    const SettingsRead read = loadSettings(file);
    EXPECT_EQ(read.settings, Settings{});
    EXPECT_EQ(read.failure, SettingsFailure::Unreadable);
    EXPECT_EQ(read.problems, "settings: " + file.string() +
                                 ": cannot be read (not a regular file); using the defaults (the file was kept as "
                                 "settings.json.corrupt)");
    EXPECT_EQ(readAll(dir / "settings.json.corrupt" / "inside.txt"), "kept");
    EXPECT_FALSE(fs::exists(file));
}

TEST(KeyBindings, ConflictsAreRefusedAndTheOldBindingKept) {
    KeyBindings b;
    std::string error;
    EXPECT_FALSE(b.bind(Action::Jump, Key::Right, error));
    EXPECT_EQ(error, "Right is already bound to right");
    EXPECT_FALSE(b.bind(Action::Pause, Key::F3, error));
    EXPECT_EQ(b.key(Action::Jump), Key::Up);
    EXPECT_EQ(b.key(Action::Pause), Key::Escape);
    EXPECT_TRUE(b.bind(Action::Jump, Key::Up, error)) << "binding an action to its own key";
}

// A file written by a version without controller bindings keeps its keys,
// and one written now names the controller only under a key of its own.
TEST(SettingsFile, ControllerBindingsAreANewSectionOnly) {
    const SettingsRead read = parseSettings(R"({"keys": {"jump": "W"}, "vsync": false})");
    EXPECT_EQ(read.problems, "");
    const Settings& old = read.settings;
    EXPECT_EQ(old.keys.key(Action::Jump), Key::W);
    EXPECT_EQ(old.pad, PadBindings{});
    Settings s;
    std::string error;
    ASSERT_TRUE(s.pad.bind(Action::Jump, PadButton::B, error));
    const std::string text = settingsText(s);
    EXPECT_NE(text.find(R"("pad": {)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("jump": "B")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("jump": "Up")"), std::string::npos) << "the keys' section changed: " << text;
}

TEST(PadBindings, ConflictsAndKeptButtonsAreRefusedAndTheOldBindingKept) {
    struct Case {
        Action action;
        PadButton button;
        const char* error;  // nullptr: bound
    } cases[] = {
        {Action::Jump, PadButton::Start, "Start is already bound to pause"},
        {Action::Left, PadButton::DpadRight, "DpadRight is already bound to right"},
        {Action::Pause, PadButton::Back, "Back is kept for the game"},
        {Action::Left, PadButton::StickLeft, "StickLeft is kept for the game"},
        {Action::Jump, PadButton::A, nullptr},  // its own button
        {Action::Jump, PadButton::B, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(padName(c.button));
        PadBindings b;
        std::string error;
        EXPECT_EQ(b.bind(c.action, c.button, error), c.error == nullptr);
        if (c.error) {
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(b, PadBindings{});
        } else {
            EXPECT_EQ(b.button(c.action), c.button);
        }
    }
}

TEST(KeyBindings, TranslateMapsBoundKeysToTheGameKeys) {
    KeyBindings b;
    std::string error;
    ASSERT_TRUE(b.bind(Action::Jump, Key::W, error));
    ASSERT_TRUE(b.bind(Action::Left, Key::Up, error));
    EXPECT_EQ(b.translate(Key::W), Key::Up);      // jumps
    EXPECT_EQ(b.translate(Key::Up), Key::Left);   // runs left
    EXPECT_EQ(b.translate(Key::Left), std::nullopt) << "a default key bound away must do nothing";
    EXPECT_EQ(b.translate(Key::Enter), Key::Enter);
    EXPECT_EQ(b.translate(Key::Down), Key::Down);
}

// A, D and Space also hold the on-screen buttons; one the player bound to
// an action must serve that action only, or jumping on D would also run right.
TEST(KeyBindings, ASecondaryKeyBoundToAnActionHoldsNoButton) {
    KeyBindings b;
    std::string error;
    ASSERT_TRUE(b.bind(Action::Jump, Key::D, error));
    DeviceInput devices;
    devices.key(Key::D, true);
    devices.key(Key::A, true);
    InputState in;
    devices.apply(in, &b);
    EXPECT_FALSE(in.held(std::string_view("Right")));
    EXPECT_TRUE(in.held(std::string_view("Left"))) << "an unbound secondary key keeps its button";
}

// The game binary, headless: level1's character stands still until jump.
class SettingsRun : public ::testing::Test {
protected:
    void SetUp() override { dir_ = test::tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    fs::path write(const std::string& name, const std::string& text) {
        writeAll(dir_ / name, text);
        return dir_ / name;
    }
    test::RunResult run(const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--headless", "--trace", "--data-dir", (dir_ / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::runGame(args, {"XDG_CONFIG_HOME=" + (dir_ / "config").string()});
    }
    fs::path dir_;
};

TEST_F(SettingsRun, ARebindingChangesWhatAScriptedKeyDoes) {
    const fs::path settings = write("settings.json", R"({"keys": {"jump": "W"}})");
    struct Case {
        const char* key;
        bool jumps;
    } cases[] = {{"W", true}, {"Up", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const fs::path script = write("in.txt", std::string("30-40 key ") + c.key + "\n");
        auto r = run({"--scene", "level1", "--frames", "45", "--settings", settings.string(), "--inputs",
                      script.string()});
        ASSERT_EQ(r.exitCode, 0) << r.out;
        EXPECT_EQ(r.out.find("sound jump on MC") != std::string::npos, c.jumps) << r.out;
    }
    // Without the file the defaults hold: Up jumps.
    const fs::path script = write("in.txt", "30-40 key Up\n");
    auto r = run({"--scene", "level1", "--frames", "45", "--inputs", script.string()});
    EXPECT_NE(r.out.find("sound jump on MC"), std::string::npos) << r.out;
}

TEST_F(SettingsRun, TheScreenRebindsByTheNextKeyAndRefusesATakenOne) {
    const fs::path settings = dir_ / "config" / "settings.json";
    // Jump: first Right (taken by running right: refused), then Space.
    const fs::path script = write("in.txt",
                                  "5 tap btnKeyJump\n"
                                  "10 key Right\n"
                                  "15 key Space\n"
                                  "20 tap btnMusicDown\n"
                                  "22 tap EffectsStrip3\n");
    auto r = run({"--scene", "Settings", "--frames", "25", "--settings", settings.string(), "--inputs",
                  script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const SettingsRead read = loadSettings(settings);
    EXPECT_EQ(read.problems, "");
    const Settings& s = read.settings;
    EXPECT_EQ(s.keys.key(Action::Jump), Key::Space);
    EXPECT_EQ(s.keys.key(Action::Right), Key::Right);
    EXPECT_FLOAT_EQ(s.musicVolume, 0.7f);
    EXPECT_FLOAT_EQ(s.effectsVolume, 0.3f) << "a tap on the bar sets the volume where it lands";
    EXPECT_NE(r.out.find("22 sound click on SettingsPanel"), std::string::npos) << "the new effects level is not heard";
    EXPECT_EQ(r.out.find("20 sound click on SettingsPanel"), std::string::npos) << "music changes play no sample";
}

// A recording keeps what the game saw, so it replays under the default keys.
TEST_F(SettingsRun, ARecordingUnderARebindingReplaysWithTheDefaults) {
    const fs::path settings = write("settings.json", R"({"keys": {"jump": "W"}})");
    const fs::path script = write("in.txt", "30-40 key W\n");
    const fs::path recorded = dir_ / "recorded.txt";
    auto r = run({"--scene", "level1", "--frames", "45", "--settings", settings.string(), "--inputs",
                  script.string(), "--record", recorded.string()});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string text = readAll(recorded);
    EXPECT_NE(text.find("key Up"), std::string::npos) << text;
    EXPECT_EQ(text.find("key W"), std::string::npos) << text;
    auto replay = run({"--scene", "level1", "--frames", "45", "--inputs", recorded.string()});
    EXPECT_NE(replay.out.find("sound jump on MC"), std::string::npos) << replay.out;
}

// Over a paused level the panel takes Escape and Enter first: Escape closes
// it without resuming, and the level keeps its run.
TEST_F(SettingsRun, ThePanelOverAPausedLevelClosesBackToThePausePanel) {
    const fs::path script = write("in.txt",
                                  "30 key Escape\n"
                                  "40 tap btnSettings\n"
                                  "50 key Enter\n"     // the highlighted row, music: one step up
                                  "60 key Escape\n"
                                  "70 tap btnResume\n");
    auto r = run({"--scene", "level1", "--frames", "80", "--settings", (dir_ / "s.json").string(), "--inputs",
                  script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find("scene Settings"), std::string::npos) << "the level was left: " << r.out;
    EXPECT_EQ(r.out.find("scene level1", r.out.find("scene level1") + 1), std::string::npos) << "the level restarted";
    EXPECT_EQ(r.out.find("60 store pause = int 0"), std::string::npos) << "Escape also resumed: " << r.out;
    EXPECT_NE(r.out.find("70 store pause = int 0"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
    EXPECT_FLOAT_EQ(loadSettings(dir_ / "s.json").settings.musicVolume, 0.9f);
}

// The controller's buttons act through its bindings: a rebound jump jumps,
// the old button does not, and B never pauses a running level.
TEST_F(SettingsRun, ControllerButtonsActThroughTheirBindings) {
    const fs::path settings = write("settings.json", R"({"pad": {"jump": "X", "pause": "Y"}})");
    struct Case {
        const char* button;
        bool jumps, pauses;
    } cases[] = {{"X", true, false}, {"A", false, false}, {"Y", false, true}, {"Start", false, false},
                 {"B", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const fs::path script = write("in.txt", std::string("30-40 pad ") + c.button + "\n");
        auto r = run({"--scene", "level1", "--frames", "45", "--settings", settings.string(), "--inputs",
                      script.string()});
        ASSERT_EQ(r.exitCode, 0) << r.out;
        EXPECT_EQ(r.out.find("sound jump on MC") != std::string::npos, c.jumps) << r.out;
        EXPECT_EQ(r.out.find("store pause = int 1") != std::string::npos, c.pauses) << r.out;
    }
}

// On the pause panel the game is not running: there B goes back (resumes),
// and the pause button resumes as it paused.
TEST_F(SettingsRun, OnThePausePanelBGoesBack) {
    for (const char* resume : {"B", "Start"}) {
        SCOPED_TRACE(resume);
        const fs::path script = write("in.txt", std::string("30 pad Start\n40 pad ") + resume + "\n");
        auto r = run({"--scene", "level1", "--frames", "45", "--inputs", script.string()});
        ASSERT_EQ(r.exitCode, 0) << r.out;
        EXPECT_NE(r.out.find("30 store pause = int 1"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("40 store pause = int 0"), std::string::npos) << r.out;
    }
}

// The whole screen from the controller: the stick and d-pad move the
// highlight, right picks the controller cell, A rebinds there, a button taken
// by another action is refused, the next free one binds, and B leaves.
TEST_F(SettingsRun, TheControllerRebindsItsButtonsAndRefusesATakenOne) {
    const fs::path settings = dir_ / "config" / "settings.json";
    const fs::path script = write("in.txt",
                                  "5 pad DpadUp\n"      // wraps round to Back
                                  "7 pad StickUp\n"     // Default controls
                                  "9 pad DpadUp\n"      // Pause
                                  "11 pad DpadUp\n"     // Jump
                                  "13 pad DpadRight\n"  // its controller cell
                                  "15 pad A\n"
                                  "20 pad Start\n"      // pauses: refused
                                  "25 pad X\n"
                                  "30 pad DpadLeft\n"   // back to the key cell
                                  "32 pad A\n"
                                  "35 key W\n"
                                  "40 pad B\n");
    auto r = run({"--scene", "Settings", "--frames", "45", "--settings", settings.string(), "--inputs",
                  script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const SettingsRead read = loadSettings(settings);
    EXPECT_EQ(read.problems, "");
    const Settings& s = read.settings;
    EXPECT_EQ(s.pad.button(Action::Jump), PadButton::X);
    EXPECT_EQ(s.pad.button(Action::Pause), PadButton::Start) << "a taken button was bound";
    EXPECT_EQ(s.keys.key(Action::Jump), Key::W);
    EXPECT_NE(r.out.find("40 scene Menu"), std::string::npos) << "B did not go back: " << r.out;
}

// A press on a volume bar and a slide along it follow the pointer, past
// either end to 0 % or 100 %; a slide that starts elsewhere moves no bar, and
// one bar's slide never moves the other.
TEST_F(SettingsRun, TheVolumeBarsFollowADrag) {
    struct Case {
        const char* drag;
        float music, effects;
    } cases[] = {
        {"10-30 drag MusicStrip2 MusicStrip6", 0.6f, 1.0f},
        {"10-30 drag MusicStrip2 btnMusicUp", 1.0f, 1.0f},      // past the end: the last step
        {"10-30 drag EffectsStrip9 btnEffectsDown", 0.8f, 0.0f},
        {"10-30 drag EffectsStrip10 MusicStrip4", 0.8f, 0.4f},  // across rows: still effects
        {"10-30 drag btnMusicDown MusicStrip9", 0.8f, 1.0f},    // begun off the bar; lifted off the button
        {"10-10 drag MusicStrip3 MusicStrip3", 0.3f, 1.0f},     // a press where it lands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        const fs::path settings = dir_ / "drag.json";
        fs::remove(settings);
        const fs::path script = write("in.txt", std::string(c.drag) + "\n");
        auto r = run({"--scene", "Settings", "--frames", "35", "--settings", settings.string(), "--inputs",
                      script.string()});
        ASSERT_EQ(r.exitCode, 0) << r.out;
        EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
        const Settings s = loadSettings(settings).settings;
        EXPECT_FLOAT_EQ(s.musicVolume, c.music);
        EXPECT_FLOAT_EQ(s.effectsVolume, c.effects);
    }
}

// With every place aside taken, a corrupt file stays where it is, and a
// change on the settings screen is not saved over it.
TEST_F(SettingsRun, ACorruptFileThatCannotGoAsideIsNeverSavedOver) {
    const std::string text = "{\"musicVolume\": 0.5,";
    const fs::path settings = write("settings.json", text);
    write("settings.json.corrupt", "first");
    for (int n = 2; n <= 9; ++n) write("settings.json.corrupt-" + std::to_string(n), std::to_string(n));
    const fs::path script = write("in.txt", "10 tap btnMusicDown\n");
    auto r = run({"--scene", "Settings", "--frames", "15", "--settings", settings.string(), "--inputs",
                  script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find(settings.string() + ": not a settings file (line 1, column 21: "), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("(it could not be moved aside, so settings will not be saved this run)"), std::string::npos)
        << r.out;
    EXPECT_EQ(readAll(settings), text) << "the player's file was written over";
    EXPECT_EQ(readAll(dir_ / "settings.json.corrupt"), "first");
    EXPECT_EQ(readAll(dir_ / "settings.json.corrupt-9"), "9");
}

TEST_F(SettingsRun, ABadFileIsReportedInOneLineAndTheGameRuns) {
    const fs::path settings = write("settings.json", R"({"musicVolume": "max", "keys": {"jump": "W"}})");
    const fs::path script = write("in.txt", "30-40 key W\n");
    auto r = run({"--scene", "level1", "--frames", "45", "--settings", settings.string(), "--inputs",
                  script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("bad values replaced by defaults: musicVolume = \"max\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("sound jump on MC"), std::string::npos) << "the good binding was lost";
}

}  // namespace
}  // namespace tt
