// The file format on its own: its exact text, refusal of damaged input, and
// round trips of arbitrary data.
#include <gtest/gtest.h>

#include <cstdio>

#include "StoreTestSupport.hpp"

namespace tt::test {
namespace {

// Completes a body with a trailer line whose checksum is computed over every byte of that body,
// newline included. The count is taken as given and not derived from the body, so a caller can
// pair a wrong count with a valid checksum.
std::string withTrailer(const std::string& body, size_t count) {
    // Eight hex digits plus the terminating NUL.
    char hex[9];
    // The zero padding matters: a checksum of 0x1f must be written as 0000001f, because a trailer
    // with fewer than eight digits is refused as truncated.
    std::snprintf(hex, sizeof hex, "%08x", crc32(body));
    return body + "end " + std::to_string(count) + " " + hex + "\n";
}

// Files already on players' disks must keep loading: this text is the format.
TEST(StoreFormat, WritesTheKnownTextAndReadsItBack) {
    // Entries are listed in the key order the file uses, which the text below repeats line by
    // line.
    const StoreData data = {{"countdownTime", {3599.0f}},
                            {"lastClosedTime", {std::string("63831000000000000000")}},
                            {"lv1", {3}},
                            {"neg", {-0.0f}},
                            {"say \"\xed\x95\x9c\"", {std::string("a\\b\nc\td\x01")}},
                            {"yourlife", {-5}}};
    // Floats are stored as their bit pattern, so 3599 becomes 0x4560f000 and -0.0 keeps its sign
    // as 0x80000000. In quoted text the UTF-8 bytes stay raw, while quotes, backslashes and
    // control bytes are escaped.
    const std::string text =
        "ttstore 1\n"
        "f \"countdownTime\" 0x4560f000\n"
        "s \"lastClosedTime\" \"63831000000000000000\"\n"
        "i \"lv1\" 3\n"
        "f \"neg\" 0x80000000\n"
        "s \"say \\\"\xed\x95\x9c\\\"\" \"a\\\\b\\nc\\td\\x01\"\n"
        "i \"yourlife\" -5\n";
    // Comparing each direction with fixed text catches a change made to writer and reader alike,
    // which a round trip would miss.
    EXPECT_EQ(serializeStore(data), withTrailer(text, 6));
    EXPECT_EQ(parseStoreFile(withTrailer(text, 6)), data);
    // withTrailer calls the same crc32, so the two checks above would still pass if its algorithm
    // changed; this one would not.
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);  // the standard CRC-32 check value
}

TEST(StoreFormat, EmptyStoreRoundTrips) {
    // An empty store is a valid result, distinct from the empty optional that signals refusal.
    EXPECT_EQ(parseStoreFile(serializeStore({})), StoreData{});
}

TEST(StoreFormat, RandomStoresRoundTrip) {
    // Fixed seeds make a failure repeatable. The requested size runs from 0 to 39, with 0 at every
    // multiple of 40.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        std::mt19937 rng(seed);
        StoreData data = randomStore(rng, seed % 40);
        std::string error;
        ASSERT_EQ(parseStoreFile(serializeStore(data), &error), data) << "seed " << seed << ": " << error;
    }
}

TEST(StoreFormat, RefusesDamagedInputWithAReason) {
    struct Row {
        const char* name;
        // Owns its text, since many rows are built from temporaries that a plain pointer would
        // outlive.
        std::string input;
        const char* reason;
    };
    const std::string good = serializeStore({{"a", {1}}});
    const std::vector<Row> rows = {
        {"empty", "", "empty file"},
        {"cut inside the magic", "ttst", "truncated"},
        {"other file", "hello world\n", "not a stored settings file"},
        {"no trailer", "ttstore 1\ni \"a\" 1\n", "truncated"},
        {"no final newline", good.substr(0, good.size() - 1), "truncated"},
        {"upper-case checksum", "ttstore 1\nend 0 352441C2\n", "truncated"},
        {"short checksum", "ttstore 1\nend 0 352441c\n", "truncated"},
        {"missing count", "ttstore 1\nend 352441c2\n", "truncated"},
        {"wrong checksum", "ttstore 1\ni \"a\" 2\nend 1 00000000\n", "checksum mismatch"},
        {"bytes after the trailer", good + "x\n", "truncated"},
        {"newer version", withTrailer("ttstore 2\n", 0), "unsupported format version 2"},
        {"bad version", withTrailer("ttstore one\n", 0), "bad header"},
        {"count too high", withTrailer("ttstore 1\ni \"a\" 1\n", 2), "entry count mismatch"},
        {"count too low", withTrailer("ttstore 1\ni \"a\" 1\n", 0), "entry count mismatch"},
        {"duplicate key", withTrailer("ttstore 1\ni \"a\" 1\ns \"a\" \"x\"\n", 2), "duplicate key on line 3"},
        {"unknown type", withTrailer("ttstore 1\nb \"a\" 1\n", 1), "malformed line 2"},
        {"int too big", withTrailer("ttstore 1\ni \"a\" 2147483648\n", 1), "malformed line 2"},
        {"int with junk", withTrailer("ttstore 1\ni \"a\" 12x\n", 1), "malformed line 2"},
        {"int empty", withTrailer("ttstore 1\ni \"a\" \n", 1), "malformed line 2"},
        {"float as decimal", withTrailer("ttstore 1\nf \"a\" 1.5\n", 1), "malformed line 2"},
        {"float upper-case hex", withTrailer("ttstore 1\nf \"a\" 0x3FC00000\n", 1), "malformed line 2"},
        {"float too short", withTrailer("ttstore 1\nf \"a\" 0x3fc0000\n", 1), "malformed line 2"},
        {"unquoted key", withTrailer("ttstore 1\ni a 1\n", 1), "malformed line 2"},
        {"unterminated key", withTrailer("ttstore 1\ni \"a 1\n", 1), "malformed line 2"},
        {"unknown escape", withTrailer("ttstore 1\ns \"a\" \"\\q\"\n", 1), "malformed line 2"},
        {"short hex escape", withTrailer("ttstore 1\ns \"a\" \"\\x4\"\n", 1), "malformed line 2"},
        {"raw control byte", withTrailer("ttstore 1\ns \"a\" \"\x01\"\n", 1), "malformed line 2"},
        {"junk after text", withTrailer("ttstore 1\ns \"a\" \"x\" y\n", 1), "malformed line 2"},
        {"empty line", withTrailer("ttstore 1\n\n", 0), "malformed line 2"},
    };
    for (const Row& row : rows) {
        // Fresh for each row, so a reason left by an earlier row cannot satisfy the comparison.
        std::string error;
        EXPECT_FALSE(parseStoreFile(row.input, &error)) << row.name;
        EXPECT_EQ(error, row.reason) << row.name;
    }
}

}  // namespace
}  // namespace tt::test
