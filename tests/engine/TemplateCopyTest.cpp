// A scene's copy of a template that only places it is made from the template
// checked once; a copy that also sets another key is checked from its
// merged JSON. For every template of the game, both ways must give the same
// objects, values, references and errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/scene/GameData.hpp"
#include "engine/scene/SceneDef.hpp"
#include "engine/ui/PresentationParts.hpp"
#include "platform/Fields.hpp"

namespace tt::test {
namespace {

std::string show(const RefTarget& r) { return r.index >= 0 ? "#" + std::to_string(r.index) : "'" + r.path + "'"; }

// Everything the builder reads from a checked object, as text.
void dump(const ObjectDef& d, std::ostringstream& out, int depth = 0) {
    const std::string pad(static_cast<size_t>(depth) * 2, ' ');
    out << pad << d.name << " tag=" << d.tag << " layer=" << d.layer << " pos=" << d.position.x << ','
        << d.position.y << ',' << d.position.z << " rot=" << d.rotation.z << " scale=" << d.scale.x << ','
        << d.scale.y << " active=" << d.active << " survives=" << d.survivesSceneChange << '\n';
    if (d.body)
        out << pad << " body " << static_cast<int>(d.body->type) << ' ' << d.body->mass << ' ' << d.body->gravityScale
            << ' ' << d.body->fixedRotation << '\n';
    for (auto& c : d.colliders)
        out << pad << " collider " << static_cast<int>(c.shape) << ' ' << c.size.x << ',' << c.size.y << ' '
            << c.radius << ' ' << c.offset.x << ',' << c.offset.y << ' ' << c.trigger << '\n';
    for (auto& p : d.parts) out << pad << " part " << p.parser->key << ' ' << p.value->dump() << '\n';
    for (auto& c : d.components) {
        out << pad << " component " << c.type->name << '\n';
        auto scratch = c.type->create();
        for (auto& v : c.values) {
            const FieldKindInfo& k = fieldKindInfo(v.field->kind);
            out << pad << "  " << v.field->name << " =";
            if (k.reference) {
                for (auto& r : v.refs) out << ' ' << show(r);
            } else if (v.field->address) {
                k.write(v.field->address(*scratch), v.value);
                out << ' ' << k.show(v.field->address(*scratch));
            }
            out << '\n';
        }
    }
    for (auto& c : d.children) dump(c, out, depth + 1);
}

struct Checked {
    std::string objects;
    std::vector<std::string> errors;
};

Checked check(GameData& data, const std::string& text) {
    std::vector<LoadError> errors;
    auto def = data.sceneFromText("level1", text, errors);
    Checked out;
    for (auto& e : errors) out.errors.push_back(e.text());
    if (def) {
        std::ostringstream s;
        for (auto& o : def->objects) dump(o, s);
        out.objects = s.str();
    }
    return out;
}

TEST(TemplateCopies, PlacedCopiesOfEveryGameTemplateMatchTheFullCheck) {
    registerAnimatorPart();
    registerAudioParts();
    registerPresentationParts();
    const std::filesystem::path game = std::filesystem::path(TT_SOURCE_DIR) / "game";
    std::vector<LoadError> errors;
    auto data = GameData::open(game, errors);
    ASSERT_TRUE(data);
    int templates = 0;
    for (auto& entry : std::filesystem::directory_iterator(game / "templates")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        std::vector<LoadError> templateErrors;
        auto def = data->templ(name, templateErrors);
        ASSERT_TRUE(def);
        ++templates;
        // An object before the copies shifts their numbering; the canvas and
        // the character are what templates refer to in the levels.
        const std::string head = R"({"objects": [{"name": "first"}, {"template": "LevelCanvas"},
            {"template": "MC", "position": [0, 1], "tag": "Player"},)";
        const std::string copy = R"({"template": ")" + name + R"(", "position": [3, 4], "rotation": 10, "active": false)";
        // Setting the template's own tag changes nothing but the way the copy is checked.
        const Checked placed = check(*data, head + copy + "}]}");
        const Checked merged = check(*data, head + copy + R"(, "tag": ")" + def->tag + "\"}]}");
        EXPECT_EQ(placed.errors, merged.errors);
        EXPECT_EQ(placed.objects, merged.objects);
        EXPECT_EQ(placed.errors.empty(), !placed.objects.empty());
    }
    EXPECT_GT(templates, 0);
}

}  // namespace
}  // namespace tt::test
