// One writer per data directory, files that cannot be read, planted links,
// wrong-typed keys and read-only looks.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "FaultFs.hpp"
#include "StoreTestSupport.hpp"

namespace tt::test {
namespace {

namespace fs = std::filesystem;

// Checks that a store keeps its hands off whatever it may not write. Two stores, then two forked
// games that get killed, compete for one directory; after that come reads that fail by injection,
// symbolic links planted at temporary names, directory modes, keys read as the wrong type, and
// read-only loading. The usual proof is a second look: a fresh store or a plain read of the file
// shows what reached the disk. Error lines are counted as well, because a lasting problem must be
// reported once and not every frame.
bool contains(const std::string& line, std::string_view part) { return line.find(part) != std::string::npos; }

TEST(StoreOneWriter, ASecondGameOnTheDirectoryPlaysWithoutSaving) {
    TempDir dir;
    RecordingLog firstLog, secondLog;
    auto first = openStore(dir.path(), firstLog);
    first->setInt("lv1", 3);
    first->flush();

    // Opened while the first store still holds the directory, so it must load the values but not
    // become a writer.
    auto second = openStore(dir.path(), secondLog);
    EXPECT_EQ(second->getInt("lv1"), 3);  // it still reads what is there
    EXPECT_FALSE(second->saving());
    ASSERT_EQ(secondLog.errors().size(), 1u);
    EXPECT_TRUE(contains(secondLog.errors()[0], "in use by another running game")) << secondLog.errors()[0];
    // Values 100 to 102 must stay in memory; the third store below still finds 3.
    for (int i = 0; i < 3; ++i) {
        second->setInt("lv1", 100 + i);
        second->tick();
        second->flush();
    }
    EXPECT_EQ(secondLog.errors().size(), 1u);  // said once

    first->setInt("lv2", 2);
    first->flush();
    // The second store goes first, so its destructor runs while the directory still belongs to the
    // other one. It must not write either.
    second.reset();
    first.reset();
    EXPECT_TRUE(firstLog.errors().empty());

    // Once the first game is gone, the next one saves again.
    RecordingLog thirdLog;
    auto third = openStore(dir.path(), thirdLog);
    EXPECT_TRUE(third->saving());
    EXPECT_EQ(third->getInt("lv1"), 3);
    EXPECT_EQ(third->getInt("lv2"), 2);
    EXPECT_TRUE(thirdLog.errors().empty());
}

// A game that could not make its directory at start takes the lock with its
// first save; if another game got there first, it stops saving then.
TEST(StoreOneWriter, TheLockIsTakenLateWhenTheDirectoryAppearsLate) {
    TempDir tmp;
    // A regular file in the parent's place makes creating the directory fail, which gives the
    // first of the two expected errors.
    writeBytes(tmp.path() / "d", "a file where the directory should be");
    const fs::path dataDir = tmp.path() / "d" / "data";
    RecordingLog lateLog, otherLog;
    auto late = openStore(dataDir, lateLog);
    ASSERT_EQ(lateLog.errors().size(), 1u);  // cannot be created

    fs::remove(tmp.path() / "d");
    // Takes the directory before the late store tries its first save.
    auto other = openStore(dataDir, otherLog);
    other->setInt("lv1", 7);
    other->flush();

    late->setInt("lv1", 1);
    // First save attempt since the path became usable: it finds the directory taken, turns saving
    // off and logs the second error.
    late->flush();
    EXPECT_FALSE(late->saving());
    ASSERT_EQ(lateLog.errors().size(), 2u);
    EXPECT_TRUE(contains(lateLog.errors()[1], "in use by another running game")) << lateLog.errors()[1];
    // Later changes must neither write nor log again. The 7 read at the end shows that the other
    // game's value survived.
    late->setInt("lv1", 2);
    late->tick();
    late->flush();
    EXPECT_EQ(lateLog.errors().size(), 2u);
    late.reset();
    other.reset();
    RecordingLog log;
    EXPECT_EQ(openStore(dataDir, log)->getInt("lv1"), 7);
    EXPECT_TRUE(otherLog.errors().empty());
}

// For the forked children, whose messages nobody reads; the parent judges them by the pipe and the
// file.
class NullLog final : public Log {
public:
    void write(LogLevel, std::string_view) override {}
};

// In a forked child: counts up, reporting each value once its flush returned
// from a store that saves.
[[noreturn]] void countForever(const fs::path& dir, int reportFd) {
    NullLog log;
    FileStore store(dir, log);
    store.load();
    // The text makes each save larger and ends in the counter, so that a file mixing two saves can
    // be told from a whole one.
    const std::string filler(3000, 'y');
    // Goes on from the stored counter, or from 1 in an empty directory, so the numbers grow from
    // trial to trial.
    for (int32_t n = store.getInt("counter") + 1;; ++n) {
        store.setInt("counter", n);
        store.setString("filler", filler + std::to_string(n));
        store.flush();
        // A child that may not save stays silent, so each number in the pipe stands for a finished
        // save. _exit leaves without running the test program's cleanup in the child.
        if (store.saving() && ::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(1);
    }
}

TEST(StoreOneWriter, TwoGamesKilledAtRandomNeverDamageTheFile) {
    TempDir dir;
    // A fixed seed repeats the same delays in each run, though the scheduling of the processes
    // still varies.
    std::mt19937 rng(977);
    // Highest counter loaded so far; a later trial must not fall below it.
    int32_t floor = 0;
    int damaged = 0;
    const int trials = 100;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t children[2];
        for (pid_t& child : children) {
            child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(fds[0]);
                // Does not return, so the child never gets to the parent's part of the loop.
                countForever(dir.path(), fds[1]);
            }
            // Staggers the starts by up to 3 ms, so that the children meet at different points of
            // opening and saving.
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 40000));
        // SIGKILL runs no destructors, which leaves the files as they were at that instant.
        // Waiting for each child makes sure that both are gone before the parent opens the
        // directory.
        for (pid_t child : children) {
            ::kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
        }
        // Starts from the floor in case nobody reported in this trial. The loop ends at end of
        // file, because the parent has closed its write end and both children are dead.
        int32_t reported = floor, n = 0;
        while (::read(fds[0], &n, sizeof n) == sizeof n) reported = std::max(reported, n);
        ::close(fds[0]);

        RecordingLog log;
        auto store = openStore(dir.path(), log);
        const int32_t loaded = store->getInt("counter");
        if (!log.errors().empty() || loaded < reported) ++damaged;
        // The message is put together only when the check fails, so the empty list is not indexed
        // on success.
        EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
        EXPECT_GE(loaded, reported);
        // A kill can fall between a finished save and its report: with 41 reported and 42 just
        // saved, 42 is loaded. More than one ahead would be wrong.
        EXPECT_LE(loaded, reported + 1);
        // A counter of 0 means that nothing was saved yet, so there is no text to compare.
        if (loaded > 0) {
            EXPECT_EQ(store->getString("filler"), std::string(3000, 'y') + std::to_string(loaded));
        }
        floor = std::max(floor, loaded);
    }
    // Without this the test would also pass if the children hardly saved at all.
    EXPECT_GT(floor, 10);
    std::printf("two-game kill run: %d trials, %d left a damaged or older file\n", trials, damaged);
}

// Fails reads of one file with a chosen error, as a file the player cannot
// read (root ignores file modes, so this cannot be set up on disk here).
class UnreadableFile final : public SystemOps {
public:
    UnreadableFile(std::string path, int err) : path_(std::move(path)), err_(err) {}
    // Permission is refused at open, and just for read-only access. For other errors the open
    // succeeds and the read fails instead.
    int open(const char* p, int f, mode_t m) override {
        if (p == path_ && (f & O_ACCMODE) == O_RDONLY && err_ == EACCES) {
            errno = err_;
            return -1;
        }
        int fd = base().open(p, f, m);
        // Remembers the descriptor, since read() is given no path to recognize the file by.
        if (fd >= 0 && p == path_) badFd_ = fd;
        return fd;
    }
    ssize_t read(int fd, void* b, size_t n) override {
        if (fd == badFd_) {
            errno = err_;
            return -1;
        }
        return base().read(fd, b, n);
    }
    int close(int fd) override {
        // The system reuses descriptor numbers; without this, reads of the next file to get the
        // same number would fail as well.
        if (fd == badFd_) badFd_ = -1;
        return base().close(fd);
    }

private:
    std::string path_;
    int err_;
    int badFd_ = -1;
};

TEST(StoreUnreadable, AFileThatCannotBeReadIsLeftAloneAndNotSavedOver) {
    struct Row {
        const char* name;
        int err;
        const char* says;
    };
    for (const Row& row : {Row{"permission denied", EACCES, "Permission denied"},
                           Row{"input/output error", EIO, "Input/output error"}}) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const StoreData saved = {{"lv1", {3}}, {"countdownTime", {12.5f}}};
        {
            // Writes a good file through the normal system calls first, so that there is something
            // to lose.
            RecordingLog log;
            auto store = openStore(dir.path(), log);
            fill(*store, saved);
            store->flush();
        }
        const std::string before = readBytes(dir.path() / "store.dat");

        RecordingLog log;
        UnreadableFile ops((dir.path() / "store.dat").string(), row.err);
        {
            // Built after ops, which it uses, and so destroyed before it.
            FileStore store(dir.path(), log, ops);
            store.load();
            EXPECT_FALSE(store.saving());
            // Tries to replace the saved 3 with 0 by way of tick, flush and the destructor; the
            // bytes on disk must stay the same.
            store.setInt("lv1", 0);
            store.tick();
            store.flush();
        }
        ASSERT_EQ(log.errors().size(), 1u);
        const std::string line = log.errors()[0];
        EXPECT_TRUE(contains(line, (dir.path() / "store.dat").string())) << line;
        EXPECT_TRUE(contains(line, row.says)) << line;
        EXPECT_TRUE(contains(line, "will not be saved")) << line;
        EXPECT_FALSE(line.starts_with("error")) << line;  // the log adds its own prefix
        EXPECT_EQ(readBytes(dir.path() / "store.dat"), before);
        EXPECT_FALSE(fs::exists(dir.path() / "store.dat.corrupt-1"));

        // Read without the injected error, the file turns out to be complete, and saving over it
        // would have lost it.
        RecordingLog later;
        EXPECT_EQ(contents(*openStore(dir.path(), later)), saved);
        EXPECT_TRUE(later.errors().empty());
    }
}

TEST(StoreLinks, SavingNeverWritesThroughAPlantedLink) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path victim = dir.path() / "victim";
    writeBytes(victim, "precious");

    RecordingLog log;
    // Opened before the links are planted: the directory has to exist, and the load must not clear
    // them away as leftovers.
    auto store = openStore(data, log);
    // Links at every name a save of this process could pick.
    const std::string pid = std::to_string(::getpid());
    for (const char* prefix : {"store.tmp", "store.bak.tmp"}) {
        fs::create_symlink(victim, data / prefix);
        // Gives names such as store.tmp-4321-1 for process 4321, with numbers 1 to 3.
        for (int n = 1; n <= 3; ++n) fs::create_symlink(victim, data / (std::string(prefix) + "-" + pid + "-" + std::to_string(n)));
    }
    // Ten saves, more than the three numbered links per prefix, so the store also gets past the
    // planted names.
    for (int i = 1; i <= 5; ++i) {
        store->setInt("lv1", i);
        store->flush();
        store->setInt("lv2", i);
        store->flush();
    }
    EXPECT_EQ(readBytes(victim), "precious");
    // Moving a planted link into place would leave the victim's bytes alone but turn the store
    // file into a link, so this is checked separately.
    EXPECT_FALSE(fs::is_symlink(data / "store.dat"));
    EXPECT_FALSE(fs::is_symlink(data / "store.bak"));
    store.reset();
    RecordingLog later;
    auto reopened = openStore(data, later);
    EXPECT_EQ(reopened->getInt("lv1"), 5);
    EXPECT_EQ(reopened->getInt("lv2"), 5);
    EXPECT_EQ(readBytes(victim), "precious");
}

TEST(StoreLinks, SmallFilesWrittenAtomicallyNeverGoThroughAPlantedLink) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    const fs::path victim = dir.path() / "victim";
    writeBytes(victim, "precious");
    const std::string pid = std::to_string(::getpid());
    // Appends to a copy of the path, giving settings.json.new; the path itself stays as it is for
    // the checks below.
    fs::create_symlink(victim, fs::path(file) += ".new");
    for (int n = 1; n <= 3; ++n) fs::create_symlink(victim, fs::path(file) += ".new-" + pid + "-" + std::to_string(n));
    std::string why = "not tried";
    // Starts from a non-empty reason so that the loop runs, and stops at the first empty one,
    // which means success. An attempt may fail on a planted name, and five attempts outnumber the
    // three numbered links.
    for (int attempt = 0; attempt < 5 && !why.empty(); ++attempt) why = writeFileAtomically(file, "{\"v\": 1}");
    EXPECT_EQ(why, "");
    EXPECT_EQ(readBytes(victim), "precious");
    EXPECT_EQ(readBytes(file), "{\"v\": 1}");
    EXPECT_FALSE(fs::is_symlink(file));
}

TEST(StoreLinks, NewDataDirectoriesAreOwnerOnlyWhateverTheUmask) {
    TempDir dir;
    const fs::path data = dir.path() / "a" / "b";
    // With an empty umask nothing is masked out, so the modes checked below come from the store
    // itself. The umask belongs to the whole process and is put back once the store is closed.
    mode_t old = ::umask(0);
    {
        RecordingLog log;
        auto store = openStore(data, log);
        store->setInt("lv1", 1);
        store->flush();
    }
    ::umask(old);
    // Both levels were created by the store, and both must be closed to others, not just the
    // innermost.
    for (const fs::path& p : {dir.path() / "a", data}) {
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
    }
    struct stat st {};
    ASSERT_EQ(::stat((data / "store.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);
}

TEST(StoreTypes, AWrongTypedKeyIsLoggedOnceAndKeptInTheFile) {
    TempDir dir;
    RecordingLog log;
    {
        auto store = openStore(dir.path(), log);
        store->setInt("countdownTime", 1800);
        store->flush();
    }
    {
        auto store = openStore(dir.path(), log);
        // Reading an int as a float gives the default 0 and not 1800, and ten such reads log one
        // line.
        for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(store->getFloat("countdownTime"), 0.0f);
        ASSERT_EQ(log.errors().size(), 1u);
        const std::string line = log.errors()[0];
        EXPECT_TRUE(contains(line, "\"countdownTime\"")) << line;
        EXPECT_TRUE(contains(line, "int")) << line;
        EXPECT_TRUE(contains(line, "float")) << line;
        EXPECT_EQ(store->getString("countdownTime"), "");  // another expectation is news again
        EXPECT_EQ(log.errors().size(), 2u);
        store->setInt("lv1", 1);  // a save of other keys keeps it as it was
        store->flush();
    }
    RecordingLog later;
    auto store = openStore(dir.path(), later);
    // Still an int with its old value, although another key was saved in between.
    EXPECT_EQ(store->getInt("countdownTime"), 1800);
    EXPECT_TRUE(later.errors().empty());
}

TEST(StoreReadOnly, LookingNeitherMovesNorMakesFiles) {
    TempDir dir;
    {
        RecordingLog log;
        // The scope ends before the check below, so neither loading nor the destructor may create
        // any part of the path.
        FileStore missing(dir.path() / "not" / "here", log);
        missing.load(FileStore::Access::ReadOnly);
        EXPECT_TRUE(missing.entries().empty());
        EXPECT_FALSE(missing.saving());
    }
    EXPECT_FALSE(fs::exists(dir.path() / "not"));

    writeBytes(dir.path() / "store.dat", "damaged");
    // A normal load would clear leftovers and set the damaged file aside; a read-only one must do
    // neither.
    writeBytes(dir.path() / "store.tmp-1-1", "a leftover");
    RecordingLog log;
    FileStore look(dir.path(), log);
    look.load(FileStore::Access::ReadOnly);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(contains(log.errors()[0], "left as it is")) << log.errors()[0];
    EXPECT_EQ(readBytes(dir.path() / "store.dat"), "damaged");
    EXPECT_TRUE(fs::exists(dir.path() / "store.tmp-1-1"));
    EXPECT_FALSE(fs::exists(dir.path() / "store.dat.corrupt-1"));
    EXPECT_FALSE(fs::exists(dir.path() / "store.lock"));
}

}  // namespace
}  // namespace tt::test
