// A game killed at any moment, even mid-save, loses nothing that a finished
// flush reported as saved, and never leaves a file that needs recovery.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "StoreTestSupport.hpp"

namespace tt::test {
namespace {

class NullLog final : public Log {
public:
    void write(LogLevel, std::string_view) override {}
};

// Runs in the forked child: counts up from the saved value, reporting each
// value once its flush has returned.
[[noreturn]] void countAndFlushForever(const std::filesystem::path& dir, int reportFd) {
    NullLog log;
    FileStore store(dir, log);
    store.load();
    const std::string filler(2000, 'x');  // a bigger file widens the window for a kill mid-write
    for (int32_t n = store.getInt("counter") + 1;; ++n) {
        store.setInt("counter", n);
        store.setString("filler", filler + std::to_string(n));
        store.flush();
        if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(1);
    }
}

TEST(StoreKill, KilledAtRandomMomentsKeepsEveryFinishedFlush) {
    TempDir dir;
    std::mt19937 rng(20240601);
    int32_t floor = 0;  // the newest value known to be saved
    for (int trial = 0; trial < 100; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            countAndFlushForever(dir.path(), fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 60000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";

        int32_t reported = floor, n = 0;
        while (::read(fds[0], &n, sizeof n) == sizeof n) reported = n;
        ::close(fds[0]);

        RecordingLog log;
        auto store = openStore(dir.path(), log);
        const int32_t loaded = store->getInt("counter");
        EXPECT_GE(loaded, reported);
        // At most the one value whose flush finished after its last report.
        EXPECT_LE(loaded, reported + 1);
        if (loaded > 0) {
            EXPECT_EQ(store->getString("filler"), std::string(2000, 'x') + std::to_string(loaded));
        }
        EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
        floor = std::max(floor, loaded);
    }
    // The kills landed after some progress, not only before the first flush.
    EXPECT_GT(floor, 10);
}

}  // namespace
}  // namespace tt::test
