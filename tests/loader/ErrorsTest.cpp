// Malformed game data -> the exact error lines the checker prints: file,
// JSON pointer, object and message, every problem of a file at once.
#include <gtest/gtest.h>

#include "loader/LoaderSupport.hpp"

namespace tt::test {
namespace {

// Builds small game folders from text held in memory, opens them with the loader and compares what
// it reports with lines written out in full. Table rows go through one parameterised test, which
// runs the whole check on a fresh folder for each row, so no row can affect another. The plain
// tests after it open a game first and then ask for scenes by name, which covers the scene list,
// the numbering of scenes and what a second request returns. In those tests the open call has to
// succeed before anything else can be asked.
struct Row {
    // Becomes the last part of the gtest name, so it must be unique in the table and hold only
    // letters, digits and underscores; gtest refuses to run a suite with a repeated or otherwise
    // spelled parameter name.
    const char* name;
    // Maps a path below the game folder to the file's text: the key art/ok.png is the file that
    // messages call game/art/ok.png. An image can have empty text, because these rows only need
    // the asset to exist. An empty map still gives a project that lists scene s, as
    // MissingSceneFile shows by expecting only that scene's file to be missing. A row that brings
    // its own project.json has to bring the scene files too if the check is to get that far.
    std::map<std::string, std::string> files;
    // The complete expected report, in order; an empty list means the data must pass. A line has a
    // pointer only when the problem lies inside parsed JSON, and names the innermost object with a
    // known name: a bad tag on child c of p is reported for 'c', and an object without a name gets
    // no object part. Pointers escape '/' as ~1 and '~' as ~0, so the field spe/ed appears as
    // spe~1ed in the pointer but unescaped in the message.
    std::vector<std::string> errors;
};

// gtest finds this overload by argument-dependent lookup, so it must stay in the same namespace as
// Row. Without it a failing row would be printed as a dump of the struct's raw bytes instead of
// its name.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

// Positions and limits can be worked out by hand. In MalformedJson the first line is 13 characters
// plus a newline, and the second comma is the 16th character of the next line: columns count from
// 1, bytes from 0, so 14 + 15 gives byte 29. NestedTooDeep fails at byte 256, the 257th bracket.
// In IntegerOutOfRange, 3000000000 exceeds 2147483647 and 1e39 exceeds the float maximum of about
// 3.4e38. PlacedCopyOutOfTheWorld adds 60000 for the copy and 60000 for its child, and 120000 is
// past the limit of 100000.
const Row kRows[] = {
    // --- whole files
    {"MalformedJson",
     scene("{\"objects\": [\n  {\"name\": \"a\",, }\n]}"),
     {"game/scenes/s.json: malformed JSON at line 2, column 16 (byte 29): syntax error while parsing "
      "object key - unexpected ','; expected string literal"}},
    {"TruncatedJson",
     scene("{\"objects\": ["),
     {"game/scenes/s.json: malformed JSON at line 1, column 14 (byte 13): syntax error while parsing "
      "value - unexpected end of input; expected '[', '{', or a literal"}},
    {"NestedTooDeep", scene(std::string(300, '[') + std::string(300, ']')),
     {"game/scenes/s.json: values nested deeper than 256 levels (byte 256)"}},
    {"CommentsAreAllowed", scene("// a scene\n{\"objects\": [] /* none */}"), {}},
    {"MissingSceneFile", {}, {"game/scenes/s.json: missing file"}},
    {"SceneIsNotAnObject", scene("[1, 2]"), {"game/scenes/s.json: expected an object"}},
    {"UnknownSceneKey", scene(R"({"objcts": []})"), {"game/scenes/s.json: /objcts: unknown key 'objcts'"}},

    // --- object keys
    {"UnknownObjectKey",
     scene(R"({"objects": [{"name": "a", "spirte": "x"}]})"),
     {"game/scenes/s.json: /objects/0/spirte (object 'a'): unknown key 'spirte'"}},
    {"MissingName", scene(R"({"objects": [{"position": [0, 0]}]})"),
     {"game/scenes/s.json: /objects/0: missing key 'name'"}},
    {"NameWithSlash", scene(R"({"objects": [{"name": "a/b"}]})"),
     {"game/scenes/s.json: /objects/0/name (object 'a/b'): an object name cannot contain '/'"}},
    {"ObjectNotAnObject", scene(R"({"objects": [3]})"), {"game/scenes/s.json: /objects/0: expected an object"}},
    {"UnknownTagAndLayer",
     scene(R"({"objects": [{"name": "a", "tag": "Enemy", "layer": "Water"}, {"name": "b", "layer": 40}]})"),
     {"game/scenes/s.json: /objects/0/tag (object 'a'): unknown tag 'Enemy'",
      "game/scenes/s.json: /objects/0/layer (object 'a'): unknown layer 'Water'",
      "game/scenes/s.json: /objects/1/layer (object 'b'): expected a layer name or a number from 0 to 31"}},
    {"TransformShapes",
     scene(R"({"objects": [{"name": "a", "position": [1], "rotation": [1, 2], "scale": "big", "active": 1}]})"),
     {"game/scenes/s.json: /objects/0/position (object 'a'): expected an array of 2 or 3 numbers",
      "game/scenes/s.json: /objects/0/rotation (object 'a'): expected a number or an array of 3 numbers",
      "game/scenes/s.json: /objects/0/scale (object 'a'): expected an array of 2 numbers",
      "game/scenes/s.json: /objects/0/active (object 'a'): expected a boolean"}},
    {"ChildErrorsNameTheChild",
     scene(R"({"objects": [{"name": "p", "children": [{"name": "c", "tag": 5}]}]})"),
     {"game/scenes/s.json: /objects/0/children/0/tag (object 'c'): expected a tag"}},

    // --- bodies and colliders
    {"BodyKeys",
     scene(R"({"objects": [{"name": "a", "body": {"type": "floating", "mass": 0, "drag": 1}}]})"),
     {"game/scenes/s.json: /objects/0/body/type (object 'a'): expected \"dynamic\", \"kinematic\" or \"static\"",
      "game/scenes/s.json: /objects/0/body/mass (object 'a'): expected a positive number",
      "game/scenes/s.json: /objects/0/body/drag (object 'a'): unknown key 'drag'"}},
    {"ColliderShapes",
     scene(R"({"objects": [{"name": "a", "colliders": [{"trigger": true}, {"box": [1, 1], "circle": 1},
                                                       {"box": [0, 1]}, {"circle": 1, "friction": -1}]}]})"),
     {"game/scenes/s.json: /objects/0/colliders/0 (object 'a'): a collider needs \"box\" or \"circle\"",
      "game/scenes/s.json: /objects/0/colliders/1 (object 'a'): a collider is a box or a circle, not both",
      "game/scenes/s.json: /objects/0/colliders/2/box (object 'a'): expected [width, height], both positive",
      "game/scenes/s.json: /objects/0/colliders/3/friction (object 'a'): expected a number of at least 0"}},

    // --- components and designer values
    {"UnknownComponentType",
     scene(R"({"objects": [{"name": "a", "components": {"Probee": {}}}, {"name": "b", "components": [{"type": "Nope"}]}]})"),
     {"game/scenes/s.json: /objects/0/components/Probee (object 'a'): unknown component type 'Probee'",
      "game/scenes/s.json: /objects/1/components/0/type (object 'b'): unknown component type 'Nope'"}},
    {"UnknownFieldWithEscapedPointer",
     scene(R"({"objects": [{"name": "a", "components": {"Probe": {"spe/ed": 1, "x~y": 2}}}]})"),
     {"game/scenes/s.json: /objects/0/components/Probe/spe~1ed (object 'a'): unknown field 'spe/ed' of Probe",
      "game/scenes/s.json: /objects/0/components/Probe/x~0y (object 'a'): unknown field 'x~y' of Probe"}},
    {"WrongValueKinds",
     scene(R"({"objects": [{"name": "a", "components": {"Probe": {
        "flag": 1, "count": 1.5, "speed": "fast", "label": 3, "v2": [1], "v3": [1, 2, 3, 4],
        "tint": [300, 0, 0], "mask": ["Ground", "Water"], "floats": [1, "x"], "ints": 4,
        "target": 7, "waypoints": ["a", 2]}}}]})"),
     {"game/scenes/s.json: /objects/0/components/Probe/flag (object 'a'): expected a boolean",
      "game/scenes/s.json: /objects/0/components/Probe/count (object 'a'): expected an integer",
      "game/scenes/s.json: /objects/0/components/Probe/speed (object 'a'): expected a number",
      "game/scenes/s.json: /objects/0/components/Probe/label (object 'a'): expected a text",
      "game/scenes/s.json: /objects/0/components/Probe/v2 (object 'a'): expected an array of 2 numbers",
      "game/scenes/s.json: /objects/0/components/Probe/v3 (object 'a'): expected an array of 2 or 3 numbers",
      "game/scenes/s.json: /objects/0/components/Probe/tint (object 'a'): expected a colour [r, g, b] or [r, g, b, a]",
      "game/scenes/s.json: /objects/0/components/Probe/mask/1 (object 'a'): unknown layer 'Water'",
      "game/scenes/s.json: /objects/0/components/Probe/floats/1 (object 'a'): expected a number",
      "game/scenes/s.json: /objects/0/components/Probe/ints (object 'a'): expected a list of integers",
      "game/scenes/s.json: /objects/0/components/Probe/target (object 'a'): expected an object name",
      "game/scenes/s.json: /objects/0/components/Probe/waypoints/1 (object 'a'): expected an object name"}},
    {"IntegerOutOfRange",
     scene(R"({"objects": [{"name": "a", "components": {"Probe": {"count": 3000000000, "speed": 1e39}}}]})"),
     {"game/scenes/s.json: /objects/0/components/Probe/count (object 'a'): expected an integer",
      "game/scenes/s.json: /objects/0/components/Probe/speed (object 'a'): expected a number"}},
    {"NullAndEmptyMeanUnset",
     scene(R"({"objects": [{"name": "a", "components": {"Probe": {"target": null, "animator": "",
        "icon": "", "count": null, "waypoints": [null, ""]}}}]})"),
     {}},

    // --- assets
    {"MissingAssets",
     scene(R"({"objects": [{"name": "a", "components": {"Probe": {"icon": "hero", "sound": "jump",
        "spawn": "bomb", "icons": ["ok", "nope"]}}}]})",
           {{"art/ok.png", ""}}),
     {"game/scenes/s.json: /objects/0/components/Probe/icon (object 'a'): missing sprite 'hero' (no file game/art/hero.png)",
      "game/scenes/s.json: /objects/0/components/Probe/sound (object 'a'): missing sound 'jump' (no file game/audio/jump.wav)",
      "game/scenes/s.json: /objects/0/components/Probe/spawn (object 'a'): missing template 'bomb' (no file game/templates/bomb.json)",
      "game/scenes/s.json: /objects/0/components/Probe/icons/1 (object 'a'): missing sprite 'nope' (no file game/art/nope.png)"}},
    {"AssetNamesStayInTheirFolder",
     scene(R"({"objects": [{"name": "a", "components": {"Probe": {"icon": "../project", "sound": "/etc/x"}}}]})"),
     {"game/scenes/s.json: /objects/0/components/Probe/icon (object 'a'): bad sprite name '../project'",
      "game/scenes/s.json: /objects/0/components/Probe/sound (object 'a'): bad sound name '/etc/x'"}},
    {"AssetsInSubfolders",
     scene(R"({"objects": [{"name": "a", "components": {"Probe": {"icon": "tiles/top", "sound": "sfx/jump"}}}]})",
           {{"art/tiles/top.png", ""}, {"audio/sfx/jump.wav", ""}}),
     {}},
    {"PartParserChecksItsValue",
     scene(R"({"objects": [{"name": "a", "sprite": {"sprite": "nope"}}, {"name": "b", "animator": 3}]})"),
     {"game/scenes/s.json: /objects/0/sprite/sprite (object 'a'): missing sprite 'nope' (no file game/art/nope.png)",
      "game/scenes/s.json: /objects/1/animator (object 'b'): expected an object"}},

    // --- references
    {"ReferenceToMissingObject",
     scene(R"({"objects": [{"name": "a", "components": {"Probe": {"target": "MC", "waypoints": ["a", "Canvas/Panel"]}}},
                           {"name": "Canvas"}]})"),
     {"game/scenes/s.json: /objects/0/components/Probe/target (object 'a'): no object 'MC' in the scene",
      "game/scenes/s.json: /objects/0/components/Probe/waypoints/1 (object 'a'): no object 'Canvas/Panel' in the scene"}},
    {"ReferenceTargetLacksPart",
     scene(R"({"objects": [{"name": "a", "components": {"Probe": {"animator": "MC", "body": "MC",
        "collider": "MC", "sprite": "MC", "audio": "MC", "text": "MC", "image": "MC", "marker": "MC"}}},
        {"name": "MC"}]})"),
     {"game/scenes/s.json: /objects/0/components/Probe/animator (object 'a'): object 'MC' has no animator",
      "game/scenes/s.json: /objects/0/components/Probe/body (object 'a'): object 'MC' has no body",
      "game/scenes/s.json: /objects/0/components/Probe/collider (object 'a'): object 'MC' has no collider",
      "game/scenes/s.json: /objects/0/components/Probe/sprite (object 'a'): object 'MC' has no sprite",
      "game/scenes/s.json: /objects/0/components/Probe/audio (object 'a'): object 'MC' has no audio source",
      "game/scenes/s.json: /objects/0/components/Probe/text (object 'a'): object 'MC' has no text",
      "game/scenes/s.json: /objects/0/components/Probe/image (object 'a'): object 'MC' has no image",
      "game/scenes/s.json: /objects/0/components/Probe/marker (object 'a'): object 'MC' has no component Marker"}},
    {"ImplicitBodyCountsAsBody",
     scene(R"({"objects": [{"name": "a", "components": {"Probe": {"body": "wall"}}},
                           {"name": "wall", "colliders": [{"box": [1, 1]}]}]})"),
     {}},
    {"BadObjectPath",
     scene(R"({"objects": [{"name": "a", "components": {"Probe": {"target": "a//b"}}}]})"),
     {"game/scenes/s.json: /objects/0/components/Probe/target (object 'a'): bad object path 'a//b'"}},
    {"CameraMustExist",
     scene(R"({"settings": {"camera": "Cam", "viewHeight": 0, "background": [1, 2]}, "objects": []})"),
     {"game/scenes/s.json: /settings/viewHeight: expected a positive number",
      "game/scenes/s.json: /settings/background: expected a colour [r, g, b] or [r, g, b, a]",
      "game/scenes/s.json: /settings/camera: no object 'Cam' in the scene"}},

    // --- tiles
    {"TileErrors",
     scene(R"({"tiles": [{"rows": ["#x#", "##"], "tileSize": -1,
        "legend": {"#": {"solid": true, "layer": "Lava"}, "ab": {}, "~": {"sold": true}}}]})"),
     {"game/scenes/s.json: /tiles/0/tileSize: expected a positive number",
      "game/scenes/s.json: /tiles/0/legend/#/layer: unknown layer 'Lava'",
      "game/scenes/s.json: /tiles/0/legend/ab: legend keys are single visible characters other than '.'",
      "game/scenes/s.json: /tiles/0/legend/~0/sold: unknown key 'sold'",
      "game/scenes/s.json: /tiles/0/rows/0: unknown tile 'x' at column 1"}},

    // --- templates
    {"TemplateOverrideErrorsPointIntoTheirFile",
     scene(R"({"objects": [{"template": "bomb", "name": "b1", "position": "here",
                            "components": {"Probe": {"count": "x"}}}]})",
           {{"templates/bomb.json", R"({"name": "bomb", "tag": "Nope", "components": {"Probe": {"speed": true, "count": 1}}})"}}),
     {"game/templates/bomb.json: /tag (object 'b1'): unknown tag 'Nope'",
      "game/templates/bomb.json: /components/Probe/speed (object 'b1'): expected a number",
      "game/scenes/s.json: /objects/0/components/Probe/count (object 'b1'): expected an integer",
      "game/scenes/s.json: /objects/0/position (object 'b1'): expected an array of 2 or 3 numbers",
      "game/templates/bomb.json: /tag (object 'bomb'): unknown tag 'Nope'",
      "game/templates/bomb.json: /components/Probe/speed (object 'bomb'): expected a number"}},
    {"MissingTemplate",
     scene(R"({"objects": [{"template": "bomb", "name": "b1"}]})"),
     {"game/scenes/s.json: /objects/0/template: missing template 'bomb' (no file game/templates/bomb.json)"}},
    {"TemplateContainsItself",
     scene(R"({"objects": []})",
           {{"templates/a.json", R"({"name": "a", "children": [{"template": "b"}]})"},
            {"templates/b.json", R"({"template": "a", "name": "b"})"}}),
     {"game/templates/b.json: /template: template 'a' contains itself"}},
    {"MalformedTemplate",
     scene(R"({"objects": [{"template": "t", "name": "x"}]})", {{"templates/t.json", "{\"name\": }"}}),
     {"game/templates/t.json: malformed JSON at line 1, column 10 (byte 9): syntax error while parsing value "
      "- unexpected '}'; expected '[', '{', or a literal"}},
    // A copy that only places its template is made from the checked
    // template; what the template leaves to the scene, and the copy's
    // place in the world, are still the scene's to answer.
    {"PlacedCopyReferenceTheSceneLacks",
     scene(R"({"objects": [{"template": "t", "position": [1, 2]}]})",
           {{"templates/t.json", R"({"name": "t", "components": {"Probe": {"target": "elsewhere"}}})"}}),
     {"game/templates/t.json: /components/Probe/target (object 't'): no object 'elsewhere' in the scene"}},
    {"PlacedCopyOutOfTheWorld",
     scene(R"({"objects": [{"template": "t", "position": [60000, 0]}]})",
           {{"templates/t.json", R"({"name": "t", "children": [{"name": "kid", "position": [60000, 0]}]})"}}),
     {"game/templates/t.json: /children/0/position (object 'kid'): lies more than 100000 units from the world "
      "origin once its parents' positions are added"}},
    {"TemplateReferencesMayPointIntoTheScene",
     scene(R"({"objects": []})",
           {{"templates/t.json", R"({"name": "t", "components": {"Probe": {"target": "Player", "animator": "t"}}})"}}),
     {"game/templates/t.json: /components/Probe/animator (object 't'): object 't' has no animator"}},

    // --- project.json
    {"ProjectErrors",
     {{"project.json", R"({"scenes": ["s", "s", ""], "startScene": "menu", "tags": ["a", "a"],
        "layers": {"40": "x", "1": "Ground", "2": "Ground"}, "physics": {"collisions": [["Ground", "Sky"]]},
        "extra": 1})"}},
     {"game/project.json: /layers/40: layer numbers are 0 to 31",
      "game/project.json: /layers/2: layer 'Ground' is named twice",
      "game/project.json: /scenes/1: scene 's' is listed twice",
      "game/project.json: /scenes/2: expected a scene name",
      "game/project.json: /tags/1: tag 'a' is listed twice",
      "game/project.json: /physics/collisions/0/1: unknown layer 'Sky'",
      "game/project.json: /extra: unknown key 'extra'",
      "game/project.json: /startScene: no scene 'menu' in the scene list"}},
    {"ProjectEngineSettings",
     {{"project.json", R"({"scenes": ["s"], "clockKey": 5,
        "onScreenControls": {"marker": "Pad", "player": ["MC"], "button": "x"}})"},
      {"scenes/s.json", R"({"objects": []})"}},
     {"game/project.json: /clockKey: expected a text",
      "game/project.json: /onScreenControls/player: expected a text",
      "game/project.json: /onScreenControls/button: unknown key 'button'"}},
    {"ProjectNewPlayerValues",
     {{"project.json", R"({"scenes": ["s"], "newPlayer": {"yourlife": 5, "lv1": true, "big": 3000000000,
        "far": 1e300, "list": [1], "none": null, "": 1, "name": "x", "speed": 1.5}})"},
      {"scenes/s.json", R"({"objects": []})"}},
     {"game/project.json: /newPlayer/lv1: expected an integer, a number or a text",
      "game/project.json: /newPlayer/big: expected an integer in 32-bit range",
      "game/project.json: /newPlayer/far: expected a number in float range",
      "game/project.json: /newPlayer/list: expected an integer, a number or a text",
      "game/project.json: /newPlayer/none: expected an integer, a number or a text",
      "game/project.json: /newPlayer/: expected a stored key, not an empty one"}},
    {"ProjectNewPlayerIsAnObject",
     {{"project.json", R"({"scenes": ["s"], "newPlayer": [["yourlife", 5]]})"}, {"scenes/s.json", "{}"}},
     {"game/project.json: /newPlayer: expected an object of stored keys to values"}},
    // --- development scenes: the files of scenes/dev/
    {"DevSceneErrorsNameItsFile", scene("{}", {{"scenes/dev/d.json", R"({"objcts": []})"}}),
     {"game/scenes/dev/d.json: /objcts: unknown key 'objcts'"}},
    {"DevSceneAlsoListed", scene("{}", {{"scenes/dev/s.json", "{}"}}),
     {"game/scenes/dev/s.json: scene 's' is also in the scene list"}},
    {"DevSceneFileNameIsNoSceneName", scene("{}", {{"scenes/dev/a:b.json", "{}"}}),
     {"game/scenes/dev/a:b.json: expected a scene name as the file name"}},
    {"DevSceneIsNoStartScene",
     {{"project.json", R"({"scenes": ["s"], "startScene": "d"})"}, {"scenes/s.json", "{}"}, {"scenes/dev/d.json", "{}"}},
     {"game/project.json: /startScene: no scene 'd' in the scene list"}},
    {"MissingProject", {{"project.json", ""}},
     {"game/project.json: malformed JSON at line 1, column 1 (byte 0): syntax error while parsing value - "
      "unexpected end of input; expected '[', '{', or a literal"}},
};

// Needs no members or set-up, since everything a case depends on is in its Row; the class exists
// to give the parameterised test a suite name and a parameter type.
class Errors : public ::testing::TestWithParam<Row> {};

// Templates are checked on their own as well as through the scenes that use them. In
// TemplateOverrideErrorsPointIntoTheirFile the bad tag in bomb.json is therefore expected twice,
// first for the copy 'b1' and then for 'bomb' itself. The copy's count of "x" replaces the
// template's valid 1, so that line points into the scene file. A template checked alone may refer
// to objects it lacks, such as Player, but a reference to its own object is still tested for the
// part it needs.
TEST_P(Errors, AreReportedExactly) {
    const Row& row = GetParam();
    // Compares whole vectors, so an extra line, a lost line or a changed order fails the row. The
    // order is that of the checker and not always that of the JSON: CameraMustExist writes camera
    // first but expects its line last, after the value errors, and ProjectErrors expects the layer
    // lines before the scene lines. ProjectErrors also has no file for scene s and expects no line
    // about it, so a faulty project ends the check before its scenes are read.
    EXPECT_EQ(TempGame(row.files).checkAll(), row.errors);
}

// The lambda replaces gtest's default numbering with the row name, giving for example
// Loader/Errors.AreReportedExactly/MalformedJson. A single row can then be picked with a filter,
// and adding a row in the middle does not rename the others.
INSTANTIATE_TEST_SUITE_P(Loader, Errors, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A scene file on disk is not enough: a scene has to be reachable through the project's list, or
// through the development folder, before it can be loaded by name.
TEST(SceneNames, NotInTheListIsAnError) {
    // The file other.json exists and holds valid JSON, so a failure can only come from its absence
    // in the list, not from a missing or broken file.
    TempGame game(scene("{}", {{"scenes/other.json", "{}"}}));
    std::vector<LoadError> errors;
    auto data = game.open(errors);
    // ASSERT leaves the test here when opening failed; with EXPECT the next line would dereference
    // an empty result.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->scene("other", errors), nullptr);
    // The one expected line blames the /scenes key of project.json, since that is where an entry
    // would have to be added. The same list was passed to the open call, so this also fails if
    // opening the game had reported anything.
    EXPECT_EQ(game.texts(errors), std::vector<std::string>{"game/project.json: /scenes: no scene 'other' in the scene list"});
}

// Development scenes load by name and sit past the list, in name order; only
// their own folder counts, and files of other kinds there are no scenes.
TEST(SceneNames, DevelopmentScenesFollowTheList) {
    // Two real development scenes and two decoys: notes.txt has the wrong extension and text that
    // would fail as JSON, and deeper/x.json is a valid file one folder too far down.
    TempGame game(scene("{}", {{"scenes/dev/zeta.json", "{}"},
                               {"scenes/dev/alpha.json", "{}"},
                               {"scenes/dev/notes.txt", "not a scene"},
                               {"scenes/dev/deeper/x.json", "{}"}}));
    std::vector<LoadError> errors;
    auto data = game.open(errors);
    ASSERT_TRUE(data);
    const Project& p = data->project();
    // Development scenes are kept apart from the list, so code that walks p.scenes sees only what
    // the project names.
    EXPECT_EQ(p.scenes, std::vector<std::string>{"s"});
    // Names are the file names without .json, sorted, and neither decoy appears.
    EXPECT_EQ(p.devScenes, (std::vector<std::string>{"alpha", "zeta"}));
    // The index of a development scene is the length of the list plus its place among the sorted
    // development names: 1 + 0 for alpha and 1 + 1 for zeta. Adding a listed scene therefore
    // shifts all of these numbers.
    EXPECT_EQ(p.sceneIndex("alpha"), 1);
    EXPECT_EQ(p.sceneIndex("zeta"), 2);
    // An unknown name gives -1, and x counts as unknown because subfolders of the development
    // folder are not searched.
    EXPECT_EQ(p.sceneIndex("x"), -1);
    EXPECT_EQ(p.sceneAt(0), "s");
    // Runs the numbering backwards: index 2 is past the single listed scene, so 2 - 1 = 1 selects
    // the second development name.
    EXPECT_EQ(p.sceneAt(2), "zeta");
    // Three scenes exist in total, so 3 is the first index past the end; it gives an empty name
    // instead of failing.
    EXPECT_EQ(p.sceneAt(3), "");
    // The -1 that sceneIndex returns for an unknown name can be passed straight back in and also
    // yields an empty name.
    EXPECT_EQ(p.sceneAt(-1), "");
    // The plain name is enough to load it; the caller does not need to know that the file sits in
    // the dev folder.
    EXPECT_NE(data->scene("zeta", errors), nullptr);
    // The full check covers development scenes too, so an empty result also shows that notes.txt
    // was not parsed as one.
    EXPECT_TRUE(data->checkAll().empty());
    // Collected over both the open call and the loading of zeta, so neither may have reported a
    // problem.
    EXPECT_TRUE(errors.empty());
}

// A scene is read once per opened game. A failed load is remembered as well, and later requests
// get the same null result with the same error lines.
TEST(SceneNames, ResultsAreCachedWithTheirErrors) {
    // The name is a number where a text is needed, which makes the scene fail with exactly one
    // error.
    TempGame game(scene(R"({"objects": [{"name": 1}]})"));
    std::vector<LoadError> errors;
    auto data = game.open(errors);
    ASSERT_TRUE(data);
    // Separate lists, so that what each request reports can be compared on its own.
    std::vector<LoadError> first, second;
    EXPECT_EQ(data->scene("s", first), nullptr);
    // Replaces the broken file with a valid one between the two requests. If the second request
    // went back to the disk it would succeed, so the null result below can only come from the
    // remembered one.
    game.write("scenes/s.json", "{}");
    EXPECT_EQ(data->scene("s", second), nullptr);
    // A caller that arrives after the first failure still learns the reason; a cache that kept
    // only the null result would leave the second list empty.
    EXPECT_EQ(game.texts(first), game.texts(second));
    // Guards the comparison above, which two empty lists would also satisfy.
    EXPECT_EQ(first.size(), 1u);
}

}  // namespace
}  // namespace tt::test
