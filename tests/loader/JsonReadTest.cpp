// Data files are read by a fast reader that must give exactly the value the
// JSON library's own parser gives (types of numbers, key order, repeated
// keys), for ordered and sorted JSON, and leave every text it does not take
// to that parser.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FastJson.hpp"
#include "engine/scene/DataImpl.hpp"

namespace tt {
namespace {

using data::json;

// Equal values of equal types all the way down: 1, 1u and 1.0 compare
// equal as JSON but are different values to the checker.
template <class Json>
::testing::AssertionResult same(const Json& a, const Json& b, const std::string& at = "") {
    // Types are compared before values at each level of the recursion, because the != on leaves
    // further down would let 1 pass for 1.0.
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << "at '" << at << "': " << a.type_name() << " " << a.dump()
                                             << " vs " << b.type_name() << " " << b.dump();
    if (a.is_object()) {
        // Equal sizes are what allow the loop below to step j along with i and test only i against
        // its end.
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "at '" << at << "': sizes differ";
        auto i = a.begin();
        auto j = b.begin();
        // Both objects are walked in step, so for ordered JSON this also compares the order of
        // keys. For the sorted kind both sides iterate in sorted order, and only the set of keys
        // and their values can differ.
        for (; i != a.end(); ++i, ++j) {
            if (i.key() != j.key())
                return ::testing::AssertionFailure() << "at '" << at << "': key " << i.key() << " vs " << j.key();
            // The path grows by one token per level: a wrong 3 in {"a": {"x": [3]}} is reported at
            // '/a/x/0'. The first difference ends the walk.
            if (auto r = same(*i, *j, at + "/" + i.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        // The sizes must match first, since b is indexed up to the size of a.
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "at '" << at << "': sizes differ";
        for (size_t k = 0; k < a.size(); ++k)
            if (auto r = same(a[k], b[k], at + "/" + std::to_string(k)); !r) return r;
        return ::testing::AssertionSuccess();
    }
    // Only texts, numbers, booleans and null get this far, already known to be of one type.
    if (a != b) return ::testing::AssertionFailure() << "at '" << at << "': " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

// Reads one text both ways and demands the same verdict, then the same value or a single error. An
// ASSERT that fails leaves only this function, so a caller looping over many texts goes on to the
// next.
void expectLikeLibrary(const std::string& text, const std::string& what) {
    // Every text fails on the same lines below, so the trace is what tells which one it was.
    SCOPED_TRACE(what);
    std::vector<LoadError> errors;
    json ours;
    const bool ok = data::parseJson(text, "f.json", ours, errors);
    json theirs;
    bool libraryOk = true;
    try {
        // With exceptions switched on a refusal reaches the catch below; switched off, the parser
        // would return a discarded value and libraryOk would stay true.
        theirs = json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::exception&) {
        // The base exception type is caught because not every refusal is a parse error: 1e309 is
        // well-formed but throws out_of_range.
        libraryOk = false;
    }
    // Stops here on disagreement, as both branches below rely on one shared verdict. The message
    // looks at errors[0] only when there is one.
    ASSERT_EQ(ok, libraryOk) << (errors.empty() ? "" : errors[0].text());
    if (ok) {
        EXPECT_TRUE(errors.empty());
        EXPECT_TRUE(same(ours, theirs));
    } else {
        ASSERT_EQ(errors.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(errors[0].message.rfind("malformed JSON", 0), 0u) << errors[0].message;
    }

    // The sorted kind (animation data): what the fast reader takes is the
    // library's value too; what it gives up on the library reads.
    nlohmann::json sortedOurs, sortedTheirs;
    // A false result is no failure here, since the fast reader may give up on any text. A text it
    // takes must be one the library accepts too, and the ASSERT keeps the parse after it, which
    // has no catch, from throwing.
    if (parseFast(text, sortedOurs)) {
        ASSERT_TRUE(libraryOk);
        sortedTheirs = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
        EXPECT_TRUE(same(sortedOurs, sortedTheirs));
    }
}

TEST(JsonRead, GivesTheLibrarysValueForTrickyTexts) {
    const std::string nested256 = std::string(256, '[') + std::string(256, ']');
    // No verdict is written beside a text, because the library decides it when the test runs; good
    // and bad texts can therefore be mixed. The NUL case gives its length, 12, since a plain
    // literal would end at the \0 and lose ", 2]".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"repeated key keeps its first place, takes the last value", R"({"a": 1, "b": 2, "a": {"x": [3]}})"},
        {"key order kept", R"({"z": 1, "a": 2, "m": {"q": 1, "b": 2}})"},
        {"numbers", R"([0, -0, 7, -7, 0.5, -2.5e-3, 1E5, 1e+2, 123456789012345678, -123456789012345678])"},
        {"integers too long for the fast path", R"([1234567890123456789, 18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809])"},
        {"float extremes", "[1e308, 4.9e-324, 1e-400, 0.30000000000000004]"},
        {"float overflow", "[1e309]"},
        {"escapes", R"(["a\"b\\c\/d\be\ff\ng\rh\ti", "\u00e9\ud83d\ude00", "\u0000"])"},
        {"UTF-8 kept as bytes", "[\"caf\xc3\xa9\", \"\xe2\x86\x92\", \"\xf0\x9f\x98\x80\", \"\xed\x9f\xbf\"]"},
        {"bad UTF-8: overlong", "[\"\xc0\xaf\"]"},
        {"bad UTF-8: surrogate", "[\"\xed\xa0\x80\"]"},
        {"bad UTF-8: cut short", "[\"\xe2\x86\"]"},
        {"bad UTF-8: past U+10FFFF", "[\"\xf4\x90\x80\x80\"]"},
        {"control character in a text", "[\"a\tb\"]"},
        {"comments", "// head\n{/* a */\"a\": /* b */ 1 // tail\n, \"b\": [1 /**/, 2]}\n// end"},
        {"line comment ended by a carriage return", "// note\r[1]"},
        {"NUL ends a line comment", std::string("[1 // x\0, 2]", 12)},
        {"unclosed block comment", "[1] /* open"},
        {"lone slash", "[1] /"},
        {"byte order mark", "\xef\xbb\xbf[1]"},
        {"literals", "[true, false, null, {\"n\": null}]"},
        {"empty containers", R"({"a": {}, "b": [], "c": [{}, []]})"},
        {"whitespace everywhere", " \t\r\n{ \"a\" \n:\t[ 1 ,2 ] }\r\n"},
        {"empty text", ""},
        {"only whitespace", "  \n"},
        {"trailing comma", "{\"a\": 1,\n}"},
        {"garbage after the value", "[1] x"},
        {"two values", "[1] [2]"},
        {"leading zero", "[01]"},
        {"bare point", "[1.]"},
        {"misspelt literal", "[tru]"},
        {"bad escape", R"(["\x"])"},
        {"nested to the limit", nested256},
    };
    for (auto& [what, text] : cases) expectLikeLibrary(text, what);
}

TEST(JsonRead, TooDeepIsStillRefusedWithItsOwnMessage) {
    // One level more than the deepest case of the table above. It cannot be a row there: the
    // library reads it, so the two verdicts would differ.
    const std::string text = std::string(257, '[') + std::string(257, ']');
    std::vector<LoadError> errors;
    json out;
    EXPECT_FALSE(data::parseJson(text, "f.json", out, errors));
    ASSERT_EQ(errors.size(), 1u);
    // The byte is counted from 0: brackets 0 to 255 open the 256 allowed levels, and the one at
    // 256 is the first too many.
    EXPECT_EQ(errors[0].message, "values nested deeper than 256 levels (byte 256)");
}

TEST(JsonRead, SyntaxErrorsSayWhere) {
    std::vector<LoadError> errors;
    json out;
    EXPECT_FALSE(data::parseJson("{\"a\": 1,\n  }", "f.json", out, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "f.json");
    EXPECT_EQ(errors[0].message.rfind("malformed JSON at line 2, column 3", 0), 0u) << errors[0].message;
}

TEST(JsonRead, GivesTheLibrarysValueForEveryGameFile) {
    const std::filesystem::path game = std::filesystem::path(TT_SOURCE_DIR) / "game";
    int files = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(game)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        // Binary mode hands over the bytes as stored, line ends included.
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        expectLikeLibrary(ss.str(), e.path().string());
        ++files;
    }
    // Without a minimum, a folder holding hardly any JSON would pass with next to nothing
    // compared.
    EXPECT_GT(files, 20);
}

// Places below a part's key are reached by relative JSON pointers: the
// tokens must be the library's, and a pointer it refuses is one key.
TEST(JsonRead, PlacesBelowAPointerAreTheLibrarysTokens) {
    const data::Path root = data::fileRoot("f.json") / "objects" / "0";
    // The first row holds pointers the library accepts, where ~1 stands for a slash and ~0 for a
    // tilde: "/a~1b" is the token "a/b", "/~01" is "~1", and "/" is one empty token. The second
    // row is refused, for lacking the leading slash or for a ~ not followed by 0 or 1.
    const std::vector<std::string> pointers = {
        "/onClick/0", "/a", "/", "//", "/a/", "/a~1b", "/a~0b", "/~01", "/~10/~0", "/x y/2",
        "no-slash", "/bad~", "/bad~2", "/~", "/a/b~x/c",
    };
    for (const std::string& pointer : pointers) {
        std::vector<std::string> expected = {"objects", "0"};
        try {
            json::json_pointer jp{pointer};
            std::vector<std::string> rev;
            // The tokens are taken off the end, so they are collected last first and inserted in
            // reverse: "/x y/2" gives "2", "x y" and ends up as objects, 0, x y, 2.
            for (; !jp.empty(); jp.pop_back()) rev.push_back(jp.back());
            expected.insert(expected.end(), rev.rbegin(), rev.rend());
        } catch (const json::exception&) {
            // The constructor throws before anything is inserted, so the refused text follows the
            // two root tokens whole: "/a/b~x/c" is one token, slashes included.
            expected.push_back(pointer);
        }
        EXPECT_EQ(root.below(pointer).tokens(), expected) << pointer;
    }
    // An empty pointer means the place itself and adds no token, unlike "/", which adds an empty
    // one.
    EXPECT_EQ(root.below("").tokens(), (std::vector<std::string>{"objects", "0"}));
}

}  // namespace
}  // namespace tt
