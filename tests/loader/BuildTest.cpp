// Checked data built into a running scene: designer values in component
// members, references resolved to the right objects and parts, tile runs,
// template copies.
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "loader/LoaderSupport.hpp"

namespace tt::test {
namespace {

// Writes the given files to a temporary game folder, opens an engine on it and loads scene "s", so
// a test sees the result of the whole path from JSON to live objects. Checks on the log are
// possible because the engine is kept until the test ends.
class Built : public ::testing::Test {
protected:
    // Call once per test, before obj(), probe() or errorLines(). The helpers that return a value
    // use EXPECT because GoogleTest's ASSERT macros can only be used in functions returning void.
    Scene& load(std::map<std::string, std::string> files) {
        game_ = std::make_unique<TempGame>(files);
        EngineOptions o;
        o.gameDir = game_->dir();
        o.dataDir = game_->dir().parent_path() / "data";
        o.clockStart = 0;
        engine_ = std::make_unique<Engine>(o);
        // The lines stay in the log without being printed, so they can be shown when loading fails
        // and searched by errorLines().
        engine_->engineLog().setEcho(false);
        EXPECT_TRUE(engine_->open());
        bool loaded = engine_->loadSceneNow("s");
        std::string log;
        for (auto& l : engine_->engineLog().lines()) log += l.text + "\n";
        EXPECT_TRUE(loaded) << log;
        return engine_->scene();
    }
    Object& obj(const std::string& name) {
        Object* o = engine_->scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    Probe& probe(const std::string& name) {
        Probe* p = obj(name).get<Probe>();
        EXPECT_NE(p, nullptr) << name;
        return *p;
    }
    // Covers everything logged since the engine was made, so errors from loading and from later
    // copies both appear here, oldest first.
    std::vector<std::string> errorLines() const {
        std::vector<std::string> out;
        for (auto& l : engine_->engineLog().lines())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }

    // Declared before the engine, so it is destroyed after it and the folder object outlives the
    // engine that reads from it.
    std::unique_ptr<TempGame> game_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(Built, DesignerValuesLandInTheMembers) {
    // One Probe receives a value for every kind of member tested here. Its references name MC,
    // which is declared after it, so they can be filled in only once the objects exist. The art
    // and audio files are empty: loading needs them to be present, not to be playable.
    load(scene(R"({"objects": [
      {"name": "a", "components": {"Probe": {
        "flag": true, "count": -7, "speed": 2.5, "label": "hi", "v2": [1, 2], "v3": [1, 2],
        "mask": ["Ground", 9], "tint": [10, 20, 30], "icon": "hero", "sound": "jump", "spawn": "bomb",
        "target": "MC", "body": "MC", "collider": "MC", "sprite": "MC", "animator": "MC", "audio": "MC",
        "text": "MC", "image": "MC", "marker": "MC",
        "floats": [0.5, 1], "ints": [3, 4], "names": ["x", ""], "icons": ["hero"], "sounds": ["jump"],
        "spawns": ["bomb"], "waypoints": ["MC", null, "a"]}}},
      {"name": "MC", "body": {"type": "kinematic"}, "colliders": [{"box": [1, 2]}, {"circle": 0.5}],
       "sprite": {}, "animator": {}, "audio": {}, "text": {}, "image": {}, "components": {"Marker": {}}}
    ]})",
               {{"art/hero.png", ""}, {"audio/jump.wav", ""}, {"templates/bomb.json", R"({"name": "bomb"})"}}));
    Probe& p = probe("a");
    Object& mc = obj("MC");
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, -7);
    EXPECT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.label, "hi");
    EXPECT_EQ(p.v2, (Vec2{1, 2}));
    // Two numbers are enough for a three-part vector; z becomes 0.
    EXPECT_EQ(p.v3, (Vec3{1, 2, 0}));
    // A mask mixes layer names and numbers: "Ground" is layer 8 and sets bit 8, and the plain 9
    // sets bit 9.
    EXPECT_EQ(p.mask.bits, (1u << 8) | (1u << 9));
    // Three numbers make an opaque colour, with alpha filled in as 255.
    EXPECT_EQ(p.tint, (Color{10, 20, 30, 255}));
    EXPECT_EQ(p.icon.name, "hero");
    EXPECT_EQ(p.sound.name, "jump");
    EXPECT_EQ(p.spawn.name, "bomb");
    EXPECT_EQ(p.target.get(), &mc);
    // The same text "MC" leads to a different part in each member: the member's type decides which
    // part of the object is taken.
    EXPECT_EQ(p.body.get(), mc.body());
    EXPECT_EQ(p.collider.get(), mc.collider());
    EXPECT_EQ(p.sprite.get(), mc.sprite());
    EXPECT_EQ(p.animator.get(), mc.animator());
    EXPECT_EQ(p.audio.get(), mc.audio());
    EXPECT_EQ(p.text.get(), mc.text());
    EXPECT_EQ(p.image.get(), mc.image());
    EXPECT_EQ(p.marker.get(), mc.get<Marker>());
    // Without this check the line above would also pass if the Marker had not been built, as two
    // null pointers are equal.
    EXPECT_NE(p.marker.get(), nullptr);
    EXPECT_EQ(p.floats, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(p.ints, (std::vector<int>{3, 4}));
    EXPECT_EQ(p.names, (std::vector<std::string>{"x", ""}));
    EXPECT_EQ(p.icons, (std::vector<SpriteAsset>{{"hero"}}));
    EXPECT_EQ(p.sounds, (std::vector<AudioClip>{{"jump"}}));
    EXPECT_EQ(p.spawns, (std::vector<Template>{{"bomb"}}));
    ASSERT_EQ(p.waypoints.size(), 3u);
    EXPECT_EQ(p.waypoints[0].get(), &mc);
    // A null entry keeps its place as an empty reference, so the entries after it do not move up.
    EXPECT_FALSE(p.waypoints[1].valid());
    EXPECT_EQ(p.waypoints[2].get(), &obj("a"));
    // Both colliders, on the designer's kinematic body.
    ASSERT_NE(mc.body(), nullptr);
    // A body given in the file must win over the static one that colliders without a body receive.
    EXPECT_EQ(mc.body()->type(), BodyType::Kinematic);
    ASSERT_EQ(mc.colliders().size(), 2u);
    EXPECT_EQ(mc.colliders()[1]->def().shape, ShapeType::Circle);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(Built, UnsetValuesKeepTheComponentDefaults) {
    // Null and an empty object name both count as not set. The label beside them is set, which
    // shows that the component's values were read at all.
    load(scene(R"({"objects": [{"name": "a", "components": {"Probe": {"count": null, "target": "", "label": "x"}}}]})"));
    Probe& p = probe("a");
    EXPECT_EQ(p.count, 0);
    EXPECT_FALSE(p.target.valid());
    EXPECT_STREQ(p.target.label(), "target");  // errors about it still name the field
    EXPECT_EQ(p.label, "x");
}

TEST_F(Built, ReferencesResolveByNameAndPathInFileOrder) {
    // "btn" twice: a plain name finds the first in file order, a path the
    // one below Canvas/Panel; "late" is declared after its user.
    load(scene(R"({"objects": [
      {"name": "user", "components": {"Probe": {"target": "late", "waypoints": ["btn", "Canvas/Panel/btn", "Canvas/Panel"]}}},
      {"name": "btn", "tag": "Player"},
      {"name": "Canvas", "children": [{"name": "Panel", "children": [{"name": "btn"}]}]},
      {"name": "late"}
    ]})"));
    Probe& p = probe("user");
    // The target stands after its user in the file and is found all the same.
    EXPECT_EQ(p.target.get(), &obj("late"));
    ASSERT_EQ(p.waypoints.size(), 3u);
    Object& panel = *obj("Canvas").child("Panel");
    // Both buttons share a name, so the tag identifies the one at the top of the file.
    EXPECT_EQ(p.waypoints[0]->tag(), "Player");
    EXPECT_EQ(p.waypoints[1].get(), panel.child("btn"));
    EXPECT_EQ(p.waypoints[2].get(), &panel);
}

TEST_F(Built, ObjectsKeepTheirKeys) {
    // The camera object has the tag "Player" and sits on the layer "Ground" to show that names are
    // turned into what the running scene uses. The same file covers scene settings, nested
    // children and a component type used twice on one object.
    Scene& s = load(scene(R"({
      "settings": {"camera": "cam", "viewHeight": 8, "background": [1, 2, 3, 4]},
      "physics": {"gravity": [1, -3]},
      "objects": [
        {"name": "cam", "tag": "Player", "layer": "Ground", "position": [1, 2, -10], "rotation": 30,
         "scale": [2, 3], "survivesSceneChange": true,
         "children": [{"name": "kid", "position": [1, 0], "active": false, "children": [{"name": "grandkid"}]}]},
        {"name": "wall", "colliders": [{"box": [1, 1], "trigger": true}]},
        {"name": "two", "components": [{"type": "Probe", "count": 1}, {"type": "Marker"}, {"type": "Probe", "count": 2}]}
      ]})"));
    Object& cam = obj("cam");
    EXPECT_EQ(cam.tag(), "Player");
    EXPECT_EQ(cam.layer(), 8);
    EXPECT_EQ(cam.localPosition(), (Vec3{1, 2, -10}));
    // A single number for the rotation is the angle about z.
    EXPECT_EQ(cam.localRotation(), (Vec3{0, 0, 30}));
    EXPECT_EQ(cam.scale(), (Vec2{2, 3}));
    EXPECT_TRUE(cam.survivesSceneChange());
    Object& kid = *cam.child("kid");
    EXPECT_EQ(kid.localPosition(), (Vec3{1, 0, 0}));
    EXPECT_FALSE(kid.activeSelf());
    EXPECT_TRUE(cam.child("kid/grandkid")->activeSelf());
    // The grandchild is switched on itself but stands below an inactive parent: its own flag stays
    // true while its state in the hierarchy is false.
    EXPECT_FALSE(cam.child("kid/grandkid")->activeInHierarchy());

    Object& wall = obj("wall");
    ASSERT_NE(wall.body(), nullptr);
    EXPECT_EQ(wall.body()->type(), BodyType::Static);  // given to colliders without a body
    EXPECT_TRUE(wall.collider()->isTrigger());

    auto probes = obj("two").getAll<Probe>();
    // Repeating a type is possible with the list form of "components", since the object form is
    // keyed by type. Both Probes must exist and keep the order of the file, with the Marker
    // between them.
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->count, 1);
    EXPECT_EQ(probes[1]->count, 2);
    EXPECT_EQ(obj("two").components()[1]->type().name, "Marker");

    EXPECT_EQ(s.settings().camera, "cam");
    EXPECT_EQ(s.settings().viewHeight, 8.0f);
    EXPECT_EQ(s.settings().background, (Color{1, 2, 3, 4}));
    EXPECT_EQ(s.physics().settings().gravity, (Vec2{1, -3}));
}

TEST_F(Built, EachRunOfSolidTilesIsOneBox) {
    // A run ends where the character changes, not just where solid ground ends: "==##=" is solid
    // throughout but makes three boxes, because tag and layer come from the legend of the
    // character. The x has a sprite but is not solid, so it gets no box. The rows may differ in
    // length.
    Scene& s = load(scene(R"({"tiles": [{"name": "ground", "origin": [10, 5], "tileSize": 2, "sortingOrder": 3,
      "rows": ["#..##x", "==##=", "  .  "],
      "legend": {"#": {"solid": true, "tag": "street", "layer": "Ground", "sprite": "top"},
                 "=": {"solid": true}, "x": {"sprite": "top"}}}]})",
                          {{"art/top.png", ""}}));
    struct Run {
        const char* name;
        Vec3 position;
        Vec2 size;
        const char* tag;
        int layer;
    };
    // The origin is the centre of the first tile of row 0, and rows go downwards. Columns 3 and 4
    // have their middle at 3.5, so that box lies at x = 10 + 2 * 3.5 = 17 and is 2 * 2 = 4 wide;
    // row 1 lies at y = 5 - 2 = 3. Tiles without a tag or layer get "Untagged" and 0.
    const Run runs[] = {
        {"ground#0", {10, 5}, {2, 2}, "street", 8},   // row 0, column 0
        {"ground#1", {17, 5}, {4, 2}, "street", 8},   // row 0, columns 3-4
        {"ground#2", {11, 3}, {4, 2}, "Untagged", 0},  // row 1, columns 0-1
        {"ground#3", {15, 3}, {4, 2}, "street", 8},   // row 1, columns 2-3
        {"ground#4", {18, 3}, {2, 2}, "Untagged", 0},  // row 1, column 4
    };
    std::vector<Object*> tiles;
    // A match at position 0 means the name starts with "ground#". The boxes are numbered through
    // the whole layer, from left to right and row by row, and the scene keeps them in that order.
    for (auto& o : s.objects())
        if (o->name().rfind("ground#", 0) == 0) tiles.push_back(o.get());
    ASSERT_EQ(tiles.size(), std::size(runs));
    for (size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(runs[i].name);
        Object& t = *tiles[i];
        EXPECT_EQ(t.name(), runs[i].name);
        EXPECT_EQ(t.position(), runs[i].position);
        EXPECT_EQ(t.tag(), runs[i].tag);
        EXPECT_EQ(t.layer(), runs[i].layer);
        ASSERT_EQ(t.colliders().size(), 1u);
        EXPECT_EQ(t.collider()->def().size, runs[i].size);
        EXPECT_EQ(t.body()->type(), BodyType::Static);
    }
    // The layer itself is kept next to the boxes, with the rows as written.
    ASSERT_EQ(s.tiles().size(), 1u);
    const TileLayer& layer = s.tiles()[0];
    EXPECT_EQ(layer.rows[0], "#..##x");
    EXPECT_EQ(layer.sortingOrder, 3);
    // Characters without a sprite, such as "=", are left out of this list.
    EXPECT_EQ(layer.sprites, (std::vector<std::pair<char, std::string>>{{'#', "top"}, {'x', "top"}}));
}

// The references cover four ways of naming: a child by its plain name, a part of that child, a
// path that begins with the template's own root, and two names that the template lacks and must
// find in the scene. The rotation and the scale are there to show what a copy made at run time
// keeps.
const char* kBomb = R"({"name": "bomb", "rotation": 45, "scale": [2, 2],
  "children": [{"name": "fuse", "position": [0, 1], "animator": {}}],
  "components": {"Probe": {"count": 1, "speed": 3, "target": "fuse", "animator": "fuse",
                           "waypoints": ["bomb/fuse", "Player", "hero/hand"]}}})";

TEST_F(Built, TemplateCopiesLandAtAPositionWithoutRotation) {
    // The scene has a "fuse" of its own: a copy's references find the
    // copy's own objects first, and the scene's objects after.
    Scene& s = load(scene(R"({"objects": [{"name": "fuse"}, {"name": "hero", "tag": "Player",
                                                               "children": [{"name": "hand"}]}, {"name": "Player"}]})",
                          {{"templates/bomb.json", kBomb}}));
    // Two copies are needed to show that neither refers to the fuse of the other.
    Object& a = s.instantiate(Template{"bomb"}, Vec3{3, 4, 0});
    Object& b = s.instantiate(Template{"bomb"}, Vec3{-1, 0, 0});
    for (Object* copy : {&a, &b}) {
        SCOPED_TRACE(copy == &a ? "first copy" : "second copy");
        Object* fuse = copy->child("fuse");
        ASSERT_NE(fuse, nullptr);
        // The template's 45 degrees are dropped while its scale of 2 is kept.
        EXPECT_EQ(copy->rotation(), (Vec3{0, 0, 0}));
        EXPECT_EQ(copy->scale(), (Vec2{2, 2}));
        // The child sits at its plain offset from the root: neither the parent's scale of 2 nor
        // the template's rotation changes it.
        EXPECT_EQ(fuse->position(), copy->position() + (Vec3{0, 1, 0}));
        Probe& p = *copy->get<Probe>();
        EXPECT_EQ(p.count, 1);
        EXPECT_EQ(p.target.get(), fuse);
        EXPECT_EQ(p.animator.get(), fuse->animator());
        ASSERT_EQ(p.waypoints.size(), 3u);
        EXPECT_EQ(p.waypoints[0].get(), fuse);
        // The hero carries the tag "Player", but references go by name, so the object called
        // Player must be found.
        EXPECT_EQ(p.waypoints[1].get(), s.find("Player"));
        EXPECT_EQ(p.waypoints[2].get(), obj("hero").child("hand"));
    }
    EXPECT_EQ(a.position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(b.position(), (Vec3{-1, 0, 0}));
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(Built, TemplateObjectsInASceneOverrideSomeKeys) {
    // The keys are merged one by one: b1 replaces the count, cancels the speed and leaves the
    // target to the template. Player and the hero's hand are in the scene because the template's
    // waypoints name them.
    load(scene(R"({"objects": [{"template": "bomb", "name": "b1", "position": [5, 5],
                                "components": {"Probe": {"count": 9, "speed": null}}},
                               {"template": "bomb"},
                               {"name": "Player"}, {"name": "hero", "children": [{"name": "hand"}]}]})",
               {{"templates/bomb.json", kBomb}}));
    Object& b1 = obj("b1");
    EXPECT_EQ(b1.position(), (Vec3{5, 5, 0}));
    EXPECT_EQ(b1.rotation().z, 45.0f);  // placed by the file, not copied at run time
    Probe& p = *b1.get<Probe>();
    EXPECT_EQ(p.count, 9);
    // The result is the component's default of 0, not the template's 3.
    EXPECT_EQ(p.speed, 0.0f);  // null drops the template's value
    EXPECT_EQ(p.target.get(), b1.child("fuse"));
    // A copy placed without a name takes the template's name, and its target leads to its own fuse
    // rather than that of b1.
    Object& plain = obj("bomb");
    EXPECT_EQ(plain.get<Probe>()->target.get(), plain.child("fuse"));
}

// Copies that only place their template are made from the template checked
// once: each copy's references must still land in that copy, and what the
// template leaves to the scene in the scene.
TEST_F(Built, PlacedCopiesReferToTheirOwnObjects) {
    // The scene's own kid stands first in the file, so a search through the scene alone would give
    // that one to both copies.
    load(scene(R"({"objects": [{"name": "kid"}, {"name": "Player"},
                               {"template": "t", "position": [1, 0]},
                               {"template": "t", "position": [2, 0], "active": false}]})",
               {{"templates/t.json", R"({"name": "t", "children": [{"name": "kid"}],
                                       "components": {"Probe": {"target": "kid", "waypoints": ["t/kid", "Player"]}}})"}}));
    std::vector<Object*> copies;
    // Both copies are called "t" and a search by name gives a single object, so they are collected
    // from the full list, which follows the order of the file.
    for (auto& o : engine_->scene().objects())
        if (o->name() == "t") copies.push_back(o.get());
    ASSERT_EQ(copies.size(), 2u);
    for (Object* copy : copies) {
        SCOPED_TRACE("copy at x = " + std::to_string(copy->position().x));
        Probe& p = *copy->get<Probe>();
        EXPECT_EQ(p.target.get(), copy->child("kid"));
        ASSERT_EQ(p.waypoints.size(), 2u);
        EXPECT_EQ(p.waypoints[0].get(), copy->child("kid"));
        EXPECT_EQ(p.waypoints[1].get(), &obj("Player"));
    }
    EXPECT_EQ(copies[0]->position(), (Vec3{1, 0, 0}));
    // The keys of one placed copy must not reach the other: only the second is inactive.
    EXPECT_TRUE(copies[0]->activeSelf());
    EXPECT_FALSE(copies[1]->activeSelf());
    EXPECT_TRUE(errorLines().empty());
}

// Renamed, the copy's root no longer answers to the template's name: a
// reference to that name finds the scene's object of that name instead.
TEST_F(Built, ARenamedCopyNoLongerAnswersToItsTemplatesName) {
    // The plain object called "t" has no Probe while the copy has one, so the second check below
    // confirms that the reference did not end at the copy.
    load(scene(R"({"objects": [{"template": "t", "name": "renamed"}, {"name": "t"}]})",
               {{"templates/t.json", R"({"name": "t", "components": {"Probe": {"target": "t"}}})"}}));
    EXPECT_EQ(probe("renamed").target.get(), &obj("t"));
    EXPECT_EQ(probe("renamed").target->get<Probe>(), nullptr);
}

TEST_F(Built, AReferenceATemplateCannotFindIsLoggedWhenCopied) {
    Scene& s = load(scene(R"({"objects": []})", {{"templates/bomb.json", kBomb}}));
    // Unlike a scene with errors, a copy with names it cannot find is still made and returned; the
    // failures go to the log.
    Object& a = s.instantiate(Template{"bomb"}, Vec3{});
    auto& w = a.get<Probe>()->waypoints;
    ASSERT_EQ(w.size(), 3u);
    // The waypoint that failed stays in the list as an empty reference, so the list keeps its
    // three entries.
    EXPECT_FALSE(w[1].valid());
    // Exactly two errors, in the order of the waypoints: target, animator and "bomb/fuse" were
    // found inside the copy, although the scene is empty.
    EXPECT_EQ(errorLines(), (std::vector<std::string>{
                                "object 'bomb': Probe.waypoints: no object 'Player' in the scene",
                                "object 'bomb': Probe.waypoints: no object 'hero/hand' in the scene"}));
}

// Part values are kept for the builder, some pointing into the parsed file
// and some moved out of a template copy's merged keys: all must stay readable
// after the check and the game data that made them are gone.
TEST(PartValues, OutliveTheCheckAndTheGameData) {
    // The three objects cover parts of a top-level object, parts of a child, and parts merged from
    // a template with keys added in the scene.
    TempGame game(scene(R"({"objects": [
        {"name": "plain", "sprite": {"order": 1}, "children": [{"name": "kid", "text": {"order": 2}}]},
        {"template": "t", "name": "t", "image": {"order": 3}}]})",
                        {{"templates/t.json", R"({"name": "t", "sprite": {"order": 4}})"}}));
    // Declared outside the block so that the scene definitions live on when the game data and the
    // error list are destroyed at its end.
    std::shared_ptr<const SceneDef> fromFile, fromText;
    {
        std::vector<LoadError> errors;
        auto data = GameData::open(game.dir(), errors);
        ASSERT_TRUE(data);
        fromFile = data->scene("s", errors);
        // A scene can also be built from text instead of a file; its part values must last just as
        // long.
        fromText = data->sceneFromText("s", R"({"objects": [{"name": "x", "audio": {"order": 5}}]})", errors);
        ASSERT_TRUE(errors.empty()) << game.texts(errors)[0];
        ASSERT_TRUE(fromFile && fromText);
    }
    // Follows both pointers of each part, the parser and the JSON value, so a value that did not
    // outlive its source would be read here.
    auto parts = [](const ObjectDef& o) {
        std::string out;
        for (auto& p : o.parts) out += p.parser->key + " " + p.value->dump() + ";";
        return out;
    };
    const auto& objects = fromFile->objects;
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(parts(objects[0]), R"(sprite {"order":1};)");
    EXPECT_EQ(parts(objects[0].children.at(0)), R"(text {"order":2};)");
    // The template's sprite comes first and the image added by the scene after it.
    EXPECT_EQ(parts(objects[1]), R"(sprite {"order":4};image {"order":3};)");
    EXPECT_EQ(parts(fromText->objects.at(0)), R"(audio {"order":5};)");
}

}  // namespace
}  // namespace tt::test
