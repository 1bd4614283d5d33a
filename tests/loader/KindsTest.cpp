// The kinds table drives reading, building and showing designer values: one
// case per kind of the table, each read from a scene into Probe, built into
// its member and shown as the catalogue would, and each of the wrong shape
// reported in one line. A kind added to the table without a case here fails.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.hpp"
#include "loader/LoaderSupport.hpp"

namespace tt::test {
namespace {

// One row of the table below. Value kinds fill shown and leave lands null, reference kinds do the
// reverse. The first test ties shown to the kind's reference flag, and the building test picks its
// check by lands.
struct KindCase {
    FieldKind kind;
    const char* field;  // the member of Probe of that kind
    const char* good;   // JSON a scene may give
    // Value kinds: the member after building, as the catalogue shows it.
    const char* shown;
    // Reference kinds: whether the member points at what "MC" carries.
    bool (*lands)(const Probe&, Object& mc);
    const char* bad;    // JSON of the wrong shape
    const char* error;  // the one line it gets
};

// The rows are written into the scene in this order, and the wrong-shape test expects its error
// lines in the same order. Some good values change on the way: layer "Ground" is number 8 in
// kProject, so ["Ground", 9] shows as [8, 9]; a Vec3 of two numbers gets z 0; a colour of three
// gets alpha 255.
const KindCase kCases[] = {
    {FieldKind::Bool, "flag", "true", "true", nullptr, "1", "expected a boolean"},
    {FieldKind::Int, "count", "-7", "-7", nullptr, "1.5", "expected an integer"},
    {FieldKind::Float, "speed", "2.5", "2.5", nullptr, "\"fast\"", "expected a number"},
    {FieldKind::String, "label", "\"hi\"", "\"hi\"", nullptr, "3", "expected a text"},
    {FieldKind::Vec2, "v2", "[1, 2]", "[1, 2]", nullptr, "[1]", "expected an array of 2 numbers"},
    {FieldKind::Vec3, "v3", "[1, 2]", "[1, 2, 0]", nullptr, "[1, 2, 3, 4]", "expected an array of 2 or 3 numbers"},
    {FieldKind::Layers, "mask", "[\"Ground\", 9]", "[8, 9]", nullptr, "\"Ground\"", "expected a list of layer names"},
    {FieldKind::Color, "tint", "[10, 20, 30]", "[10, 20, 30, 255]", nullptr, "[300, 0, 0]",
     "expected a colour [r, g, b] or [r, g, b, a]"},
    {FieldKind::Sprite, "icon", "\"hero\"", "\"hero\"", nullptr, "3", "expected a sprite name"},
    {FieldKind::Clip, "sound", "\"jump\"", "\"jump\"", nullptr, "[\"jump\"]", "expected a sound name"},
    {FieldKind::Template, "spawn", "\"bomb\"", "\"bomb\"", nullptr, "true", "expected a template name"},
    {FieldKind::ObjectRef, "target", "\"MC\"", nullptr, [](const Probe& p, Object& mc) { return p.target.get() == &mc; },
     "7", "expected an object name"},
    {FieldKind::ComponentRef, "marker", "\"MC\"", nullptr,
     [](const Probe& p, Object& mc) { return p.marker.get() && p.marker.get() == mc.get<Marker>(); }, "{}",
     "expected the name of an object with the component"},
    {FieldKind::BodyRef, "body", "\"MC\"", nullptr,
     [](const Probe& p, Object& mc) { return p.body.get() && p.body.get() == mc.body(); }, "7",
     "expected the name of an object with a body"},
    {FieldKind::ColliderRef, "collider", "\"MC\"", nullptr,
     [](const Probe& p, Object& mc) { return p.collider.get() && p.collider.get() == mc.collider(); }, "7",
     "expected the name of an object with a collider"},
    {FieldKind::SpriteRendererRef, "sprite", "\"MC\"", nullptr,
     [](const Probe& p, Object& mc) { return p.sprite.get() && p.sprite.get() == mc.sprite(); }, "7",
     "expected the name of an object with a sprite"},
    {FieldKind::AnimatorRef, "animator", "\"MC\"", nullptr,
     [](const Probe& p, Object& mc) { return p.animator.get() && p.animator.get() == mc.animator(); }, "7",
     "expected the name of an object with an animator"},
    {FieldKind::AudioSourceRef, "audio", "\"MC\"", nullptr,
     [](const Probe& p, Object& mc) { return p.audio.get() && p.audio.get() == mc.audio(); }, "7",
     "expected the name of an object with an audio source"},
    {FieldKind::TextRef, "text", "\"MC\"", nullptr,
     [](const Probe& p, Object& mc) { return p.text.get() && p.text.get() == mc.text(); }, "7",
     "expected the name of an object with a text"},
    {FieldKind::ImageRef, "image", "\"MC\"", nullptr,
     [](const Probe& p, Object& mc) { return p.image.get() && p.image.get() == mc.image(); }, "7",
     "expected the name of an object with an image"},
    {FieldKind::FloatList, "floats", "[0.5, 1]", "[0.5, 1]", nullptr, "0.5", "expected a list of numbers"},
    {FieldKind::IntList, "ints", "[3, -4]", "[3, -4]", nullptr, "{}", "expected a list of integers"},
    {FieldKind::StringList, "names", "[\"x\", \"\"]", "[\"x\", \"\"]", nullptr, "\"x\"", "expected a list of texts"},
    {FieldKind::SpriteList, "icons", "[\"hero\", \"\"]", "[\"hero\", \"\"]", nullptr, "\"hero\"",
     "expected a list of sprite names"},
    {FieldKind::ClipList, "sounds", "[\"jump\"]", "[\"jump\"]", nullptr, "true", "expected a list of sound names"},
    {FieldKind::TemplateList, "spawns", "[\"bomb\"]", "[\"bomb\"]", nullptr, "\"bomb\"",
     "expected a list of template names"},
    {FieldKind::ObjectList, "waypoints", "[\"MC\", null, \"a\"]", nullptr,
     [](const Probe& p, Object& mc) {
         // A null entry keeps its place as an invalid reference instead of being dropped, hence
         // size 3. The size is tested first so that the indexing stays in range. "a" is the object
         // that carries this Probe, so a list may name its own owner.
         return p.waypoints.size() == 3 && p.waypoints[0].get() == &mc && !p.waypoints[1].valid() &&
                p.waypoints[2].get() == &p.object();
     },
     "\"MC\"", "expected a list of object names"},
};

// Probe has to be registered by the time this is called, which TestParts.cpp does during static
// initialisation.
const ComponentType& probeType() { return *ComponentRegistry::instance().find("Probe"); }

// One scene: "a" carries a Probe with one value per case, "MC" every part.
std::map<std::string, std::string> game(const char* KindCase::*value) {
    std::string fields;
    // The member pointer selects the good or the bad column, so both tests share one scene. The
    // column holds JSON source and is pasted in unquoted, giving for example "flag": true,
    // "count": -7.
    for (auto& c : kCases) fields += std::string(fields.empty() ? "" : ", ") + "\"" + c.field + "\": " + c.*value;
    // "a" stands before "MC", so its references point forward and can be resolved only once the
    // later object is known. The art, audio and template files exist for the names hero, jump and
    // bomb used in the rows. No project.json is given, so TempGame writes kProject, which lists
    // scene "s".
    return {{"scenes/s.json", R"({"objects": [{"name": "a", "components": {"Probe": {)" + fields + R"(}}},
              {"name": "MC", "body": {"type": "kinematic"}, "colliders": [{"box": [1, 1]}], "sprite": {},
               "animator": {}, "audio": {}, "text": {}, "image": {}, "components": {"Marker": {}}}]})"},
            {"art/hero.png", ""},
            {"audio/jump.wav", ""},
            {"templates/bomb.json", R"({"name": "bomb"})"}};
}

TEST(Kinds, EveryKindOfTheTableHasACaseAndAProbeField) {
    // Goes from the table of kinds to the rows and to Probe, which is how a kind added without a
    // case is noticed. The second loop goes the other way, from each row to the field it names.
    for (const FieldKindInfo& k : kinds::kInfos) {
        EXPECT_TRUE(std::any_of(std::begin(kCases), std::end(kCases), [&](auto& c) { return c.kind == k.kind; }))
            << "no case of kind \"" << k.name << "\"";
        auto& fields = probeType().fields;
        EXPECT_TRUE(std::any_of(fields.begin(), fields.end(), [&](auto& f) { return f.kind == k.kind; }))
            << "Probe has no field of kind \"" << k.name << "\"";
    }
    for (auto& c : kCases) {
        const FieldInfo* f = probeType().field(c.field);
        // Has to stop the test, as the field is dereferenced on the next line.
        ASSERT_NE(f, nullptr) << c.field;
        EXPECT_EQ(f->kind, c.kind) << "the kind of Probe::" << c.field;
        // A row has no shown text exactly when its kind is a reference; a row filled in the wrong
        // way round fails here.
        EXPECT_EQ(c.shown == nullptr, fieldKindInfo(c.kind).reference) << c.field;
    }
}

TEST(Kinds, EachKindIsReadBuiltAndShown) {
    // Declared before the engine and so destroyed after it: the folder is still there while the
    // engine shuts down.
    TempGame files(game(&KindCase::good));
    EngineOptions o;
    o.gameDir = files.dir();
    // Lies beside the game folder under the same temporary root, so TempGame removes it as well.
    o.dataDir = files.dir().parent_path() / "data";
    o.clockStart = 0;
    Engine engine(o);
    engine.engineLog().setEcho(false);
    ASSERT_TRUE(engine.open());
    ASSERT_TRUE(engine.loadSceneNow("s"));
    // A value that was refused while loading would show up here as an error line, with its text,
    // before the members are looked at.
    for (auto& l : engine.engineLog().lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    Object* a = engine.scene().find("a");
    Object* mc = engine.scene().find("MC");
    // The order matters: a is tested before it is asked for its Probe, and everything after this
    // dereferences all three.
    ASSERT_TRUE(a && mc && a->get<Probe>());
    Probe& p = *a->get<Probe>();
    for (auto& c : kCases) {
        if (c.lands) {
            EXPECT_TRUE(c.lands(p, *mc)) << c.field << " = " << c.good;
        } else {
            const FieldInfo& f = *probeType().field(c.field);
            // The field gives the address of its member inside this Probe, and the kind turns what
            // lies there into text. For v3 the scene's [1, 2] must come back as [1, 2, 0], so
            // reading, building and showing are covered together.
            EXPECT_EQ(fieldKindInfo(c.kind).show(f.address(p)), c.shown) << c.field << " = " << c.good;
        }
    }
}

TEST(Kinds, AValueOfTheWrongShapeGetsOneLine) {
    // All rows are wrong at once in a single scene, so this also shows that one bad value does not
    // hide the next.
    TempGame files(game(&KindCase::bad));
    std::vector<LoadError> errors;
    auto data = files.open(errors);
    ASSERT_TRUE(data);
    auto found = data->checkAll();
    // Errors from opening the folder and from checking it are joined, so a line from either stage
    // counts against the expected list. No engine runs here; the shapes are judged from the data
    // alone.
    errors.insert(errors.end(), found.begin(), found.end());
    std::vector<std::string> want;
    // Object "a" is the first of the scene, hence /objects/0. The count row, for instance, expects
    // "game/scenes/s.json: /objects/0/components/Probe/count (object 'a'): expected an integer".
    for (auto& c : kCases)
        want.push_back(std::string("game/scenes/s.json: /objects/0/components/Probe/") + c.field + " (object 'a'): " +
                       c.error);
    // The whole lists are compared, so a missing, extra, repeated or misplaced line fails. texts()
    // has replaced the temporary folder by "game".
    EXPECT_EQ(files.texts(errors), want);
}

}  // namespace
}  // namespace tt::test
