// Checking animation data: the problems a broken file reports, how the scene
// checker shows them, and the shipped files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "engine/anim/AnimData.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/scene/GameData.hpp"

namespace tt::test {
namespace {

// Feeds animation data to the parser, the scene checker and the file loader and compares the
// problems they report. A problem is a JSON pointer to the faulty place plus a message, and each
// row of this type holds a document with the single problem expected from it. The parameterised
// test runs the rows through the parser alone; the AnimatorKeyTest cases go through GameData,
// which adds the scene file and the object to the report. The last test loads the game's own files
// and checks their frame names against a list kept here.
struct BadData {
    const char* doc;
    const char* pointer;
    const char* message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadData& c, std::ostream* os) { *os << c.pointer; }

class BrokenDataTest : public ::testing::TestWithParam<BadData> {};

// Runs once for each row given to the suite below. A document with a problem must yield no data at
// all, and exactly one problem, so a fault must not set off follow-up reports.
TEST_P(BrokenDataTest, ReportsWhereAndWhat) {
    const BadData& c = GetParam();
    std::vector<anim::Problem> problems;
    // The text is parsed as JSON first and nlohmann throws on bad syntax, so a row must be
    // well-formed JSON with its fault in the content.
    auto data = anim::parseAnimData(nlohmann::json::parse(c.doc), problems);
    EXPECT_EQ(data, nullptr);
    ASSERT_EQ(problems.size(), 1u) << problems.front().pointer << ": " << problems.front().message;
    EXPECT_EQ(problems[0].pointer, c.pointer);
    EXPECT_EQ(problems[0].message, c.message);
}

// A bare key and value without the outer braces, joined to its neighbours by the compiler's
// merging of adjacent string literals. For example, R"({"initial": "c", )" ONE_STATE "}" becomes
// {"initial": "c", "states": {"a": {"frames": ["x/a"]}}}.
#define ONE_STATE R"("states": {"a": {"frames": ["x/a"]}})"

// Each state's own list of the transitions that may leave it keeps the
// file's order, "any" ones among the rest: the first that applies wins.
TEST(AnimData, EachStateListsTheTransitionsLeavingItInFileOrder) {
    std::vector<anim::Problem> problems;
    auto data = anim::parseAnimData(nlohmann::json::parse(R"({
        "parameters": {"p": 0}, "initial": "a",
        "states": {"a": {"frames": ["x/a"]}, "b": {"frames": ["x/b"]}, "c": {"frames": ["x/c"]}},
        "transitions": [
            {"from": "b", "when": {"p": 2}, "to": "c"},
            {"from": "any", "when": {"p": 1}, "to": "a"},
            {"from": ["a", "b"], "atEnd": true, "to": "b"}]})"),
                                    problems);
    ASSERT_NE(data, nullptr) << problems.front().pointer << ": " << problems.front().message;
    // The lists run parallel to the states, so a name is turned into its index first; at() throws
    // on an index outside the range instead of reading past the end.
    auto leaving = [&](const char* state) { return data->leaving.at(static_cast<size_t>(data->stateIndex(state))); };
    // Numbers are positions in the transitions array. Transition 1 is from "any" and so appears
    // under every state, 2 names both a and b, and 0 leaves b alone, which gives b all three and c
    // just the one.
    EXPECT_EQ(leaving("a"), (std::vector<size_t>{1, 2}));
    EXPECT_EQ(leaving("b"), (std::vector<size_t>{0, 1, 2}));
    EXPECT_EQ(leaving("c"), (std::vector<size_t>{1}));
}

// Pointers follow JSON Pointer rules, where a slash inside a key is written ~1, so the key a/b is
// reported as a~1b. Frames count from 0, which makes frame 2 the first one outside a state with
// two. A document with a single state may leave out "initial", as the ONE_STATE rows do, but one
// with two states must name it. A new row needs exactly one fault, or the count of problems will
// not match.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDataTest,
    ::testing::Values(
        BadData{R"({"states": {}})", "/states", "expected an object with at least one state"},
        BadData{R"({"states": {"a": {"frames": []}}})", "/states/a/frames",
                "expected a list of at least one sprite name"},
        BadData{R"({"states": {"a": {"frames": ["../x"]}}})", "/states/a/frames/0",
                "expected a sprite name such as \"player/idle_0\""},
        BadData{R"({"states": {"a": {"frames": ["x/a"], "fps": 0}}})", "/states/a/fps", "expected a number above 0"},
        BadData{R"({"states": {"a": {"frames": ["x/a"], "loops": true}}})", "/states/a/loops", "unknown key 'loops'"},
        BadData{R"({"state": 1, )" ONE_STATE "}", "/state", "unknown key 'state'"},
        BadData{R"({"states": {"a": {"frames": ["x/a"], "events": [{"frame": 0, "call": "F", "at": 1}]}}})",
                "/states/a/events/0/at", "unknown key 'at'"},
        BadData{R"({)" ONE_STATE R"(, "transitions": [{"from": "a", "atEnd": true, "to": "a", "a/b": 1}]})",
                "/transitions/0/a~1b", "unknown key 'a/b'"},
        BadData{R"({"states": {"a": {"frames": ["x/a", "x/b"], "events": [{"frame": 2, "call": "F"}]}}})",
                "/states/a/events/0/frame", "frame 2 is outside the state's 2 frames"},
        BadData{R"({"states": {"a": {"frames": ["x/a"], "events": [{"frame": 0, "call": ""}]}}})",
                "/states/a/events/0/call", "expected the name of an operation"},
        BadData{R"({"states": {"a": {"frames": ["x/a"], "events": [{"frame": 0}]}}})", "/states/a/events/0/call",
                "expected the name of an operation (or a \"sound\" to play)"},
        BadData{R"({"states": {"a": {"frames": ["x/a"], "events": [{"frame": 0, "call": "F", "sound": 3}]}}})",
                "/states/a/events/0/sound", "expected the name of a sound"},
        BadData{R"({"states": {"a": {"frames": ["x/a"]}, "b": {"frames": ["x/b"]}}})", "/initial",
                "name the state to start in"},
        BadData{R"({"initial": "c", )" ONE_STATE "}", "/initial", "no state 'c'"},
        BadData{R"({"parameters": {"state": 1.5}, )" ONE_STATE "}", "/parameters/state", "expected an integer"},
        BadData{R"({)" ONE_STATE R"(, "transitions": [{"from": "any", "when": {"state": 1}, "to": "a"}]})",
                "/transitions/0/when/state", "no parameter 'state' (declare it under \"parameters\")"},
        BadData{R"({)" ONE_STATE R"(, "transitions": [{"from": ["a", "z"], "atEnd": true, "to": "a"}]})",
                "/transitions/0/from/1", "no state 'z'"},
        BadData{R"({)" ONE_STATE R"(, "transitions": [{"from": "a", "to": "a"}]})", "/transitions/0",
                "a transition needs \"when\" conditions or \"atEnd\": true"}));

// The scene checker names the object's key and the place in the data file.
class AnimatorKeyTest : public ::testing::Test {
protected:
    // The animator part is registered before any scene is checked, so that its key is known to the
    // checker. This runs before each test, so registering again in the same process has to be
    // harmless. If the folder does not open, the fatal assertion keeps the test body from running
    // with a null data_.
    void SetUp() override {
        registerAnimatorPart();
        std::vector<LoadError> errors;
        data_ = GameData::open(dir_, errors);
        ASSERT_TRUE(data_) << errors.front().text();
    }
    // Wraps the given JSON value as the "animator" key of a one-object scene and returns the full
    // text of each error. The scene is passed as text under the name "s", which is why the
    // expected messages begin with the path of scenes/s.json.
    std::vector<std::string> check(const std::string& animator) {
        std::vector<std::string> out;
        for (auto& e : data_->checkSceneText("s", R"({"objects": [{"name": "a", "animator": )" + animator + "}]}"))
            out.push_back(e.text());
        return out;
    }
    std::filesystem::path dir_ = std::filesystem::path(TT_TEST_DIR) / "fixtures/anim";
    std::unique_ptr<GameData> data_;
};

TEST_F(AnimatorKeyTest, ErrorsPointAtTheObjectAndTheDataFile) {
    // generic_string() writes forward slashes on every platform, matching the form used in the
    // messages.
    const std::string scene = (dir_ / "scenes/s.json").generic_string();
    const std::string anim = (dir_ / "anim").generic_string();
    EXPECT_EQ(check(R"({"data": "walker"})"), std::vector<std::string>{});
    EXPECT_EQ(check(R"({"data": "ghost"})"),
              std::vector<std::string>{scene + ": /objects/0/animator/data (object 'a'): missing animation data "
                                               "'ghost' (no file " + anim + "/ghost.json)"});
    EXPECT_EQ(check(R"({"data": "walker", "state": "swim"})"),
              std::vector<std::string>{scene + ": /objects/0/animator/state (object 'a'): no state 'swim' in " +
                                       anim + "/walker.json"});
    // For these three just the number of errors is fixed, not the wording: a name that climbs out
    // of the folder, a missing "data" and an unknown key each give one.
    EXPECT_EQ(check(R"({"data": "../walker"})").size(), 1u);
    EXPECT_EQ(check(R"({"state": "walk"})").size(), 1u);
    EXPECT_EQ(check(R"({"data": "walker", "speed": 2})").size(), 1u);
}

TEST_F(AnimatorKeyTest, ProblemsInsideTheDataFileCarryTheirPlace) {
    // The process id keeps test processes running side by side out of each other's folders, and
    // removing the folder first clears what an aborted run with the same id may have left.
    const auto tmp = std::filesystem::temp_directory_path() / ("tt-anim-broken-" + std::to_string(::getpid()));
    std::filesystem::remove_all(tmp);
    std::filesystem::create_directories(tmp / "anim");
    // A copy of the fixture's project file makes the temporary folder one that GameData::open
    // accepts.
    std::filesystem::copy_file(dir_ / "project.json", tmp / "project.json");
    {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete on disk before the checker reads them.
        std::ofstream(tmp / "anim/bad.json") << R"({"states": {"a": {"frames": ["x/a"], "fps": -1}}})";
        std::ofstream(tmp / "anim/junk.json") << "{ nope";
    }
    std::vector<LoadError> errors;
    auto data = GameData::open(tmp, errors);
    ASSERT_TRUE(data);
    auto out = data->checkSceneText("s", R"({"objects": [{"name": "a", "animator": {"data": "bad"}},
                                                         {"name": "b", "animator": {"data": "junk"}}]})");
    // One error for each object: the broken first file does not stop the second from being
    // checked.
    ASSERT_EQ(out.size(), 2u);
    // A fault in the content is reported with the data file's path and the pointer inside that
    // file, whereas the error's own pointer, as the next check shows for junk.json, leads to the
    // key in the scene.
    EXPECT_EQ(out[0].message, "in " + (tmp / "anim/bad.json").generic_string() +
                                  " at /states/a/fps: expected a number above 0");
    EXPECT_EQ(out[1].pointer, "/objects/1/animator/data");
    EXPECT_NE(out[1].message.find("malformed JSON"), std::string::npos) << out[1].message;
    std::filesystem::remove_all(tmp);
}

// A data file that cannot be read says why, in place of a parse error.
TEST(AnimDataFile, AnUnreadableFileSaysWhy) {
    const auto tmp = std::filesystem::temp_directory_path() / ("tt-anim-unreadable-" + std::to_string(::getpid()));
    std::filesystem::remove_all(tmp);
    // A directory with a .json name exists but is no regular file, which tells that case apart
    // from "absent", for which nothing is created.
    std::filesystem::create_directories(tmp / "anim/folder.json");
    for (auto [name, why] : {std::pair{"folder", "cannot be read (not a regular file)"},
                             std::pair{"absent", "cannot be read (no such file)"}}) {
        SCOPED_TRACE(name);
        std::vector<anim::Problem> problems;
        EXPECT_EQ(anim::loadAnimData(tmp, name, problems, /*fresh=*/true), nullptr);
        ASSERT_EQ(problems.size(), 1u);
        // The empty pointer stands for the whole document, as no place inside it was ever reached.
        EXPECT_EQ(problems[0].pointer, "");
        EXPECT_EQ(problems[0].message, why);
    }
    std::filesystem::remove_all(tmp);
}

// The art that exists or is being drawn; animation frames must use these names.
std::set<std::string> artNames() {
    std::set<std::string> names;
    auto add = [&](const std::string& prefix, int count) {
        // Numbering starts at 0, so a count of 4 for "player/idle_" adds player/idle_0 to
        // player/idle_3. A file that uses a further frame fails the last test until the count here
        // is raised.
        for (int i = 0; i < count; ++i) names.insert(prefix + std::to_string(i));
    };
    add("player/idle_", 4), add("player/run_", 6), add("player/jump_", 2), add("player/water_", 4);
    add("player/hit_", 4), add("player/death_", 8), add("items/coin_", 6), add("items/sparkle_", 5);
    add("hazards/rollbox_", 4), add("hazards/redhead_", 4), add("hazards/bomb_", 2), add("hazards/explosion_", 6);
    add("hazards/rambox_roll_", 4), add("hazards/rambox_charge_", 2), add("boss/boss_idle_", 4);
    add("boss/boss_hop_", 2), add("boss/boss_vulnerable_", 2), add("boss/boss_hurt_", 3), add("boss/boss_death_", 4);
    add("boss/minion_", 4), add("boss/hint_", 3), add("scenery/bird_", 4);
    // Single pictures, which carry no frame number and so are listed by their full names.
    for (const char* n : {"hazards/rollbox_stomped", "hazards/redhead_stomped", "hazards/rambox_stomped",
                          "hazards/rambox_wreck", "boss/minion_stomped"})
        names.insert(n);
    return names;
}

TEST(ShippedAnimData, EveryFileLoadsAndUsesKnownArt) {
    const auto game = std::filesystem::path(TT_TEST_DIR) / "../game";
    const auto art = artNames();
    // Counted so that an empty folder, for which the loop checks nothing, still fails the test.
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(game / "anim")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const std::string name = entry.path().stem().string();
        std::vector<anim::Problem> problems;
        auto data = anim::loadAnimData(game, name, problems, /*fresh=*/true);
        // Problems are added as failures without stopping, so one run lists those of every file; a
        // file that gave no data is then skipped because it has no states to walk.
        for (auto& p : problems) ADD_FAILURE() << name << ": " << p.pointer << ": " << p.message;
        if (!data) continue;
        for (auto& s : data->states)
            for (auto& f : s.frames) EXPECT_TRUE(art.count(f.name)) << name << "/" << s.name << ": " << f.name;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace tt::test
