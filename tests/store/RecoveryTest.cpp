// Damaged, missing and unwritable files: play always goes on with the last
// good values, and no good copy is ever destroyed.
#include <gtest/gtest.h>

#include <functional>

#include "StoreTestSupport.hpp"

namespace tt::test {
namespace {

namespace fs = std::filesystem;

// Each test stages a data directory, opens a store on it and compares the loaded values, the
// logged errors and the files left on disk. The two data sets tell which copy was loaded: kNewer
// plays the main file and kOlder its backup, and every key they share has a different value. The
// table test runs rows of prepared damage through one sequence of open, check, save and reopen. A
// store is destroyed before its directory is opened again, so that the next one can become the
// writer.
const StoreData kOlder = {{"lv1", {1}}, {"name", {std::string("old")}}, {"t", {1.5f}}};
// Covers the int, float and string types, plus quotes and a newline that the file format has to
// escape. The last value is text because 63831000000000000000 is beyond the range of a 64-bit
// integer.
const StoreData kNewer = {{"lv1", {3}},
                          {"lv2", {2}},
                          {"name", {std::string("new \"one\"\n")}},
                          {"t", {3599.0f}},
                          {"lastClosedTime", {std::string("63831000000000000000")}}};

// Matches by prefix so that temporary names with a suffix count too; "store.tmp" also finds
// "store.tmp-1-1", but not "store.bak.tmp", which needs a call of its own.
size_t countFiles(const fs::path& dir, std::string_view prefix) {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with(prefix)) ++n;
    return n;
}

TEST(StoreRecovery, EachSaveKeepsThePreviousFileAsTheBackup) {
    TempDir dir;
    RecordingLog log;
    auto store = openStore(dir.path(), log);
    fill(*store, kOlder);
    store->flush();
    EXPECT_FALSE(fs::exists(store->backupFile()));  // nothing older existed
    fill(*store, kNewer);
    store->flush();

    EXPECT_EQ(parseStoreFile(readBytes(store->mainFile())), kNewer);
    EXPECT_EQ(parseStoreFile(readBytes(store->backupFile())), kOlder);
    EXPECT_EQ(countFiles(dir.path(), "store.tmp"), 0u);  // no temporary files left behind
    EXPECT_EQ(countFiles(dir.path(), "store.bak.tmp"), 0u);
    EXPECT_TRUE(log.errors().empty());
}

enum class Expect { Older, Newer, Empty };

// One row of the table: how to break the directory, which values must load, and what must become
// of each file. A file set aside is expected under its own name plus ".corrupt-1".
struct Damage {
    std::string name;
    // Gets the data directory holding store.dat = kNewer, store.bak = kOlder.
    std::function<void(const fs::path& dir)> apply;
    Expect expect;
    bool mainSetAside;
    bool backupSetAside;
    // Could not be read, or is from a newer game: left untouched, and
    // nothing is saved over it this run.
    bool mainKept = false;
};

// Rows are built from the real serialized form of kNewer, so the cuts follow the format if it
// changes.
std::vector<Damage> damageTable() {
    const std::string main = serializeStore(kNewer);
    // The returned function owns a copy of the bytes, as it runs after this function has returned.
    // The file name is kept as a bare pointer, so pass string literals.
    auto overwrite = [](const char* file, std::string bytes) {
        return [file, bytes](const fs::path& dir) { writeBytes(dir / file, bytes); };
    };
    // Appends a valid last line: the entry count and the checksum of everything before it as eight
    // hex digits. The buffer of 9 holds those digits and the terminating zero.
    auto withTrailer = [](std::string body, size_t count) {
        uint32_t crc = crc32(body);
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", crc);
        return body + "end " + std::to_string(count) + " " + hex + "\n";
    };

    std::vector<Damage> rows;
    // Tries every possible cut, from the empty file to one that lacks just its final newline; even
    // that last one must be refused.
    for (size_t len = 0; len < main.size(); ++len)
        rows.push_back({"cut to " + std::to_string(len) + " bytes", overwrite("store.dat", main.substr(0, len)),
                        Expect::Older, true, false});
    // The length is given because the text holds zero bytes, at which a plain conversion would
    // stop. It covers 17 characters and the literal's own terminating zero.
    rows.push_back({"garbage", overwrite("store.dat", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 18)),
                    Expect::Older, true, false});
    // The count of 0 agrees with the absence of entries, which leaves the checksum as the reason
    // to refuse the file.
    rows.push_back({"right shape, wrong checksum", overwrite("store.dat", "ttstore 1\nend 0 00000000\n"),
                    Expect::Older, true, false});
    // Count and checksum are right here, so the version is what stops the load. The file is intact
    // and must stay in place instead of being set aside.
    rows.push_back({"newer format version", overwrite("store.dat", withTrailer("ttstore 2\ni \"lv1\" 9\n", 1)),
                    Expect::Older, false, false, true});
    rows.push_back({"main is a directory",
                    [](const fs::path& dir) {
                        // The file has to go first, since a directory cannot be created under a
                        // name that is taken.
                        fs::remove(dir / "store.dat");
                        fs::create_directory(dir / "store.dat");
                    },
                    Expect::Older, false, false, true});
    // The link is followed on load: kNewer is read through it, with no error and nothing set
    // aside.
    rows.push_back({"main is a symbolic link the player made",
                    [](const fs::path& dir) {
                        fs::rename(dir / "store.dat", dir / "elsewhere");
                        fs::create_symlink(dir / "elsewhere", dir / "store.dat");
                    },
                    Expect::Newer, false, false});
    // A leftover temporary file must not win over the main file, whether it is cut short as here
    // or complete as in the next row.
    rows.push_back({"leftover partial temporary file", overwrite("store.tmp", main.substr(0, 30)), Expect::Newer,
                    false, false});
    rows.push_back({"leftover complete temporary file", overwrite("store.tmp", serializeStore({{"x", {1}}})),
                    Expect::Newer, false, false});
    // A missing main file is no damage: the backup is loaded without an error line.
    rows.push_back({"main missing", [](const fs::path& dir) { fs::remove(dir / "store.dat"); }, Expect::Older,
                    false, false});
    // Captures by copy, since the row outlives the local string it cuts its bytes from.
    rows.push_back({"main missing, backup corrupt",
                    [=](const fs::path& dir) {
                        fs::remove(dir / "store.dat");
                        writeBytes(dir / "store.bak", main.substr(0, 40));
                    },
                    Expect::Empty, false, true});
    rows.push_back({"main and backup corrupt",
                    [=](const fs::path& dir) {
                        // An empty main file counts as corrupt, unlike a missing one, and is set
                        // aside.
                        writeBytes(dir / "store.dat", "");
                        writeBytes(dir / "store.bak", main.substr(1));
                    },
                    Expect::Empty, true, true});
    rows.push_back({"main corrupt, no backup",
                    [=](const fs::path& dir) {
                        writeBytes(dir / "store.dat", main.substr(0, main.size() - 1));
                        fs::remove(dir / "store.bak");
                    },
                    Expect::Empty, true, false});
    return rows;
}

TEST(StoreRecovery, DamagedOrMissingFilesLoadTheLastGoodValues) {
    TempDir root;
    int rowNo = 0;
    for (const Damage& row : damageTable()) {
        SCOPED_TRACE(row.name);
        // A directory per row keeps the ".corrupt-1" names and leftovers of one row out of the
        // next.
        const fs::path dir = root.path() / std::to_string(rowNo++);
        fs::create_directory(dir);
        writeBytes(dir / "store.dat", serializeStore(kNewer));
        writeBytes(dir / "store.bak", serializeStore(kOlder));
        row.apply(dir);
        // Taken after the damage and before the store opens, to compare with later. The row that
        // puts a directory here gets an empty string.
        const std::string damagedMain = fs::is_regular_file(dir / "store.dat") ? readBytes(dir / "store.dat") : "";
        const std::string damagedBackup = readBytes(dir / "store.bak");

        StoreData expected = row.expect == Expect::Older   ? kOlder
                             : row.expect == Expect::Newer ? kNewer
                                                           : StoreData{};
        RecordingLog log;
        auto store = openStore(dir, log);
        ASSERT_EQ(contents(*store), expected);

        const bool damaged = row.mainSetAside || row.backupSetAside || row.mainKept;
        // One error line per load, even in the row where both files are corrupt.
        ASSERT_EQ(log.errors().size(), damaged ? 1u : 0u);
        // Saving stays on after a file was set aside, and is off just where the main file had to
        // be left in place.
        EXPECT_EQ(store->saving(), !row.mainKept);
        if (row.mainKept) {
            const std::string line = log.errors()[0];
            // The space after the path makes sure that the line names this very file and not a
            // longer name that begins with it, such as store.dat.corrupt-1.
            EXPECT_NE(line.find((dir / "store.dat").string() + " "), std::string::npos) << line;
            EXPECT_NE(line.find("left as it is"), std::string::npos) << line;
        } else if (damaged) {
            const std::string line = log.errors()[0];
            // With both files corrupt, the single line has to name the main one.
            const fs::path what = row.mainSetAside ? dir / "store.dat" : dir / "store.bak";
            EXPECT_NE(line.find(what.string() + " "), std::string::npos) << line;
            EXPECT_NE(line.find(what.string() + ".corrupt-1"), std::string::npos) << line;
        }
        EXPECT_EQ(fs::exists(dir / "store.dat.corrupt-1"), row.mainSetAside);
        EXPECT_EQ(fs::exists(dir / "store.bak.corrupt-1"), row.backupSetAside);
        EXPECT_FALSE(fs::exists(dir / "store.tmp"));

        // Saving afterwards builds on the recovered values and keeps every
        // set-aside file as it was.
        store->setInt("after", 1);
        store->flush();
        // Gives up the directory before it is reopened below; a second store on it would not save.
        store.reset();
        // With saving off, the flush above must have changed neither file. There is nothing new to
        // reopen, so the row ends here.
        if (row.mainKept) {
            EXPECT_EQ(fs::is_regular_file(dir / "store.dat") ? readBytes(dir / "store.dat") : "", damagedMain);
            EXPECT_EQ(readBytes(dir / "store.bak"), damagedBackup);
            continue;
        }
        expected.insert_or_assign("after", StoreValue{1});
        auto reopened = openStore(dir, log);
        EXPECT_EQ(contents(*reopened), expected);
        // The log is shared by both stores, so an unchanged count means that the reopening added
        // no error.
        EXPECT_EQ(log.errors().size(), damaged ? 1u : 0u);
        if (row.mainSetAside && fs::is_regular_file(dir / "store.dat.corrupt-1")) {
            EXPECT_EQ(readBytes(dir / "store.dat.corrupt-1"), damagedMain);
        }
        if (row.backupSetAside) {
            EXPECT_EQ(readBytes(dir / "store.bak.corrupt-1"), damagedBackup);
        }
        // No good main file existed when the save ran, so nothing may replace the backup, the one
        // good copy there was.
        if (row.expect == Expect::Older) {
            EXPECT_EQ(parseStoreFile(readBytes(dir / "store.bak")), kOlder);
        }
    }
}

// A flipped byte anywhere is either caught (the backup is used, the file set
// aside and one error logged) or changes no more than the value it is in.
TEST(StoreRecovery, AFlippedByteNeverCrashesOrSpreads) {
    TempDir root;
    const std::string main = serializeStore(kNewer);
    int caught = 0, total = 0;
    for (size_t pos = 0; pos < main.size(); ++pos) {
        // Flips the lowest bit, the bit that separates upper from lower case ('l' becomes 'L'),
        // the top bit and all eight. No mask is zero, so each pass really changes the byte.
        for (unsigned char mask : {0x01, 0x20, 0x80, 0xFF}) {
            SCOPED_TRACE("byte " + std::to_string(pos) + " xor " + std::to_string(mask));
            const fs::path dir = root.path() / std::to_string(total++);
            fs::create_directory(dir);
            std::string flipped = main;
            flipped[pos] = static_cast<char>(flipped[pos] ^ mask);
            writeBytes(dir / "store.dat", flipped);
            writeBytes(dir / "store.bak", serializeStore(kOlder));

            RecordingLog log;
            // The store is a temporary that is gone after this statement, so the files are read
            // below once it has finished with them.
            StoreData got = contents(*openStore(dir, log));
            if (!log.errors().empty()) {
                ++caught;
                EXPECT_EQ(log.errors().size(), 1u);
                EXPECT_EQ(got, kOlder);
                EXPECT_EQ(readBytes(dir / "store.dat.corrupt-1"), flipped);
            } else {
                size_t differing = 0;
                // Counts keys that are gone or hold another value. A flip inside a key shows up as
                // one missing key, while the size check below still holds.
                for (const auto& [key, value] : kNewer) differing += !got.count(key) || got.at(key) != value;
                EXPECT_LE(differing, 1u);
                EXPECT_EQ(got.size(), kNewer.size());
            }
            // Removed at once, as the run makes four directories for every byte of the file.
            fs::remove_all(dir);
        }
    }
    // The checksum catches every single-byte change.
    EXPECT_EQ(caught, total);
}

TEST(StoreRecovery, SetAsideFilesAreNeverOverwritten) {
    TempDir dir;
    const std::string first = "first damaged file", second = "second damaged file";
    for (const std::string& damaged : {first, second}) {
        writeBytes(dir.path() / "store.dat", damaged);
        RecordingLog log;
        // The store is dropped right away, so the second pass opens the directory afresh and finds
        // ".corrupt-1" already taken.
        openStore(dir.path(), log);
        EXPECT_EQ(log.errors().size(), 1u);
    }
    EXPECT_EQ(readBytes(dir.path() / "store.dat.corrupt-1"), first);
    EXPECT_EQ(readBytes(dir.path() / "store.dat.corrupt-2"), second);
}

TEST(StoreRecovery, UnwritableDataDirectoryKeepsPlayGoingInMemory) {
    TempDir tmp;
    writeBytes(tmp.path() / "file", "a regular file");  // so nothing can be created below it, even as root
    const fs::path dataDir = tmp.path() / "file" / "data";

    RecordingLog log;
    {
        // Lives in an inner scope so that its destructor, too, has run before the errors are
        // counted.
        FileStore store(dataDir, log);
        store.load();
        // All five rounds fail to save, yet the values must read back from memory and the log must
        // hold a single line.
        for (int frame = 0; frame < 5; ++frame) {
            store.setInt("lv1", frame);
            store.setString("name", "n" + std::to_string(frame));
            store.tick();
            store.flush();
            EXPECT_EQ(store.getInt("lv1"), frame);
            EXPECT_EQ(store.getString("name"), "n" + std::to_string(frame));
        }
    }
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(dataDir.string()), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find("Not a directory"), std::string::npos) << log.errors()[0];
}

TEST(StoreRecovery, SaveFailuresAreLoggedOnceAndSavingResumesLater) {
    TempDir tmp;
    const fs::path dataDir = tmp.path() / "data";
    RecordingLog log;
    auto store = openStore(dataDir, log);
    store->setInt("lv1", 1);
    store->flush();

    // Pulls the directory away under an open store and puts a file in its place, so the four saves
    // for 2 to 5 fail.
    fs::remove_all(dataDir);
    writeBytes(dataDir, "the directory was replaced by a file");
    for (int i = 2; i < 6; ++i) {
        store->setInt("lv1", i);
        store->flush();
    }
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(store->getInt("lv1"), 5);

    // With the obstacle gone, the flush must create the directory again and write 5, the latest
    // value, and not the one from the first failure.
    fs::remove(dataDir);
    store->flush();  // the failed save is retried even without a new change
    store.reset();
    EXPECT_EQ(openStore(dataDir, log)->getInt("lv1"), 5);
    EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
}  // namespace tt::test
