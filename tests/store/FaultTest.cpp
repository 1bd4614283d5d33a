// Saves that fail at any file call, or lose power at any call, never cost a
// value that an earlier save had on disk, and the next good save catches up.
#include <gtest/gtest.h>

#include "FaultFs.hpp"
#include "StoreTestSupport.hpp"

namespace tt::test {
namespace {

namespace fs = std::filesystem;

const StoreData kFirst = {{"lv1", {3}}, {"countdownTime", {1234.5f}}, {"name", {std::string("first")}}};
const StoreData kSecond = {{"lv1", {3}},
                           {"lv2", {1}},
                           {"countdownTime", {99.25f}},
                           {"name", {std::string("second, a longer text")}}};

// Opens a store that has already saved kFirst, then changes it to kSecond.
std::unique_ptr<FileStore> storeWithChangesPending(const fs::path& dir, Log& log, FileOps& ops) {
    {
        auto first = std::make_unique<FileStore>(dir, log, ops);
        first->load();
        fill(*first, kFirst);
        first->flush();
    }
    auto store = std::make_unique<FileStore>(dir, log, ops);
    store->load();
    fill(*store, kSecond);
    for (const auto& [key, value] : kFirst)
        if (!kSecond.count(key)) store->deleteKey(key);
    return store;
}

StoreData onDisk(const fs::path& dir, FileOps& ops) {
    RecordingLog log;
    FileStore look(dir, log, ops);
    look.load(FileStore::Access::ReadOnly);
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
    return contents(look);
}

TEST(StoreFaults, EveryFailingCallOfASaveKeepsTheLastGoodValues) {
    TempDir root;
    FailingOps ops(FileOps::system());

    // How many calls one save makes when nothing fails.
    long callsPerSave = 0;
    {
        RecordingLog log;
        auto store = storeWithChangesPending(root.path() / "count", log, ops);
        ops.arm(0, 0);
        store->flush();
        callsPerSave = ops.calls();
        ASSERT_GT(callsPerSave, 5);
    }

    int injected = 0, lost = 0;
    std::set<std::string> kinds;
    for (int err : {EIO, ENOSPC}) {
        for (long n = 1; n <= callsPerSave; ++n) {
            SCOPED_TRACE(std::string(err == EIO ? "EIO" : "ENOSPC") + " at call " + std::to_string(n));
            const fs::path dir = root.path() / (std::to_string(err) + "-" + std::to_string(n));
            RecordingLog log;
            auto store = storeWithChangesPending(dir, log, ops);
            ops.arm(n, err);
            store->flush();
            ASSERT_NE(ops.failedCall(), "") << "the save made fewer calls than counted";
            ++injected;
            kinds.insert(ops.failedCall());

            // Whatever failed, the disk holds one whole save: the old or the new.
            StoreData now = onDisk(dir, ops);
            if (now != kFirst && now != kSecond) ++lost;
            EXPECT_TRUE(now == kFirst || now == kSecond);
            EXPECT_EQ(contents(*store), kSecond);  // play goes on with the new values
            EXPECT_LE(log.errors().size(), 1u);

            ops.arm(0, 0);
            store->flush();  // retried although nothing changed since
            EXPECT_EQ(onDisk(dir, ops), kSecond);
            store.reset();
            RecordingLog after;
            EXPECT_EQ(contents(*openStore(dir, after)), kSecond);
            EXPECT_TRUE(after.errors().empty());
        }
    }
    EXPECT_EQ(lost, 0);
    for (const char* kind : {"open", "write", "fsync", "rename", "link"})
        EXPECT_TRUE(kinds.count(kind)) << "no fault was injected into " << kind;
    std::printf("fault sweep: %d faults injected over %ld calls per save, %d saves lost values\n", injected,
                callsPerSave, lost);
}

// A failing call while the settings are read must never lead to defaults
// being saved over them.
TEST(StoreFaults, EveryFailingCallOfALoadKeepsTheSavedValues) {
    TempDir root;
    FailingOps ops(FileOps::system());
    auto prepare = [&](const fs::path& dir) {
        RecordingLog log;
        auto store = storeWithChangesPending(dir, log, ops);  // store.bak = kFirst
        store->flush();                                       // store.dat = kSecond
    };
    long callsPerLoad = 0;
    {
        prepare(root.path() / "count");
        RecordingLog log;
        ops.arm(0, 0);
        FileStore store(root.path() / "count", log, ops);
        store.load();
        callsPerLoad = ops.calls();
        ASSERT_GT(callsPerLoad, 5);
    }
    int lost = 0;
    for (int err : {EIO, ENOSPC}) {
        for (long n = 1; n <= callsPerLoad; ++n) {
            SCOPED_TRACE(std::string(err == EIO ? "EIO" : "ENOSPC") + " at call " + std::to_string(n));
            const fs::path dir = root.path() / ("load-" + std::to_string(err) + "-" + std::to_string(n));
            prepare(dir);
            RecordingLog log;
            {
                FileStore store(dir, log, ops);
                ops.arm(n, err);
                store.load();
                ops.arm(0, 0);
                EXPECT_LE(log.errors().size(), 1u);
                store.setInt("late", 1);
                store.flush();
            }
            StoreData now = onDisk(dir, ops);
            now.erase("late");
            if (now != kSecond) ++lost;
            EXPECT_EQ(now, kSecond);
        }
    }
    EXPECT_EQ(lost, 0);
    std::printf("load fault sweep: %ld calls per load, %d loads lost values\n", callsPerLoad, lost);
}

TEST(StoreFaults, PowerLossAtAnyCallKeepsOneWholeSave) {
    const std::string dir = "/home/player/.local/share/TrapTrail";
    // How many calls a save makes, on a file system that never fails.
    long callsPerSave = 0;
    {
        PowerLossFs disk;
        disk.mkdirAll(dir);
        RecordingLog log;
        auto store = storeWithChangesPending(dir, log, disk);
        disk.cutPowerAt(0);
        store->flush();
        callsPerSave = disk.calls();
        store.reset();
        // Once flush returns, the values survive the power going.
        disk.powerLoss();
        EXPECT_EQ(onDisk(dir, disk), kSecond);
    }

    int lost = 0;
    for (long n = 1; n <= callsPerSave + 1; ++n) {
        SCOPED_TRACE("power lost at call " + std::to_string(n));
        PowerLossFs disk;
        disk.mkdirAll(dir);
        RecordingLog log;
        auto store = storeWithChangesPending(dir, log, disk);
        disk.cutPowerAt(n);
        store->flush();
        store.reset();
        disk.powerLoss();

        RecordingLog after;
        FileStore rebooted(dir, after, disk);
        rebooted.load();
        StoreData now = contents(rebooted);
        if (now != kFirst && now != kSecond) ++lost;
        EXPECT_TRUE(now == kFirst || now == kSecond);
        EXPECT_TRUE(after.errors().empty()) << after.errors()[0];  // nothing needed recovery

        fill(rebooted, kSecond);
        rebooted.flush();
        disk.powerLoss();
        EXPECT_EQ(onDisk(dir, disk), kSecond);
    }
    EXPECT_EQ(lost, 0);
    std::printf("power-loss sweep: %ld cut points, %d saves lost values\n", callsPerSave + 1, lost);
}

}  // namespace
}  // namespace tt::test
