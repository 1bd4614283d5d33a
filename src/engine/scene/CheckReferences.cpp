// The checker: references to scene objects by path, resolved once the whole
// unit is read, against the object tree flattened in pre-order.
#include "engine/scene/Checker.hpp"

namespace tt {

using namespace data;

std::optional<std::vector<std::string>> data::splitPath(std::string_view path) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view seg = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (seg.empty()) return std::nullopt;
        out.emplace_back(seg);
        if (slash == std::string_view::npos) return out;
        start = slash + 1;
    }
}

namespace {

// Bodies and colliders are the object's own keys rather than parts; colliders
// without a body of their own stand on a static one.
bool carries(const ObjectDef& target, std::string_view key) {
    if (key == "body") return target.body || !target.colliders.empty();
    if (key == "colliders") return !target.colliders.empty();
    return target.hasPart(key);
}

}  // namespace

std::string data::missingPart(FieldKind kind, const std::string& componentType, const ObjectDef& target) {
    if (!componentType.empty()) return target.hasComponent(componentType) ? "" : "component " + componentType;
    const NeededPart& part = fieldKindInfo(kind).part;
    if (!*part.key || carries(target, part.key)) return "";
    return part.name;
}

// Depth is bounded by the nesting limit the checker enforces.
void Checker::flatten(ObjectDef& def) {
    int self = static_cast<int>(flat_.size());
    flat_.push_back({&def, 0});
    byName_.push_back({def.name, self});
    for (auto& c : def.children) flatten(c);
    flat_[static_cast<size_t>(self)].end = static_cast<int>(flat_.size());
}

int Checker::childNamed(int parent, std::string_view name) {
    // Only paths need children by name: the index is made on the first one.
    if (!childIndexMade_) {
        childIndexMade_ = true;
        for (size_t i = 0; i < flat_.size(); ++i)
            for (int child = static_cast<int>(i) + 1; child < flat_[i].end; child = flat_[static_cast<size_t>(child)].end)
                firstChild_.try_emplace(ChildKey{static_cast<int>(i), flat_[static_cast<size_t>(child)].def->name}, child);
    }
    auto it = firstChild_.find(ChildKey{parent, name});
    return it == firstChild_.end() ? -1 : it->second;
}

// The first object in [begin, end) named segments[0] that has the rest of
// the path below it. Answers are kept: many references name the same target.
int Checker::find(int begin, int end, const std::vector<std::string>& segments) {
    const std::string_view name = segments[0];
    auto first = std::lower_bound(byName_.begin(), byName_.end(), Named{name, begin});
    auto candidate = [&](auto c) { return c != byName_.end() && c->name == name && c->index < end; };
    if (segments.size() == 1) return candidate(first) ? first->index : -1;

    std::string key = std::to_string(begin) + ' ' + std::to_string(end);
    for (const std::string& seg : segments) key += '/' + seg;
    if (auto it = found_.find(key); it != found_.end()) return it->second;
    int result = -1;
    for (auto c = first; candidate(c) && result < 0; ++c) {
        int cur = c->index;
        for (size_t s = 1; s < segments.size() && cur >= 0; ++s) cur = childNamed(cur, segments[s]);
        result = cur;
    }
    found_.emplace(std::move(key), result);
    return result;
}

bool Checker::pathResolves(std::string_view path) {
    auto segments = splitPath(path);
    return segments && find(0, static_cast<int>(flat_.size()), *segments) >= 0;
}

void Checker::finish(size_t fileEnd) {
    for (auto& r : pending_) {
        int target = -1;
        for (int root : r.scopes) {
            target = find(root, flat_[static_cast<size_t>(root)].end, r.segments);
            if (target >= 0) break;
        }
        if (target < 0) target = find(0, static_cast<int>(fileEnd), r.segments);
        RefTarget result;
        if (target >= 0) {
            std::string missing = missingPart(r.kind, r.componentType, *flat_[static_cast<size_t>(target)].def);
            if (!missing.empty()) {
                error(r.at, r.objectName, "object " + inQuotes(r.text) + " has no " + missing);
                continue;
            }
            result.index = target;
        } else if (templateUnit_) {
            outward_.push_back(r);
            result.path = r.text;  // looked up in the scene the copy lands in
        } else {
            error(r.at, r.objectName, "no object " + inQuotes(r.text) + " in the scene");
            continue;
        }
        if (r.component < 0) continue;
        auto& comp = flat_[static_cast<size_t>(r.object)].def->components[static_cast<size_t>(r.component)];
        comp.values[static_cast<size_t>(r.value)].refs[static_cast<size_t>(r.element)] = std::move(result);
    }
    pending_.clear();
}

// The tree is flattened in pre-order, then the name index sorted over it.
void Checker::resolveRoots(std::span<ObjectDef> roots) {
    size_t objects = 0;
    for (const ObjectDef& r : roots) objects += r.count();
    flat_.clear();
    byName_.clear();
    flat_.reserve(objects);
    byName_.reserve(objects);
    firstChild_.clear();
    childIndexMade_ = false;
    found_.clear();
    for (ObjectDef& r : roots) flatten(r);
    std::sort(byName_.begin(), byName_.end());
    finish(flat_.size());
}

void Checker::resolve(std::vector<ObjectDef>& roots, size_t fileRoots) {
    resolveRoots(std::span(roots).first(std::min(fileRoots, roots.size())));
}

void Checker::resolve(ObjectDef& root) { resolveRoots({&root, 1}); }

}  // namespace tt
