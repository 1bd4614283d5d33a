// The checker: turns scene and template JSON into SceneDef / ObjectDef,
// collecting every problem instead of stopping at the first.
#include "engine/scene/Checker.hpp"

namespace tt {

using namespace data;

// An entry with a null parser is skipped rather than dereferenced, so it never matches.
bool ObjectDef::hasPart(std::string_view key) const {
    for (auto& p : parts)
        if (p.parser && p.parser->key == key) return true;
    return false;
}

bool ObjectDef::hasComponent(std::string_view type) const {
    for (auto& c : components)
        if (c.type && c.type->name == type) return true;
    return false;
}

// A leaf counts as 1, and an object with two leaf children as 3. In a pre-order walk a subtree
// takes up exactly this many consecutive positions.
size_t ObjectDef::count() const {
    size_t n = 1;
    for (auto& c : children) n += c.count();
    return n;
}

// Each key is judged on its own: a bad value is reported and leaves the setting in `def` as it
// was, and the loop goes on. The camera's name is only queued here, because the objects it could
// refer to may not have been read yet; checkScene looks it up later.
void SceneReader::settings(const json& v, const Path& at, std::vector<std::pair<std::string, Path>>& camera) {
    if (!v.is_object()) {
        c.error(at, "", "expected an object");
        return;
    }
    SceneSettings& s = def.settings;
    for (auto& [key, val] : v.items()) {
        Path kp = at / key;
        if (key == "camera") {
            if (!val.is_string()) c.error(kp, "", "expected an object name");
            else {
                s.camera = val.get<std::string>();
                // An empty name is stored but never looked up. The path travels with the name so
                // that a later error still points at this key.
                if (!s.camera.empty()) camera.emplace_back(s.camera, kp);
            }
        } else if (key == "viewHeight") {
            float h = 0;
            // Zero and negative heights are refused here, while a height of exactly kMaxSize still
            // passes the next test.
            if (!readFloat(val, h) || h <= 0) c.error(kp, "", "expected a positive number");
            else if (h > kMaxSize) c.error(kp, "", outOfRange(kMaxSize));
            else s.viewHeight = h;
        } else if (key == "background") {
            if (!c.readColor(val, s.background))
                c.error(kp, "", std::string("expected ") + fieldKindName(FieldKind::Color));
        } else if (key == "parallax") {
            if (!val.is_array()) {
                c.error(kp, "", "expected a list of sprite names");
                continue;
            }
            // The file's list replaces the one already held instead of adding to it.
            s.parallax.clear();
            // asset() has to come first, since get_ref throws when the value is not a string. An
            // empty name that asset() accepts is left out without an error, so the stored list can
            // be shorter than the file's.
            for (size_t i = 0; i < val.size(); ++i)
                if (c.asset(val[i], kp / i, "", FieldKind::Sprite) && !val[i].get_ref<const std::string&>().empty())
                    s.parallax.push_back(val[i].get<std::string>());
        } else if (key == "music") {
            if (c.asset(val, kp, "", FieldKind::Clip)) s.music = val.get<std::string>();
        } else {
            c.error(kp, "", "unknown key " + inQuotes(key));
        }
    }
}

// Gravity is assigned only after its shape and range both pass; otherwise the optional stays
// empty, which means the scene sets none of its own.
void SceneReader::physics(const json& v, const Path& at) {
    if (!v.is_object()) {
        c.error(at, "", "expected an object");
        return;
    }
    for (auto& [key, val] : v.items()) {
        Path kp = at / key;
        Vec2 g;
        if (key != "gravity") c.error(kp, "", "unknown key " + inQuotes(key));
        else if (!readVec2(val, g)) c.error(kp, "", "expected an array of 2 numbers");
        else if (!within(g, kMaxSpeed)) c.error(kp, "", outOfRange(kMaxSpeed));
        else def.gravity = g;
    }
}

// Returns null as soon as the text does not parse, otherwise checks everything it can and returns
// null if that added an error. Part values and references are settled in order: read the objects,
// resolve references, look up camera names, then append tile objects.
std::shared_ptr<SceneDef> GameData::Impl::checkScene(std::string_view name, const std::string& file,
                                                     std::string_view text, std::vector<LoadError>& errors) {
    // The list may already hold other units' errors, so success is judged by growth: 3 before and
    // 4 after means this scene failed.
    size_t before = errors.size();
    auto owner = std::make_shared<json>();
    json& root = *owner;
    if (!data::parseJson(text, file, root, errors)) return nullptr;
    auto def = std::make_shared<SceneDef>();
    def->name = std::string(name);
    def->index = project.sceneIndex(name);
    def->file = file;
    Checker c(*this, errors, /*templateUnit=*/false);
    // Part values point into the parsed file, which stays as long as they do:
    // neither moved out one by one nor torn down with the check.
    c.inputOwner = owner;
    SceneReader reader{c, *def};
    data::Path at = data::fileRoot(file);
    std::vector<std::pair<std::string, data::Path>> camera;
    if (!root.is_object()) {
        c.error(at, "", "expected an object");
    } else {
        for (auto& [key, v] : root.items()) {
            data::Path kp = at / key;
            if (key == "settings") reader.settings(v, kp, camera);
            else if (key == "physics") reader.physics(v, kp);
            else if (key == "objects") {
                if (!v.is_array()) {
                    c.error(kp, "", "expected a list of objects");
                    continue;
                }
                def->objects.reserve(v.size());
                // An object that fails yields nothing, but the ones after it are still checked.
                // Paths use the position in the file, which can differ from the position in
                // def->objects once one has been dropped.
                for (size_t i = 0; i < v.size(); ++i)
                    if (auto o = c.object(v[i], kp / i, 0)) def->objects.push_back(std::move(*o));
            } else if (key != "tiles") {
                c.error(kp, "", "unknown key '" + key + "'");
            }
        }
        // Taken before the tiles add their objects, so it counts only roots read from "objects".
        // Resolving waits until the loop is over, which lets a reference name an object further
        // down the file.
        size_t fileRoots = def->objects.size();
        c.resolve(def->objects, fileRoots);
        for (auto& [cam, p] : camera)
            if (!c.pathResolves(cam)) c.error(p, "", "no object '" + cam + "' in the scene");
        // Tile objects come after the file's own objects.
        if (auto t = root.find("tiles"); t != root.end()) reader.tiles(*t, at / "tiles");
    }
    data::dedupe(errors, before);
    nameGeneratorLines(errors, before, file, text);
    if (errors.size() != before) return nullptr;
    return def;
}

// Shares the object checker with checkScene, but takes its input from source(), which brings its
// own errors and keeps the parsed value.
std::shared_ptr<ObjectDef> GameData::Impl::checkTemplate(std::string_view name, std::vector<LoadError>& errors) {
    size_t before = errors.size();
    std::string file = templateFile(name);
    if (!data::validAssetName(name)) {
        errors.push_back({file, "", "", "bad template name '" + std::string(name) + "'"});
        return nullptr;
    }
    std::vector<std::string> chain;
    auto src = source(name, chain);
    // Copied, so the source keeps its own list. They land after `before` and therefore make this
    // check fail too.
    errors.insert(errors.end(), src->errors.begin(), src->errors.end());
    if (!src->ok) {
        data::dedupe(errors, before);
        return nullptr;
    }
    Checker c(*this, errors, /*templateUnit=*/true);
    c.inputOwner = src;
    c.chain.emplace_back(name);
    auto def = c.object(src->value, src->at, 0);
    if (def) c.resolve(*def);
    // Recorded before the error test below, so the names this template expects from a scene are
    // kept even when the template itself is refused.
    if (!c.outward().empty()) outwardRefs[std::string(name)] = std::move(c.outward());
    data::dedupe(errors, before);
    nameGeneratorLines(errors, before, file, src->text);
    // Both tests are needed: the first guards the dereference below, the second refuses an object
    // that was built but has problems.
    if (!def || errors.size() != before) return nullptr;
    return std::make_shared<ObjectDef>(std::move(*def));
}

}  // namespace tt
