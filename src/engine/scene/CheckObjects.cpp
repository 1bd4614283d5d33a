// The checker: objects, their bodies and colliders, the budget of objects a
// unit may make, and templates laid over the templates they start from.
#include "engine/scene/Checker.hpp"

namespace tt {

using namespace data;

namespace {

// Keys looked up on every object: as views, a member is matched by length
// before its text is compared.
constexpr std::string_view kTemplate = "template";

}  // namespace

namespace data {

// The library's merge patch, taking the values it keeps instead of copying them.
void mergePatch(json& target, json&& patch) {
    if (!patch.is_object()) {
        target = std::move(patch);
        return;
    }
    if (!target.is_object()) target = json::object();
    for (auto& [key, value] : patch.get_ref<json::object_t&>()) {
        if (value.is_null()) target.erase(key);
        else mergePatch(target[key], std::move(value));
    }
}

}  // namespace data

void Checker::body(const json& v, const Path& at, ObjectDef& def) {
    if (!v.is_object()) {
        error(at, def.name, "expected an object");
        return;
    }
    BodyDef b;
    for (auto& item : v.items()) {
        const std::string& key = item.key();
        const json& val = item.value();  // named: lambdas cannot capture bindings
        Path kp = at / key;
        auto flag = [&](bool& out) {
            if (val.is_boolean()) out = val.get<bool>();
            else error(kp, def.name, "expected a boolean");
        };
        auto number = [&](float& out, float min, bool strict) {
            float x = 0;
            if (!readFloat(val, x) || !(strict ? x > min : x >= min))
                error(kp, def.name, strict ? "expected a positive number" : "expected a number of at least 0");
            else if (x > kMaxFactor) error(kp, def.name, outOfRange(kMaxFactor));
            else out = x;
        };
        if (key == "type") {
            std::string t = val.is_string() ? val.get<std::string>() : "";
            if (t == "dynamic") b.type = BodyType::Dynamic;
            else if (t == "kinematic") b.type = BodyType::Kinematic;
            else if (t == "static") b.type = BodyType::Static;
            else error(kp, def.name, "expected \"dynamic\", \"kinematic\" or \"static\"");
        } else if (key == "simulated") flag(b.simulated);
        else if (key == "fixedRotation") flag(b.fixedRotation);
        else if (key == "bullet") flag(b.bullet);
        else if (key == "canSleep") flag(b.canSleep);
        else if (key == "mass") number(b.mass, 0, true);
        else if (key == "linearDamping") number(b.linearDamping, 0, false);
        else if (key == "angularDamping") number(b.angularDamping, 0, false);
        else if (key == "gravityScale") {
            if (!readFloat(val, b.gravityScale)) error(kp, def.name, "expected a number");
            else if (!within(b.gravityScale, kMaxFactor)) error(kp, def.name, outOfRange(kMaxFactor));
        } else if (key == "velocity") {
            if (!readVec2(val, b.velocity)) error(kp, def.name, "expected an array of 2 numbers");
            else if (!within(b.velocity, kMaxSpeed)) error(kp, def.name, outOfRange(kMaxSpeed));
        } else {
            error(kp, def.name, "unknown key " + inQuotes(key));
        }
    }
    def.body = b;
}

void Checker::colliders(const json& v, const Path& at, ObjectDef& def) {
    if (!v.is_array()) {
        error(at, def.name, "expected a list of colliders");
        return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        const json& e = v[i];
        Path cp = at / i;
        if (!e.is_object()) {
            error(cp, def.name, "expected an object");
            continue;
        }
        ColliderDef c;
        bool box = false, circle = false, ok = true;
        for (auto& [key, val] : e.items()) {
            Path kp = cp / key;
            auto bad = [&](const char* what) {
                error(kp, def.name, what);
                ok = false;
            };
            if (key == "box") {
                box = true;
                if (!readVec2(val, c.size) || c.size.x <= 0 || c.size.y <= 0)
                    bad("expected [width, height], both positive");
                else if (!within(c.size, kMaxSize))
                    bad(outOfRange(kMaxSize).c_str());
                c.shape = ShapeType::Box;
            } else if (key == "circle") {
                circle = true;
                if (!readFloat(val, c.radius) || c.radius <= 0) bad("expected a positive number");
                else if (c.radius > kMaxSize) bad(outOfRange(kMaxSize).c_str());
                c.shape = ShapeType::Circle;
            } else if (key == "offset") {
                if (!readVec2(val, c.offset)) bad("expected an array of 2 numbers");
                else if (!within(c.offset, kMaxCoordinate)) bad(outOfRange(kMaxCoordinate).c_str());
            } else if (key == "trigger") {
                if (val.is_boolean()) c.trigger = val.get<bool>();
                else bad("expected a boolean");
            } else if (key == "friction" || key == "bounciness") {
                float& out = key == "friction" ? c.friction : c.bounciness;
                if (!readFloat(val, out) || out < 0) bad("expected a number of at least 0");
                else if (out > kMaxFactor) bad(outOfRange(kMaxFactor).c_str());
            } else {
                error(kp, def.name, "unknown key " + inQuotes(key));
                ok = false;
            }
        }
        if (box == circle) {
            error(cp, def.name, box ? "a collider is a box or a circle, not both"
                                    : "a collider needs \"box\" or \"circle\"");
            ok = false;
        }
        if (ok) def.colliders.push_back(c);
    }
}

bool Checker::spend(size_t objects, const Path& at) {
    if (overBudget_) return false;
    if (made_ + objects <= kMaxObjects) {
        made_ += objects;
        return true;
    }
    overBudget_ = true;
    error(at, "", "more than " + std::to_string(kMaxObjects) + " objects in one " +
                      (templateUnit_ ? "template" : "scene"));
    return false;
}

namespace {

// Reads `key` into `def` when it is one of the keys that place or switch an
// object, and says whether it was. `bad` hears each thing wrong with the
// value; one out of range leaves the default in place.
template <class Bad>
bool placingKey(std::string_view key, const json& v, ObjectDef& def, Bad&& bad) {
    if (key == "position") {
        if (!readVec3(v, def.position)) bad("expected an array of 2 or 3 numbers");
        else if (!within(def.position, kMaxCoordinate)) bad(outOfRange(kMaxCoordinate));
        if (!within(def.position, kMaxCoordinate)) def.position = Vec3{};
    } else if (key == "rotation") {
        float z = 0;
        if (readFloat(v, z)) def.rotation = Vec3{0, 0, z};
        else if (!v.is_array() || v.size() != 3 || !readVec3(v, def.rotation))
            bad("expected a number or an array of 3 numbers");
        if (!within(def.rotation, kMaxRotation)) {
            bad(outOfRange(kMaxRotation));
            def.rotation = Vec3{};
        }
    } else if (key == "scale") {
        if (!readVec2(v, def.scale)) bad("expected an array of 2 numbers");
        else if (!within(def.scale, kMaxScale)) bad(outOfRange(kMaxScale));
        if (!within(def.scale, kMaxScale)) def.scale = Vec2{1, 1};
    } else if (key == "active" || key == "survivesSceneChange") {
        if (!v.is_boolean()) bad("expected a boolean");
        else (key == "active" ? def.active : def.survivesSceneChange) = v.get<bool>();
    } else {
        return false;
    }
    return true;
}

// In the world, parents' offsets add up and their scales multiply.
Reach reachOf(const ObjectDef& def, Reach parent) {
    return {parent.offset + largest(def.position) * parent.scale, parent.scale * largest(def.scale)};
}

// Whether a collider, placed and scaled as `reach` says, is too big or too far out.
bool colliderOutOfBounds(const ColliderDef& c, Reach reach) {
    const float size = c.shape == ShapeType::Box ? largest(c.size) : c.radius;
    return size * reach.scale > kMaxSize || reach.offset + largest(c.offset) * reach.scale > kMaxCoordinate;
}

// What placing a copy of a checked template finds in one walk of it: its
// objects, how deep it goes, and whether object() would find nothing wrong
// with its world offsets and scales.
struct CopyWalk {
    size_t objects = 0;
    size_t height = 0;
    bool reachOk = true;
};

// Also moves the copy's references: template references count objects from
// the template's root, in the scene from where the copy's root lands.
void placeCopy(ObjectDef& def, Reach reach, int shift, size_t level, CopyWalk& walk) {
    ++walk.objects;
    walk.height = std::max(walk.height, level);
    const Reach mine = reachOf(def, reach);
    if (mine.offset > kMaxCoordinate || mine.scale > kMaxScale) walk.reachOk = false;
    for (const ColliderDef& c : def.colliders)
        if (colliderOutOfBounds(c, mine)) walk.reachOk = false;
    for (auto& c : def.components)
        for (auto& v : c.values)
            for (auto& r : v.refs)
                if (r.index >= 0) r.index += shift;
    for (auto& c : def.children) placeCopy(c, mine, shift, level + 1, walk);
}

}  // namespace

// A scene's copy of a template that only places, names or switches its root
// is the checked template with those keys applied: the same objects, values
// and errors (none) as checking its merged JSON again, at a fraction of the
// cost. Anything this cannot vouch for returns nothing and takes the full
// check, which reports what is wrong.
std::optional<ObjectDef> Checker::preparedCopy(const json& j, int depth, Reach reach) {
    if (!chain.empty() || !scopes_.empty() || overBudget_) return std::nullopt;
    const json& t = j.at("template");
    if (!t.is_string()) return std::nullopt;
    const std::string& name = t.get_ref<const std::string&>();
    if (!validAssetName(name) || !impl_.fileExists(impl_.templateFile(name))) return std::nullopt;
    // Only keys that change the copy's root alone: the template, its name and
    // the placing keys (recognised here, read below once the copy exists).
    ObjectDef scratch;
    for (auto& [key, v] : j.items()) {
        if (v.is_null()) return std::nullopt;
        if (key != "template" && key != "name" && !placingKey(key, v, scratch, [](const std::string&) {}))
            return std::nullopt;
    }
    const Cached<ObjectDef>& checked = impl_.checkedTemplate(name);
    if (!checked.def || !checked.errors.empty()) return std::nullopt;

    ObjectDef def = *checked.def;
    bool ok = true;
    for (auto& [key, v] : j.items()) {
        // A renamed root could change what names inside the copy find.
        if (key == "name") ok &= v.is_string() && v.get_ref<const std::string&>() == def.name;
        else placingKey(key, v, def, [&ok](const std::string&) { ok = false; });
    }
    if (!ok) return std::nullopt;
    const int self = next_;
    CopyWalk walk;
    placeCopy(def, reach, self, 0, walk);
    if (made_ + walk.objects > kMaxObjects || depth + walk.height > static_cast<size_t>(kMaxDepth) || !walk.reachOk)
        return std::nullopt;
    made_ += walk.objects;
    next_ += static_cast<int>(walk.objects);
    // What the template could not find is looked for in this scene, as if
    // the copy had been read here.
    if (auto out = impl_.outwardRefs.find(name); out != impl_.outwardRefs.end())
        for (PendingRef r : out->second) {
            r.object += self;
            for (int& s : r.scopes) s += self;
            r.scopes.push_back(self);
            pending_.push_back(std::move(r));
        }
    return def;
}

std::optional<ObjectDef> Checker::object(const json& j0, const Path& at0, int depth, Reach reach) {
    if (!j0.is_object()) {
        error(at0, "", "expected an object");
        return std::nullopt;
    }
    if (depth > kMaxDepth) {
        error(at0, "", "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return std::nullopt;
    }
    if (j0.contains(kTemplate))
        if (auto def = preparedCopy(j0, depth, reach)) return def;
    if (!spend(1, at0)) return std::nullopt;

    // A copy of a template: the template's object with this one's keys laid over it.
    const json* j = &j0;
    Path at = at0;
    json merged;
    bool copy = false;
    if (auto t = j0.find(kTemplate); t != j0.end()) {
        merged = j0;
        merged.erase("template");
        j = &merged;
        std::string name = t->is_string() ? t->get<std::string>() : "";
        if (!validAssetName(name)) {
            error(at0 / "template", "", "expected a template name");
        } else if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
            error(at0 / "template", "", "template " + inQuotes(name) + " contains itself");
        } else if (chain.size() >= static_cast<size_t>(kMaxTemplateDepth)) {
            error(at0 / "template", "", "templates nested deeper than " + std::to_string(kMaxTemplateDepth) +
                                            " levels");
        } else if (!impl_.fileExists(impl_.templateFile(name))) {
            error(at0 / "template", "", "missing template " + inQuotes(name) + " (" +
                                            impl_.whyNoFile(impl_.templateFile(name)) + ")");
        } else {
            auto src = impl_.source(name, chain);
            errors_.insert(errors_.end(), src->errors.begin(), src->errors.end());
            if (src->ok) {
                json patch = std::move(merged);
                merged = src->value;
                mergePatch(merged, std::move(patch));
                auto o = std::make_shared<Origin>();
                o->patch = &j0;
                o->patchAt = at0;
                o->baseAt = src->at;
                at = Path{std::move(o), {}};
                copy = true;
                // Counted before a single copy is made: templates that each
                // hold two of the next double with every level.
                const size_t objects = impl_.objectsIn(merged, depth, static_cast<int>(chain.size()) + 1);
                if (made_ - 1 + objects > kMaxObjects) {  // this object is counted already
                    overBudget_ = true;
                    error(at0 / "template", "", "template " + inQuotes(name) + " expands to " +
                                                    (objects > kMaxObjects ? "more than " + std::to_string(kMaxObjects)
                                                                           : std::to_string(objects)) +
                                                    " objects; one " + (templateUnit_ ? "template" : "scene") +
                                                    " holds at most " + std::to_string(kMaxObjects));
                    return std::nullopt;
                }
            }
        }
    }

    // A copy whose template failed has no name of its own to require; its
    // template's errors say what is wrong.
    bool nameOptional = j != &j0 && !copy;
    // A merged copy is this call's own, and so is what ownsInput hands over;
    // a template's value is shared by all its copies and stays whole.
    const bool owned = j == &merged || ownsInput;
    ObjectDef def;
    int self = next_++;
    if (copy) {
        chain.push_back(j0.at("template").get<std::string>());
        scopes_.push_back(self);
    }

    if (auto n = j->find(std::string_view("name")); n == j->end()) {
        if (!nameOptional) error(at, "", "missing key 'name'");
    } else if (!n->is_string() || n->get_ref<const std::string&>().empty()) {
        error(at / "name", "", "expected a non-empty text");
    } else if (n->get_ref<const std::string&>().find('/') != std::string::npos) {
        def.name = n->get<std::string>();
        error(at / "name", def.name, "an object name cannot contain '/'");
    } else {
        def.name = n->get<std::string>();
    }
    const std::string& obj = def.name;

    for (auto& [key, v] : j->items()) {
        // Compared as a view: a literal is then matched by length first.
        const std::string_view k = key;
        // Most keys hold nothing wrong: their place is made when needed.
        auto kp = [&at, &key = key] { return at / key; };
        if (placingKey(k, v, def, [&](std::string message) { error(kp(), obj, std::move(message)); })) continue;
        if (k == "name" || k == "children") {
            continue;
        } else if (k == "tag") {
            if (!v.is_string()) error(kp(), obj, "expected a tag");
            else {
                const std::string& tag = v.get_ref<const std::string&>();
                auto& tags = impl_.project.tags;
                if (tag != "Untagged" && std::find(tags.begin(), tags.end(), tag) == tags.end())
                    error(kp(), obj, "unknown tag " + inQuotes(tag));
                else def.tag = tag;
            }
        } else if (k == "layer") {
            int n = v.is_string() ? impl_.project.layerIndex(v.get_ref<const std::string&>()) : -1;
            if (n < 0) n = layer(v, kp(), obj);
            if (n >= 0) def.layer = n;
        } else if (k == "body") {
            body(v, kp(), def);
        } else if (k == "colliders") {
            colliders(v, kp(), def);
        } else if (k == "components") {
            components(v, kp(), def, self);
        } else if (const PartParser* parser = PartParsers::instance().find(key)) {
            PartCheckAt check(*this, at, key, obj, self);
            if (parser->check) parser->check(v, check);
            // Values nothing reads again move out (see ownsInput).
            if (owned) def.parts.push_back({parser, std::make_shared<const json>(std::move(const_cast<json&>(v)))});
            else if (inputOwner) def.parts.push_back({parser, std::shared_ptr<const json>(inputOwner, &v)});
            else def.parts.push_back({parser, std::make_shared<const json>(v)});
        } else {
            error(kp(), obj, "unknown key " + inQuotes(key));
        }
    }

    Reach mine = reachOf(def, reach);
    if (mine.offset > kMaxCoordinate) {
        error(at / "position", obj, "lies more than " + std::to_string(static_cast<long>(kMaxCoordinate)) +
                                        " units from the world origin once its parents' positions are added");
        mine.offset = reach.offset;
    }
    if (mine.scale > kMaxScale) {
        error(at / "scale", obj, "scales more than " + std::to_string(static_cast<long>(kMaxScale)) +
                                     " times once its parents' scales are multiplied");
        mine.scale = reach.scale;
    }
    for (const ColliderDef& c : def.colliders)
        if (colliderOutOfBounds(c, mine))
            error(at / "colliders", obj, "a collider reaches more than " +
                                             std::to_string(static_cast<long>(kMaxSize)) +
                                             " units in the world once scaled");

    if (auto c = j->find(std::string_view("children")); c != j->end()) {
        Path cp = at / "children";
        if (!c->is_array()) {
            error(cp, obj, "expected a list of objects");
        } else {
            const bool outer = ownsInput;
            ownsInput = owned;
            def.children.reserve(c->size());
            for (size_t i = 0; i < c->size(); ++i)
                if (auto child = object((*c)[i], cp / i, depth + 1, mine)) def.children.push_back(std::move(*child));
            ownsInput = outer;
        }
    }

    if (copy) {
        chain.pop_back();
        scopes_.pop_back();
    }
    return def;
}

std::shared_ptr<data::TemplateSource> GameData::Impl::source(std::string_view name,
                                                             std::vector<std::string>& chain, int depth) {
    if (auto it = sources.find(name); it != sources.end()) return it->second;
    auto src = std::make_shared<data::TemplateSource>();
    std::string file = templateFile(name);
    std::string text;
    src->raw = std::make_unique<json>();
    if (data::readText(dir / "templates" / (std::string(name) + ".json"), file, text, src->errors, realDir) &&
        data::parseJson(text, file, *src->raw, src->errors)) {
        src->text = std::move(text);
        const json& root = *src->raw;
        src->at = data::fileRoot(file);
        if (!root.is_object()) {
            src->errors.push_back({file, "", "", "expected an object"});
        } else if (auto t = root.find("template"); t == root.end()) {
            // Only a template laid over another keeps its own keys apart.
            src->value = std::move(*src->raw);
            src->ok = true;
        } else {
            // A template may start from another one.
            std::string base = t->is_string() ? t->get<std::string>() : "";
            data::Path tp = src->at / "template";
            auto err = [&](std::string m) {
                src->errors.push_back({file, "/template", "", std::move(m)});
            };
            if (!data::validAssetName(base)) err("expected a template name");
            else if (base == name || std::find(chain.begin(), chain.end(), base) != chain.end())
                err("template '" + base + "' contains itself");
            else if (depth + 1 >= data::kMaxTemplateDepth)
                err("templates start from one another more than " + std::to_string(data::kMaxTemplateDepth) +
                    " deep");
            else if (!fileExists(templateFile(base)))
                err("missing template '" + base + "' (" + whyNoFile(templateFile(base)) + ")");
            else {
                chain.emplace_back(name);
                auto b = source(base, chain, depth + 1);
                chain.pop_back();
                src->errors.insert(src->errors.end(), b->errors.begin(), b->errors.end());
                if (b->ok) {
                    json patch = root;
                    patch.erase("template");
                    src->value = b->value;
                    mergePatch(src->value, std::move(patch));
                    auto o = std::make_shared<data::Origin>();
                    o->patch = src->raw.get();
                    o->patchAt = src->at;
                    o->baseAt = b->at;
                    src->at = data::Path{std::move(o), {}};
                    src->base = b;
                    src->ok = true;
                }
            }
        }
    }
    sources.emplace(std::string(name), src);
    return src;
}

namespace {

size_t addCapped(size_t a, size_t b) { return std::min(a + b, data::kMaxObjects + 1); }

}  // namespace

size_t GameData::Impl::objectsIn(const data::json& j, int depth, int templateDepth) {
    if (!j.is_object() || depth > kMaxDepth || templateDepth > data::kMaxTemplateDepth) return 1;
    auto children = j.find("children");
    size_t n = 1;
    // A copy without children of its own keeps its template's.
    if (auto t = j.find("template"); t != j.end() && t->is_string() && children == j.end())
        n = objectsOfTemplate(t->get_ref<const std::string&>(), templateDepth + 1);
    if (children != j.end() && children->is_array())
        for (const data::json& c : *children) n = addCapped(n, objectsIn(c, depth + 1, templateDepth));
    return n;
}

size_t GameData::Impl::objectsOfTemplate(std::string_view name, int templateDepth) {
    // What a template expands to depends on how deep it sits (copies past the
    // limit are not made), so counts are kept per depth.
    std::string key = std::to_string(templateDepth) + ' ' + std::string(name);
    if (auto it = templateObjects.find(key); it != templateObjects.end()) return it->second;
    if (!data::validAssetName(name) || !fileExists(templateFile(name))) return 1;
    templateObjects.emplace(key, 1);  // a cycle counts once here; the checker reports it
    std::vector<std::string> chain;
    auto src = source(name, chain);
    size_t n = src->ok ? objectsIn(src->value, 0, templateDepth) : 1;
    templateObjects[key] = n;
    return n;
}

}  // namespace tt
