// The command line as a person or a script meets it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/RunBinary.hpp"
#include "engine/EngineLog.hpp"
#include "engine/Runner.hpp"
#include "engine/store/FileStore.hpp"

namespace tt::test {
namespace {

// Usage errors share exit code 2. The first line is compared whole, so the complaint must come
// before the usage text and before any other output.
TEST(CommandLine, WrongFlagsPrintOneErrorLineAndTheUsage) {
    struct Case {
        std::vector<std::string> args;
        std::string firstLine;
    };
    // The cases separate a missing value from an unsuitable one. A word starting with "--" is not
    // taken as a scene name, whereas "-1" is read as a number and refused for its range.
    const Case cases[] = {
        {{"--bogus"}, "traptrail: unknown option '--bogus'"},
        {{"--frames"}, "traptrail: --frames needs a frame count"},
        {{"--frames", "ten"}, "traptrail: --frames needs a frame count, not 'ten'"},
        {{"--frames", "-1"}, "traptrail: --frames needs a frame count of 0 or more"},
        {{"--scene", "--headless"}, "traptrail: --scene needs a scene name"},
        {{"--seed", "-3"}, "traptrail: --seed needs a number, not '-3'"},
        {{"--renderer", "vulkan"}, "traptrail: --renderer needs software, gl or auto, not 'vulkan'"},
        {{"--renderer"}, "traptrail: --renderer needs software, gl or auto"},
    };
    for (const Case& c : cases) {
        RunResult r = runGame(c.args);
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out.substr(0, r.out.find('\n')), c.firstLine);
        EXPECT_NE(r.out.find("usage: traptrail"), std::string::npos);
    }
}

// A flag missing from the help text is named in the failure, so a new option can be covered by
// adding it to this list.
TEST(CommandLine, HelpListsEveryOption) {
    RunResult r = runGame({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* flag : {"--scene", "--headless", "--frames", "--inputs", "--seed", "--trace", "--watch",
                             "--data-dir", "--game", "--dump-store", "--check", "--renderer", "--verbose",
                             "--list-components"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, MalformedInputScriptNamesItsLine) {
    auto dir = tempDir("script");
    std::ofstream(dir / "in.txt") << "# warm up\n1-10 key Right\n20 jump Up\n";
    RunResult r = runGame({"--headless", "--frames", "5", "--inputs", (dir / "in.txt").string(),
                           "--data-dir", (dir / "data").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("in.txt: line 3: unknown instruction 'jump' (key, button, pad, tap or drag)"), std::string::npos)
        << r.out;
}

// A directory is tried as well as a missing file because opening one for reading can succeed on
// Linux, with the failure only showing on the first read. Comparing the whole output proves that
// nothing else ran far enough to print.
TEST(CommandLine, AnInputScriptThatIsNoFileStopsTheRun) {
    auto dir = tempDir("script-dir");
    for (const auto& [path, says] : {std::pair{dir, "Is a directory"}, std::pair{dir / "none.txt", "No such file or directory"}}) {
        RunResult r = runGame({"--headless", "--frames", "5", "--inputs", path.string(), "--data-dir",
                               (dir / "data").string()});
        EXPECT_EQ(r.exitCode, 2) << r.out;
        EXPECT_EQ(r.out, "traptrail: cannot read the input script " + path.string() + " (" + says + ")\n");
    }
}

// The recording must give back the same frame ranges as the script that drove the run, including
// two inputs held at once. The run lasts 20 frames, beyond both ranges, so both releases are seen.
TEST(CommandLine, RecordWritesTheInputOfTheRunAsAScript) {
    auto dir = tempDir("record");
    std::ofstream(dir / "in.txt") << "1-10 key Right\n5-8 button Jump\n";
    RunResult r = runGame({"--headless", "--scene", "demo", "--frames", "20", "--inputs", (dir / "in.txt").string(),
                           "--record", (dir / "out.txt").string(), "--data-dir", (dir / "data").string()});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(dir / "out.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "# recorded with traptrail --record\n1-10 key Right\n5-8 button Jump\n");
}

// The check prints its findings, and they become the failure message.
TEST(CommandLine, TheShippedGameChecksClean) {
    RunResult r = runGame({"--check"});
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

// No --clock: the headless wall clock is part of what repeats, so a level
// whose HUD saves the countdown time every frame traces the same too.
TEST(CommandLine, SameInputsAndSeedGiveTheSameTrace) {
    auto dir = tempDir("determinism");
    std::ofstream(dir / "in.txt") << "1-200 key Right\n50-60 key Up\n";
    for (const char* scene : {"demo", "level1"}) {
        SCOPED_TRACE(scene);
        // Each run gets its own data directory, named after the scene and the run. With a shared
        // one, the second run would start from what the first had saved and its trace could
        // differ.
        auto run = [&](const std::string& data) {
            return runGame({"--headless", "--scene", scene, "--frames", "300", "--trace", "--seed", "7",
                            "--inputs", (dir / "in.txt").string(), "--data-dir", (dir / data).string()});
        };
        RunResult a = run(std::string(scene) + "-a"), b = run(std::string(scene) + "-b");
        EXPECT_EQ(a.exitCode, 0) << a.out;
        // Two empty outputs would compare equal, so the trace must be shown to exist first.
        EXPECT_FALSE(a.out.empty());
        EXPECT_EQ(a.out, b.out);
    }
}

// A headless run goes on from the time the countdown last saved, so running
// again on the same store deducts no time for the gap between the runs.
TEST(CommandLine, HeadlessClockGoesOnFromTheLastSave) {
    auto dir = tempDir("clock");
    // Both runs use the same directory on purpose: the second has to start from the time the first
    // one saved. 60 frames are one second of game time.
    auto run = [&] {
        return runGame({"--headless", "--scene", "level1", "--frames", "60", "--data-dir", dir.string()});
    };
    ASSERT_EQ(run().exitCode, 0);
    RunResult dump1 = runGame({"--dump-store", "--data-dir", dir.string()});
    ASSERT_EQ(run().exitCode, 0);
    RunResult dump2 = runGame({"--dump-store", "--data-dir", dir.string()});
    // The search text includes the type and the space after it, so the number begins right where
    // the match ends. A missing key gives -1, which fails the comparison below instead of making
    // stod throw.
    auto countdown = [](const RunResult& dump) {
        const std::string key = "countdownTime float ";
        auto at = dump.out.find(key);
        return at == std::string::npos ? -1.0 : std::stod(dump.out.substr(at + key.size()));
    };
    // One second of countdown per run; a clock that started afresh would
    // have given the second run's second back.
    EXPECT_NEAR(countdown(dump1), 3598, 0.05);
    // The second run takes off one more second and nothing for the gap. The tolerance of 0.05 s is
    // three frames at 60 per second.
    EXPECT_NEAR(countdown(dump2), 3597, 0.05);
}

// The keys are stored in an order that is not alphabetical, so the expected output proves sorting.
// A whole float is printed without decimals and only strings are quoted, which leaves the type
// word to tell 3599 from an integer.
TEST(CommandLine, DumpStorePrintsEveryKeySortedWithTypeAndValue) {
    auto dir = tempDir("dump");
    {
        // The block ends the store's life before the game opens the same directory. The log refers
        // to the trace and the store is given the log, so they are declared in that order and
        // destroyed in reverse.
        Trace trace;
        EngineLog log(trace);
        log.setEcho(false);
        FileStore store(dir, log);
        store.load();
        store.setInt("yourlife", 5);
        store.setFloat("countdownTime", 3599.0f);
        store.setString("lastClosedTime", "638000000000000000");
        store.flush();
    }
    RunResult r = runGame({"--dump-store", "--data-dir", dir.string()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "countdownTime float 3599\n"
              "lastClosedTime string \"638000000000000000\"\n"
              "yourlife int 5\n");
}

// Dumping must leave the disk as it found it, even when the file is damaged: the problem is
// reported, the exit code stays 0 and the file remains in place under its name.
TEST(CommandLine, DumpStoreOnlyLooks) {
    auto dir = tempDir("dump-looks");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "store.dat") << "damaged";
    RunResult r = runGame({"--dump-store", "--data-dir", dir.string()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("error: stored settings file " + (dir / "store.dat").string() + " is corrupt"),
              std::string::npos)
        << r.out;
    // The message must carry its "error:" prefix once, not again from a second layer of reporting.
    EXPECT_EQ(r.out.find("error: error:"), std::string::npos) << r.out;
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{"store.dat"});  // not set aside, no lock file

    // Two missing levels are used, so that creating even the parent folder would be noticed. A
    // store that does not exist is simply empty.
    const auto missing = dir / "not" / "there";
    r = runGame({"--dump-store", "--data-dir", missing.string()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "not"));
}

// The game writes nothing outside its data directory: with HOME and the
// per-user data folder pointed at a fresh folder, every new file lands
// under the data directory the game chose there.
TEST(CommandLine, WritesNothingOutsideTheDataDirectory) {
    // No --data-dir is passed, so the game has to choose its own place from these variables.
    // TMPDIR points at a second folder to catch temporary files too, and SDL's dummy driver
    // removes the need for a sound device.
    auto home = tempDir("home");
    auto tmp = tempDir("tmp");
    RunResult r = runGame({"--headless", "--scene", "demo", "--frames", "120"},
                          {"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string(),
                           "TMPDIR=" + tmp.string(), "SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::set<std::string> outside;
    for (auto& e : std::filesystem::recursive_directory_iterator(home)) {
        if (!e.is_regular_file()) continue;
        // A path relative to the data folder starts with ".." when the file lies outside it.
        // Folders are skipped, so only files count.
        auto rel = std::filesystem::relative(e.path(), home / "data").string();
        if (rel.rfind("..", 0) == 0) outside.insert(e.path().string());
    }
    EXPECT_TRUE(outside.empty()) << *outside.begin();
    EXPECT_TRUE(std::filesystem::is_directory(home / "data/TrapTrail/TrapTrail")) << "the data directory is there";
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

// "XDG_DATA_HOME=" sets the variable to an empty value rather than removing it. The XDG rules
// treat both alike and fall back to .local/share under HOME; used as it stands, the empty value
// would give a path that does not begin at HOME.
TEST(CommandLine, EmptyXdgDataHomeIsTreatedAsUnset) {
    auto home = tempDir("emptyxdg");
    RunResult r = runGame({"--headless", "--scene", "demo", "--frames", "60"},
                          {"HOME=" + home.string(), "XDG_DATA_HOME=", "SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(std::filesystem::exists(home / ".local/share")) << r.out;
}

}  // namespace
}  // namespace tt::test
