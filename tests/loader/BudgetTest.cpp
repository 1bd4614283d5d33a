// Hostile game data: numbers that would overflow in the world, templates that
// multiply, chains deep enough to end the stack, links out of the folder.
// Each is refused with a located error before anything is built.
#include <gtest/gtest.h>

#include "loader/LoaderSupport.hpp"

namespace tt::test {
namespace {

// One case of hostile data. The name becomes part of the test's name, so it must be unique and
// hold letters, digits or underscores only. The files map paths inside the game folder to their
// text, and the errors are the complete list expected, in order.
struct Row {
    std::string name;
    std::map<std::string, std::string> files;
    std::vector<std::string> errors;
};

// GoogleTest finds this overload by argument lookup and prints a failing row by its name instead
// of its raw contents.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

// Templates t1..tN where each holds `copies` copies of the one before.
std::map<std::string, std::string> doubling(int levels, int copies) {
    // The leaf t0 counts as one object and every level adds its own root. With two copies tk
    // therefore expands to 2^(k+1) - 1 objects, 32767 for t14, and with one copy to k + 1.
    std::map<std::string, std::string> files;
    files["templates/t0.json"] = R"({"name": "leaf"})";
    for (int k = 1; k <= levels; ++k) {
        std::string children;
        for (int c = 0; c < copies; ++c)
            children += std::string(c ? ", " : "") + R"({"template": "t)" + std::to_string(k - 1) + R"("})";
        files["templates/t" + std::to_string(k) + ".json"] =
            R"({"name": "t)" + std::to_string(k) + R"(", "children": [)" + children + "]}";
    }
    return files;
}

// The rows compare whole error texts, so rewording a message in the loader or changing the order
// of its checks means changing this table too.
std::vector<Row> rows() {
    std::vector<Row> out;
    const std::string S = "game/scenes/s.json: ";
    // 3e38 still fits a float, but parent and child added would not. Both values are refused by
    // their own range, and no further error about the summed position may follow.
    out.push_back({"HugePositionsOfParentAndChild",
                   scene(R"({"objects": [{"name": "p", "position": [3e38, 0],
                                           "children": [{"name": "c", "position": [3e38, 0]}]}]})"),
                   {S + "/objects/0/position (object 'p'): out of range (at most 100000 either way)",
                    S + "/objects/0/children/0/position (object 'c'): out of range (at most 100000 either way)"}});
    // Both positions are legal alone. They lie on different axes, so neither axis sum passes
    // 100000; it is the two lengths added together, 90000 + 20000 = 110000, that pass it.
    out.push_back({"ChildPushedOutOfTheWorldByItsParent",
                   scene(R"({"objects": [{"name": "p", "position": [90000, 0],
                                           "children": [{"name": "c", "position": [0, 20000, 0]}]}]})"),
                   {S + "/objects/0/children/0/position (object 'c'): lies more than 100000 units from the world "
                        "origin once its parents' positions are added"}});
    // As with the positions, the large factors sit on different axes: x and y each end at 100,
    // while the larger factor of parent and child multiplied gives 100 * 100 = 10000, past the
    // limit of 1000.
    out.push_back({"ScalesMultiplyDownTheHierarchy",
                   scene(R"({"objects": [{"name": "p", "scale": [100, 1], "children": [
                                 {"name": "c", "scale": [1, 100], "position": [1, 1],
                                  "colliders": [{"box": [1, 1]}]}]}]})"),
                   {S + "/objects/0/children/0/scale (object 'c'): scales more than 1000 times once its parents' "
                        "scales are multiplied"}});
    // The scale of 1000 and the radius of 500 are accepted by themselves; their product of 500000
    // is what leaves the world.
    out.push_back({"ScaledColliderTooBigForTheWorld",
                   scene(R"({"objects": [{"name": "a", "scale": [1000, 1000], "colliders": [{"circle": 500}]}]})"),
                   {S + "/objects/0/colliders (object 'a'): a collider reaches more than 100000 units in the "
                        "world once scaled"}});
    // One bad value must not hide the next: eight errors come from a single object, in the order
    // rotation, body, colliders. Limits depend on the kind of value: 360000 for the angle, 100000
    // for lengths, 10000 for velocity, mass, gravity scale and bounciness. The -1e9 shows that the
    // lower side is checked as well.
    out.push_back({"BodyAndColliderNumbers",
                   scene(R"({"objects": [{"name": "a", "rotation": 1e30,
                                           "body": {"velocity": [1e30, 0], "mass": 1e30, "gravityScale": -1e9},
                                           "colliders": [{"box": [1e30, 1]}, {"circle": 1e6, "offset": [0, 2e5]},
                                                         {"circle": 1, "bounciness": 1e9}]}]})"),
                   {S + "/objects/0/rotation (object 'a'): out of range (at most 360000 either way)",
                    S + "/objects/0/body/velocity (object 'a'): out of range (at most 10000 either way)",
                    S + "/objects/0/body/mass (object 'a'): out of range (at most 10000 either way)",
                    S + "/objects/0/body/gravityScale (object 'a'): out of range (at most 10000 either way)",
                    S + "/objects/0/colliders/0/box (object 'a'): out of range (at most 100000 either way)",
                    S + "/objects/0/colliders/1/circle (object 'a'): out of range (at most 100000 either way)",
                    S + "/objects/0/colliders/1/offset (object 'a'): out of range (at most 100000 either way)",
                    S + "/objects/0/colliders/2/bounciness (object 'a'): out of range (at most 10000 either way)"}});
    out.push_back({"SceneGravityAndView",
                   scene(R"({"settings": {"viewHeight": 1e30}, "physics": {"gravity": [0, -1e30]}})"),
                   {S + "/settings/viewHeight: out of range (at most 100000 either way)",
                    S + "/physics/gravity: out of range (at most 10000 either way)"}});
    // The tile size has a much lower limit than other lengths, 100. At 2e38 one tile would still
    // fit a float, but the two in this row together would not.
    out.push_back({"HugeTileSize",
                   scene(R"({"tiles": [{"tileSize": 2e38, "origin": [1e30, 0], "rows": ["##"],
                                         "legend": {"#": {"solid": true}}}]})"),
                   {S + "/tiles/0/tileSize: out of range (at most 100 either way)",
                    S + "/tiles/0/origin: out of range (at most 100000 either way)"}});
    // The tile size of 100 is just allowed, so the length of the row must be caught: 1001 tiles of
    // 100 span 100100 units.
    out.push_back({"TilesReachingOutOfTheWorld",
                   scene(R"({"tiles": [{"tileSize": 100, "rows": [")" + std::string(1001, '#') +
                         R"("], "legend": {"#": {"solid": true}}}]})"),
                   {S + "/tiles/0/rows: the tiles reach more than 100000 units from the world origin"}});

    // More objects than a scene may hold, written out one by one.
    std::string many = R"({"objects": [)";
    // The loop bound is inclusive and writes 50001 objects, so the error names index 50000, the
    // first one over the limit.
    for (int i = 0; i <= 50000; ++i) many += std::string(i ? "," : "") + R"({"name": "o"})";
    out.push_back({"TooManyObjects", scene(many + "]}"),
                   {S + "/objects/50000: more than 50000 objects in one scene"}});

    // Solid tile runs count as objects as well.
    std::string row;
    // The empty tile after each solid one keeps neighbours from joining into one run, so a row of
    // 1200 characters makes 600 runs.
    for (int i = 0; i < 600; ++i) row += "#.";
    std::string rowsText;
    // 100 rows would make 60000 runs. Rows 0 to 82 hold 83 * 600 = 49800, and row 83 passes 50000,
    // which is why the error points there. A tile size of 0.01 keeps the layer about 12 units
    // wide, clear of the world's limits.
    for (int r = 0; r < 100; ++r) rowsText += std::string(r ? "," : "") + "\"" + row + "\"";
    out.push_back({"TooManyTileRuns",
                   scene(R"({"tiles": [{"tileSize": 0.01, "rows": [)" + rowsText +
                         R"(], "legend": {"#": {"solid": true}}}]})"),
                   {S + "/tiles/0/rows/83: more than 50000 objects in one scene"}});

    // Two copies of the next, 20 deep: refused by count before one is built.
    auto files = doubling(20, 2);
    // Built in full, this single object would expand to 2^21 - 1 = 2097151 objects.
    files["scenes/s.json"] = R"({"objects": [{"template": "t20", "name": "x"}]})";
    // Checked alone, t15 has room for one copy of t14 (32767 objects) but not
    // for the second; from t16 on the first copy is already too many.
    std::vector<std::string> doublingErrors = {
        "game/templates/t15.json: /children/1/template: template 't14' expands to 32767 objects; one template "
        "holds at most 50000"};
    // t15 counts 1 + 2 * 32767 = 65535 objects, already over the limit, so t16 and those above it
    // are refused at their first child and the message gives no exact count.
    for (int k = 16; k <= 20; ++k)
        doublingErrors.push_back("game/templates/t" + std::to_string(k) + ".json: /children/0/template: template 't" +
                                 std::to_string(k - 1) +
                                 "' expands to more than 50000 objects; one template holds at most 50000");
    // The scene's error goes to the front because checkAll is expected to report scenes before
    // templates, and the lists are compared in order.
    doublingErrors.insert(doublingErrors.begin(),
                          S + "/objects/0/template: template 't20' expands to more than 50000 objects; one scene "
                              "holds at most 50000");
    out.push_back({"TemplatesThatDouble", files, doublingErrors});

    // One copy of the next, 20 deep: the nesting limit, not the count.
    files = doubling(20, 1);
    // An empty scene adds no errors of its own, and the longest chain holds 21 objects, so the
    // count limit stays out of the way.
    files["scenes/s.json"] = R"({"objects": []})";
    std::vector<std::string> deepErrors;
    // Reported where the sixteenth nested copy would be made: t16 stops in t1.
    for (int k = 16; k <= 20; ++k)
        deepErrors.push_back("game/templates/t" + std::to_string(k - 15) +
                             ".json: /children/0/template: templates nested deeper than 16 levels");
    out.push_back({"TemplateCopiesNestedTooDeep", files, deepErrors});
    return out;
}

// Runs the test below once for each entry of rows().
class Budgets : public ::testing::TestWithParam<Row> {};

TEST_P(Budgets, RefuseHostileDataWithALocatedError) {
    const Row& row = GetParam();
    TempGame game(row.files);
    std::vector<LoadError> errors;
    // Opening must succeed even with hostile files; their errors appear when the contents are
    // checked.
    auto data = game.open(errors);
    ASSERT_TRUE(data) << game.texts(errors)[0];
    auto all = data->checkAll();
    std::vector<std::string> texts = game.texts(all);
    // Comparing the whole list also catches follow-up errors caused by a value that was already
    // refused.
    EXPECT_EQ(texts, row.errors);
}

INSTANTIATE_TEST_SUITE_P(Loader, Budgets, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return info.param.name; });

// A chain of templates each starting from the one before, far deeper than
// the stack would take if each link were a call.
TEST(BudgetsDeep, ALongTemplateChainStopsAtTheLimit) {
    std::map<std::string, std::string> files = scene(R"({"objects": [{"template": "t3000", "name": "x"}]})");
    files["templates/t0.json"] = R"({"name": "base"})";
    // Here a template starts from another through its own "template" key and has no children, so
    // this exercises the limit on bases, not the one on nested copies.
    for (int k = 1; k <= 3000; ++k)
        files["templates/t" + std::to_string(k) + ".json"] = R"({"template": "t)" + std::to_string(k - 1) + R"(", "name": "n"})";
    TempGame game(files);
    std::vector<LoadError> errors;
    auto data = game.open(errors);
    ASSERT_TRUE(data);
    // The scene is refused as a whole: a null result, with the reason in errors.
    EXPECT_EQ(data->scene("s", errors), nullptr);
    std::vector<std::string> texts = game.texts(errors);
    ASSERT_FALSE(texts.empty());
    // t3000 down to t2985 are 16 templates; the link from t2985 to t2984 would make the
    // seventeenth. The error names the file holding that link, not the scene that started the
    // chain.
    EXPECT_EQ(texts[0], "game/templates/t2985.json: /template: templates start from one another more than 16 deep");
}

TEST(BudgetsLinks, DataFilesReachedThroughLinksOutOfTheFolderAreRefused) {
    TempGame game(scene(R"({"objects": [{"template": "outside", "name": "x"}, {"name": "y", "components": {"Probe": {"icon": "leak"}}},
                                            {"name": "z", "components": {"Probe": {"icon": "far/s"}}}]})"));
    // A sibling of the game folder, so the targets exist and can be reached: being outside is the
    // one reason to refuse them.
    const auto outside = game.dir().parent_path() / "elsewhere";
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "t.json") << R"({"name": "t"})";
    // The content is no image, which does not matter because the link is refused first.
    std::ofstream(outside / "s.png") << "not read";
    std::filesystem::create_directories(game.dir() / "templates");
    std::filesystem::create_directories(game.dir() / "art");
    std::filesystem::create_symlink(outside / "t.json", game.dir() / "templates" / "outside.json");
    std::filesystem::create_symlink(outside / "s.png", game.dir() / "art" / "leak.png");
    // A plain file in a folder that is itself a link out.
    std::filesystem::create_directory_symlink(outside, game.dir() / "art" / "far");
    // A link that stays inside the folder is fine.
    game.write("templates/real.json", R"({"name": "r"})");
    std::filesystem::create_symlink(game.dir() / "templates" / "real.json", game.dir() / "templates" / "alias.json");

    std::vector<LoadError> errors;
    auto data = game.open(errors);
    ASSERT_TRUE(data);
    // A refused template or sprite makes the whole scene fail, and the three errors are gathered
    // in one pass.
    EXPECT_EQ(data->scene("s", errors), nullptr);
    EXPECT_EQ(game.texts(errors),
              (std::vector<std::string>{
                  "game/scenes/s.json: /objects/0/template: missing template 'outside' "
                  "(game/templates/outside.json is a link out of the game folder)",
                  "game/scenes/s.json: /objects/1/components/Probe/icon (object 'y'): missing sprite 'leak' "
                  "(game/art/leak.png is a link out of the game folder)",
                  "game/scenes/s.json: /objects/2/components/Probe/icon (object 'z'): missing sprite 'far/s' "
                  "(game/art/far/s.png is a link out of the game folder)"}));
    std::vector<LoadError> templateErrors;
    // Asked for directly, the template reports the link against its own file instead of as
    // something missing from a scene.
    EXPECT_EQ(data->templ("outside", templateErrors), nullptr);
    EXPECT_EQ(game.texts(templateErrors),
              std::vector<std::string>{"game/templates/outside.json: a link that leads out of the game folder"});
    std::vector<LoadError> none;
    // What counts is where a link ends, not that it is a link.
    EXPECT_NE(data->templ("alias", none), nullptr);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace tt::test
