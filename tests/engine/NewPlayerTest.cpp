// A brand-new player's store starts with the values the project names; every
// other store, whatever it holds or lacks, is left as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/EngineLog.hpp"
#include "engine/Trace.hpp"
#include "engine/store/FileStore.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {
namespace {

namespace fs = std::filesystem;

// An integer, a fraction and a string, one of each kind of value. The 5 is what a seeded case
// expects in livesAfter; where seeding is skipped, the cases expect getInt to give 0.
constexpr const char* kSeeding = R"({"scenes": ["s"],
  "newPlayer": {"yourlife": 5, "countdownTime": 3599.5, "greeting": "hi"}})";

// A one-scene game folder with `project` as its project file.
fs::path makeGame(const fs::path& dir, const std::string& project) {
    // Succeeds when the folders are already there, as on the second open of one test. The streams
    // below are temporaries, closed at the end of their statements, so the files are complete
    // before an engine reads them.
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "project.json") << project;
    std::ofstream(dir / "scenes" / "s.json") << "{}";
    return dir;
}

// Writes `set` into the data directory's store file, as an earlier run would.
void earlierRun(const fs::path& dataDir, const std::function<void(FileStore&)>& set) {
    Trace trace;
    EngineLog log(trace);
    log.setEcho(false);
    // Lives only as long as this function, so the data directory is free again when the engine
    // opens. The log is declared first because it has to outlive the store that uses it.
    FileStore store(dataDir, log);
    store.load();
    set(store);
    store.flush();
}

std::vector<std::string> infoLines(Engine& engine, const std::string& part) {
    std::vector<std::string> out;
    for (const auto& l : engine.engineLog().lines())
        if (l.level == LogLevel::Info && l.text.find(part) != std::string::npos) out.push_back(l.text);
    return out;
}

struct SeedCase {
    const char* name;
    std::function<void(const fs::path& dataDir)> prepare;
    // Also decides how many "new player" lines the log must have: one or none.
    bool seeded;
    int livesAfter;  // "yourlife" once the engine is open
};

// What counts is whether a store file was there, not what it says. A file without "yourlife", one
// that stores 0 and one that cannot be read all leave the count at 0.
const SeedCase kCases[] = {
    {"NoStoreFile", [](const fs::path&) {}, true, 5},
    {"StoreWithoutTheKey", [](const fs::path& d) { earlierRun(d, [](FileStore& s) { s.setInt("lv1", 3); }); },
     false, 0},
    {"StoreThatSaysNoLives", [](const fs::path& d) { earlierRun(d, [](FileStore& s) { s.setInt("yourlife", 0); }); },
     false, 0},
    {"DamagedStoreSetAside",
     [](const fs::path& d) {
         // Nothing has made the data directory yet, and an output stream does not create missing
         // folders.
         fs::create_directories(d);
         std::ofstream(d / "store.dat") << "damaged";
     },
     false, 0},
};

class NewPlayerGame : public ::testing::Test {
protected:
    // The engines and stores are locals of the test bodies, so they are gone before their files
    // are removed.
    void TearDown() override { fs::remove_all(root_); }

    std::unique_ptr<Engine> open(const std::string& project, const fs::path& dataDir) {
        EngineOptions o;
        o.gameDir = makeGame(root_ / "game", project);
        o.dataDir = dataDir;
        o.clockStart = 0;
        auto engine = std::make_unique<Engine>(o);
        engine->engineLog().setEcho(false);
        // ASSERT_TRUE cannot stand here: it returns without a value, and this function returns the
        // engine.
        EXPECT_TRUE(engine->open());
        return engine;
    }

    const fs::path root_ = testDataDir("newplayer");
};

class NewPlayerSeed : public NewPlayerGame, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(NewPlayerSeed, OnlyABrandNewStoreIsSeeded) {
    const SeedCase& c = GetParam();
    const fs::path data = root_ / "data";
    c.prepare(data);
    auto engine = open(kSeeding, data);
    Store& store = engine->store();
    EXPECT_EQ(store.getInt("yourlife"), c.livesAfter);
    EXPECT_EQ(store.hasKey("greeting"), c.seeded);
    EXPECT_EQ(infoLines(*engine, "new player").size(), c.seeded ? 1u : 0u);
    if (!c.seeded) return;
    // Each value keeps the type its JSON form gives, and reaches the disk.
    EXPECT_EQ(store.getFloat("countdownTime"), 3599.5f);
    EXPECT_EQ(store.getString("greeting"), "hi");
    EXPECT_EQ(infoLines(*engine, "new player")[0],
              "new player: stored settings start with yourlife = 5, countdownTime = 3599.5, greeting = \"hi\"");
    // The first engine must be gone before the second opens the same directory, or the second
    // would find the store in use. The reference `store` ends with it and is not used again.
    engine->shutdown();
    engine.reset();
    auto again = open(kSeeding, data);
    // This 5 was read from disk, as the check below shows that the second start seeded nothing.
    EXPECT_EQ(again->store().getInt("yourlife"), 5);
    EXPECT_TRUE(infoLines(*again, "new player").empty()) << "seeded once, not on every start";
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Engine, NewPlayerSeed, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewPlayerGame, AStoreAnotherGameHoldsIsNotSeeded) {
    const fs::path data = root_ / "data";
    Trace trace;
    EngineLog log(trace);
    log.setEcho(false);
    // Loaded before the engine opens and alive until the test ends, so the directory is in use
    // throughout. The engine must still open, but without writing starting values.
    FileStore holder(data, log);
    holder.load();
    auto engine = open(kSeeding, data);
    EXPECT_FALSE(engine->store().hasKey("yourlife"));
    EXPECT_TRUE(infoLines(*engine, "new player").empty());
}

TEST_F(NewPlayerGame, AProjectWithoutStartingValuesSeedsNothing) {
    auto engine = open(R"({"scenes": ["s"]})", root_ / "data");
    EXPECT_FALSE(engine->store().hasKey("yourlife"));
    EXPECT_TRUE(infoLines(*engine, "new player").empty());
}

}  // namespace
}  // namespace tt::test
