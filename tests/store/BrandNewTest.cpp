// Whether a data directory belongs to a brand-new player: only a directory
// that never held settings, and that this game may save into, counts.
#include <gtest/gtest.h>

#include <functional>

#include "StoreTestSupport.hpp"

namespace tt::test {
namespace {

namespace fs = std::filesystem;

// Leaves a flushed store.dat behind. The store goes out of scope on return, before its log, so the
// store opened later in the test is not competing with one still in use.
void goodFile(const fs::path& dir) {
    RecordingLog log;
    auto store = openStore(dir, log);
    store->setInt("lv1", 3);
    store->flush();
}

// The prepare step receives a directory that exists and is empty, and it may remove it. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct BrandNewCase {
    const char* name;
    std::function<void(const fs::path& dir)> prepare;
    FileStore::Access access;
    bool brandNew;
};

const BrandNewCase kCases[] = {
    {"NoDirectoryYet", [](const fs::path& dir) { fs::remove_all(dir); }, FileStore::Access::ReadWrite, true},
    {"EmptyDirectory", [](const fs::path&) {}, FileStore::Access::ReadWrite, true},
    // A lock file alone is what an earlier start that saved nothing leaves.
    {"OnlyALockFile", [](const fs::path& dir) { writeBytes(dir / "store.lock", ""); }, FileStore::Access::ReadWrite,
     true},
    {"GoodFile", goodFile, FileStore::Access::ReadWrite, false},
    {"OnlyTheLastGoodCopy",
     [](const fs::path& dir) {
         // Writing a good file and then renaming it leaves store.bak with real contents and no
         // store.dat beside it.
         goodFile(dir);
         fs::rename(dir / "store.dat", dir / "store.bak");
     },
     FileStore::Access::ReadWrite, false},
    {"DamagedFileSetAsideNow", [](const fs::path& dir) { writeBytes(dir / "store.dat", "damaged"); },
     FileStore::Access::ReadWrite, false},
    {"DamagedFileSetAsideEarlier", [](const fs::path& dir) { writeBytes(dir / "store.dat.corrupt-1", "damaged"); },
     FileStore::Access::ReadWrite, false},
    {"UnreadableFile", [](const fs::path& dir) { fs::create_directory(dir / "store.dat"); },
     FileStore::Access::ReadWrite, false},
    {"ReadOnlyLook", [](const fs::path&) {}, FileStore::Access::ReadOnly, false},
};

class BrandNew : public ::testing::TestWithParam<BrandNewCase> {};

TEST_P(BrandNew, OnlyADirectoryThatNeverHeldSettings) {
    const BrandNewCase& c = GetParam();
    TempDir tmp;
    // A subdirectory, so that a case can delete the data directory while the temporary one around
    // it stays.
    const fs::path dir = tmp.path() / "data";
    fs::create_directories(dir);
    c.prepare(dir);
    RecordingLog log;
    FileStore store(dir, log);
    store.load(c.access);
    EXPECT_EQ(store.brandNew(), c.brandNew);
}

INSTANTIATE_TEST_SUITE_P(Store, BrandNew, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first store must stay alive while the second opens. The directory is still empty of settings
// then, so only the first one's presence can turn the second answer to false.
TEST(BrandNewLocked, AnotherGameOnTheDirectoryIsNotANewPlayer) {
    TempDir tmp;
    RecordingLog firstLog, secondLog;
    auto first = openStore(tmp.path(), firstLog);
    EXPECT_TRUE(first->brandNew());
    auto second = openStore(tmp.path(), secondLog);
    EXPECT_FALSE(second->brandNew()) << "only the game that may save gives starting values";
}

}  // namespace
}  // namespace tt::test
