// Values through restarts, defaults, the change listener, the dump and the
// save schedule.
#include <gtest/gtest.h>

#include <chrono>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "FaultFs.hpp"
#include "StoreTestSupport.hpp"

namespace tt::test {
namespace {

class FileStoreTest : public ::testing::Test {
protected:
    // Destroys the current store (which saves) and loads a new one.
    FileStore& restart() {
        store.reset();
        store = openStore(dir.path(), log);
        return *store;
    }

    TempDir dir;
    RecordingLog log;
    FakeClock clock;  // for the tests that give a store this clock; outlives it
    std::unique_ptr<FileStore> store = openStore(dir.path(), log);
};

uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST_F(FileStoreTest, EveryTypeRoundTripsBitForBitThroughARestart) {
    const std::vector<float> floats = {3599.0f,
                                       0.1f,
                                       -0.1f,
                                       -2.5f,
                                       -0.0f,
                                       0.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       -std::numeric_limits<float>::denorm_min(),
                                       std::bit_cast<float>(0x007FFFFFu),  // largest denormal
                                       FLT_MIN,
                                       FLT_MAX,
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::bit_cast<float>(0x7FC00001u)};  // NaN with a payload
    const std::vector<std::string> texts = {"",
                                            "63831000000000000000",
                                            "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4 \xea\xb2\x8c\xec\x9e\x84",
                                            "say \"hi\"",
                                            "'single'",
                                            "line1\nline2\r\n",
                                            "back\\slash \\n not a newline",
                                            "tab\there",
                                            std::string("nul\0inside", 10),
                                            "\x01\x1f\x7f\xff\xfe"};
    const std::vector<int32_t> ints = {0, 1, -1, 3, INT32_MAX, INT32_MIN};
    const std::vector<std::string> keys = {"", "lv1", "LV1", "key with spaces", "\"quoted\"\n",
                                           "\xed\x82\xa4", "back\\slash"};

    for (size_t i = 0; i < floats.size(); ++i) store->setFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < texts.size(); ++i) store->setString("s" + std::to_string(i), texts[i]);
    for (size_t i = 0; i < ints.size(); ++i) store->setInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], static_cast<int32_t>(i) + 100);

    restart();
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(bits(store->getFloat("f" + std::to_string(i))), bits(floats[i])) << "float #" << i;
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(store->getString("s" + std::to_string(i)), texts[i]) << "text #" << i;
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->getInt("i" + std::to_string(i)), ints[i]);
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->getInt(keys[i]), static_cast<int32_t>(i) + 100);
    EXPECT_TRUE(log.errors().empty());
}

// Random sets, type changes, deletes and restarts against a plain map.
TEST_F(FileStoreTest, RandomEditsMatchAReferenceAcrossRestarts) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        StoreData expected = contents(*store);
        std::vector<std::string> keys;
        for (const auto& [key, value] : randomStore(rng, 30)) keys.push_back(key);
        for (int op = 0; op < 300; ++op) {
            const std::string& key = keys[rng() % keys.size()];
            if (rng() % 5 == 0) {
                store->deleteKey(key);
                expected.erase(key);
            } else {
                StoreValue v = randomValue(rng);
                fill(*store, {{key, v}});
                expected.insert_or_assign(key, v);
            }
            if (rng() % 60 == 0) restart();
        }
        restart();
        ASSERT_EQ(contents(*store), expected);
    }
}

// Short keys read every frame are remembered between reads, found or absent:
// each read must still see the latest write, delete, re-creation and type
// change of its key.
TEST_F(FileStoreTest, ReadsFollowEveryEditOfARecentlyReadKey) {
    // Fewer short keys than are remembered, so reads are answered from memory.
    const std::vector<std::string> keys = {"pause", "audiomute", "lv1", "a key longer than a short string"};
    std::map<std::string, int32_t> expected;
    std::mt19937 rng(7);
    for (int op = 0; op < 2000; ++op) {
        const std::string& key = keys[rng() % keys.size()];
        switch (rng() % 6) {
            case 0:
                store->deleteKey(key);
                expected.erase(key);
                break;
            case 1:
                store->setString(key, "text");
                expected.erase(key);
                break;
            default: {
                const auto v = static_cast<int32_t>(rng() % 100);
                store->setInt(key, v);
                expected[key] = v;
            }
        }
        for (const std::string& k : keys) {
            auto it = expected.find(k);
            ASSERT_EQ(store->getInt(k), it == expected.end() ? 0 : it->second) << k << " after op " << op;
            ASSERT_EQ(store->hasKey(k), it != expected.end() || store->getString(k) == "text") << k;
        }
        if (op % 500 == 499) restart();
    }
    // Read before the stored keys are loaded, then after.
    store->setInt("pause", 3);
    store.reset();
    FileStore early(dir.path(), log);
    EXPECT_EQ(early.getInt("pause"), 0);
    early.load();
    EXPECT_EQ(early.getInt("pause"), 3);
}

TEST_F(FileStoreTest, AbsentOrOtherTypedKeysReadAsDefaults) {
    EXPECT_EQ(store->getInt("missing"), 0);
    EXPECT_EQ(bits(store->getFloat("missing")), bits(0.0f));
    EXPECT_EQ(store->getString("missing"), "");
    EXPECT_FALSE(store->hasKey("missing"));

    store->setString("name", "7");
    store->setInt("count", 7);
    EXPECT_EQ(store->getInt("name"), 0);
    EXPECT_EQ(store->getFloat("count"), 0.0f);
    EXPECT_EQ(store->getString("count"), "");
    EXPECT_TRUE(store->hasKey("name"));
    EXPECT_FALSE(store->hasKey("Name"));  // exact, case-sensitive keys
    EXPECT_FALSE(store->hasKey("name "));

    store->setFloat("name", 1.5f);  // changing the type replaces the value
    EXPECT_EQ(store->getString("name"), "");
    EXPECT_EQ(store->getFloat("name"), 1.5f);
}

TEST_F(FileStoreTest, DeleteRemovesTheKeyAndSurvivesARestart) {
    store->setInt("keep", 1);
    store->setInt("drop", 2);
    restart().deleteKey("drop");
    store->deleteKey("never-there");
    EXPECT_FALSE(store->hasKey("drop"));
    EXPECT_EQ(store->getInt("drop"), 0);

    restart();
    EXPECT_FALSE(store->hasKey("drop"));
    EXPECT_EQ(store->getInt("keep"), 1);
}

TEST_F(FileStoreTest, ListenerHearsOnlyRealChanges) {
    std::vector<std::string> heard;
    store->setInt("before", 1);  // no listener yet
    store->setListener([&](std::string_view key, std::string_view what) {
        heard.push_back(std::string(key) + " -> " + std::string(what));
    });
    store->setInt("lv1", 3);
    store->setInt("lv1", 3);
    store->setInt("lv1", 4);
    store->setFloat("t", 0.0f);
    store->setFloat("t", -0.0f);  // a different bit pattern is a change
    store->setFloat("t", -0.0f);
    store->setString("name", "a \"b\"\n");
    store->setString("name", "a \"b\"\n");
    store->setInt("name", 0);  // type change
    store->deleteKey("name");
    store->deleteKey("name");
    store->deleteKey("absent");

    const std::vector<std::string> want = {"lv1 -> int 3",   "lv1 -> int 4",
                                           "t -> float 0",   "t -> float -0",
                                           "name -> string \"a \\\"b\\\"\\n\"", "name -> int 0",
                                           "name -> deleted"};
    EXPECT_EQ(heard, want);
}

TEST_F(FileStoreTest, DumpPrintsOneSortedLinePerKey) {
    store->setInt("lv1", 3);
    store->setFloat("countdownTime", 3599.0f);
    store->setString("lastClosedTime", "63831000000000000000");
    store->setFloat("speed", 0.1f);
    store->setString("odd key", "two\nlines");
    EXPECT_EQ(dumpStore(*store),
              "countdownTime float 3599\n"
              "lastClosedTime string \"63831000000000000000\"\n"
              "lv1 int 3\n"
              "\"odd key\" string \"two\\nlines\"\n"
              "speed float 0.1\n");
}

TEST_F(FileStoreTest, DumpedFloatsReadBackExactly) {
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        if (std::isnan(f)) continue;
        store->setFloat("f", f);
        std::string line = dumpStore(*store);
        float back = std::strtof(line.c_str() + std::string_view("f float ").size(), nullptr);
        ASSERT_EQ(bits(back), bits(f)) << line;
    }
}

// The interval is real time on the store's clock, however many frames pass:
// a headless run plays many game seconds per real second.
TEST_F(FileStoreTest, TickHandsChangesToTheWriterAtMostOncePerClockSecond) {
    store.reset();  // one game on the directory at a time
    store = openStore(dir.path(), log, clock.reader());
    clock.now += 5.0;
    store->tick();  // nothing changed: nothing to save
    EXPECT_EQ(store->saveRequests(), 0u);

    store->setInt("a", 1);
    clock.now += 0.1;
    store->tick();  // the load was long enough ago
    EXPECT_EQ(store->saveRequests(), 1u);

    store->setInt("a", 2);
    clock.now += 0.5;
    store->tick();
    clock.now += 0.25;
    store->tick();
    EXPECT_EQ(store->saveRequests(), 1u);
    clock.now += 0.25;
    store->tick();
    EXPECT_EQ(store->saveRequests(), 2u);

    // A minute of frames changing a value within one real second.
    for (int frame = 0; frame < 3600; ++frame) {
        store->setInt("a", 10 + frame);
        clock.now += 0.9 / 3600;
        store->tick();
    }
    EXPECT_EQ(store->saveRequests(), 2u);
    clock.now += 0.2;
    store->tick();
    EXPECT_EQ(store->saveRequests(), 3u);

    store->setInt("a", 3609);  // unchanged value is not a change
    clock.now += 3.0;
    store->tick();
    EXPECT_EQ(store->saveRequests(), 3u);

    // A save by hand starts the interval again.
    store->setInt("a", 4);
    store->save();
    store->setInt("a", 5);
    clock.now += 0.5;
    store->tick();
    EXPECT_EQ(store->saveRequests(), 4u);

    // The background save lands without a flush.
    store->setInt("a", 3);
    clock.now += 1.0;
    store->tick();
    std::string why;
    std::optional<StoreData> onDisk;
    for (int i = 0; i < 500; ++i) {
        onDisk = parseStoreFile(readBytes(store->mainFile()), &why);
        if (onDisk && onDisk->count("a") && onDisk->at("a") == StoreValue{3}) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(onDisk) << why;
    EXPECT_EQ(onDisk->at("a"), StoreValue{3});
}

// Holds every fsync until opened, so a test can tell a save that waits for
// the disk from one that does not (it gives up after a few seconds, so a
// waiting save fails the test instead of hanging it).
class GatedSync final : public SystemOps {
public:
    int fsync(int fd) override {
        std::unique_lock lock(m_);
        if (!cv_.wait_for(lock, std::chrono::seconds(3), [&] { return open_; })) timedOut_ = true;
        return base().fsync(fd);
    }
    void release() {
        std::lock_guard lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    bool timedOut() {
        std::lock_guard lock(m_);
        return timedOut_;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false, timedOut_ = false;
};

// A scene change saves without holding the game up until the disk has the
// file; quitting still waits for it.
TEST_F(FileStoreTest, SaveHandsOverWithoutWaitingAndFlushWaits) {
    store.reset();  // one game on the directory at a time
    GatedSync ops;
    {
        FileStore gated(dir.path(), log, ops);
        gated.load();
        gated.setInt("stars", 3);
        gated.save();
        EXPECT_FALSE(ops.timedOut()) << "save() waited for the disk";
        ops.release();
        gated.flush();
        EXPECT_EQ(gated.saveRequests(), 1u);
        gated.save();  // nothing new: nothing handed over
        EXPECT_EQ(gated.saveRequests(), 1u);
    }
    EXPECT_FALSE(ops.timedOut());
    restart();
    EXPECT_EQ(store->getInt("stars"), 3);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(FileStoreTest, AStoreNeverLoadedNeverSaves) {
    store->setInt("progress", 9);
    restart();
    const std::string saved = readBytes(store->mainFile());
    {
        FileStore unloaded(dir.path(), log);
        unloaded.setInt("progress", 0);
        unloaded.tick();
        unloaded.flush();
    }
    EXPECT_EQ(readBytes(store->mainFile()), saved);
}

TEST(DefaultDataDir, EmptyXdgDataHomeCountsAsUnset) {
    TempDir home;
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("HOME", home.path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", "", 1);

    std::filesystem::path dir = FileStore::defaultDataDir();

    ::setenv("HOME", oldHome.c_str(), 1);
    if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");

    const std::string want = (home.path() / ".local/share/TrapTrail/TrapTrail").string();
    EXPECT_EQ(dir.string().substr(0, want.size()), want);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

}  // namespace
}  // namespace tt::test
