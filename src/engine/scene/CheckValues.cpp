// The checker: designer values of components and parts, and the assets and
// layers they name.
#include "engine/scene/Checker.hpp"

#include <array>
#include <tuple>

namespace tt {

using namespace data;

// Reads the JSON of components into typed field values, and checks the assets and layers they
// name. A component's fields go one by one through value(), which picks the reader for the field's
// kind from a table. References are only queued here, with the positions of their component, value
// and slot; finish() writes the targets there later, so those positions must not shift in between.
// A bad field is reported and left out while the rest of its component is kept.
bool Checker::readColor(const json& v, Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    uint8_t parts[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < v.size(); ++i) {
        int n = 0;
        if (!readInt(v[i], n) || n < 0 || n > 255) return false;
        parts[i] = static_cast<uint8_t>(n);
    }
    out = Color{parts[0], parts[1], parts[2], parts[3]};
    return true;
}

bool Checker::asset(const json& v, const Path& at, const std::string& obj, FieldKind kind) {
    const FieldKindInfo& k = fieldKindInfo(kind);
    if (!v.is_string()) {
        error(at, obj, std::string("expected ") + k.expected);
        return false;
    }
    const std::string& name = v.get_ref<const std::string&>();
    // An empty name stands for no asset and is accepted.
    if (name.empty()) return true;
    if (!validAssetName(name)) {
        error(at, obj, std::string("bad ") + k.name + " name " + inQuotes(name));
        return false;
    }
    if (assetFound(name, kind)) return true;
    // The kept answer was no, so the file is worked out again for the message and asked for once
    // more.
    std::string file = impl_.assetFile(k, name);
    if (!impl_.fileExists(file)) {
        error(at, obj, std::string("missing ") + k.name + " " + inQuotes(name) + " (" + impl_.whyNoFile(file) + ")");
        return false;
    }
    return true;
}

bool Checker::assetFound(const std::string& name, FieldKind kind) {
    // Most names recur (every copy of a template names the same sprites):
    // each is looked up on disk once per game data.
    auto& found = impl_.assetsFound[kind];
    // Misses are kept as well as hits.
    if (auto it = found.find(name); it != found.end()) return it->second;
    const FieldKindInfo& k = fieldKindInfo(kind);
    // assetOk() comes here without checking the name, so a bad one has to be stopped before a file
    // path is made from it.
    bool ok = validAssetName(name) && impl_.fileExists(impl_.assetFile(k, name));
    found.emplace(name, ok);
    return ok;
}

// Silent on failure: the caller follows up with asset() to get the error, and so builds a Path
// only when there is something to report.
bool Checker::assetOk(const json& v, FieldKind kind) {
    if (!v.is_string()) return false;
    const std::string& name = v.get_ref<const std::string&>();
    return name.empty() || assetFound(name, kind);
}

// Returns -1 after reporting an error, so callers only have to test for a negative number. The
// upper limit of 31 lets a layer serve as a bit of a 32-bit mask.
int Checker::layer(const json& v, const Path& at, const std::string& obj) {
    int n = -1;
    if (v.is_string()) {
        n = impl_.project.layerIndex(v.get_ref<const std::string&>());
        if (n < 0) error(at, obj, "unknown layer " + inQuotes(v.get_ref<const std::string&>()));
        return n;
    }
    if (readInt(v, n) && n >= 0 && n <= 31) return n;
    error(at, obj, "expected a layer name or a number from 0 to 31");
    return -1;
}

// True means only that the path is well formed and queued; whether the object exists is settled in
// finish(). Positions are stored rather than pointers, because the vectors they lead into are
// still growing. A component of -1 asks for the check alone, with no slot to fill.
bool Checker::reference(const json& v, const Path& at, const std::string& obj, int self, FieldKind kind,
                        const std::string& componentType, int component, int value, int element) {
    if (!v.is_string()) {
        error(at, obj, std::string("expected ") + fieldKindName(kind));
        return false;
    }
    const std::string& text = v.get_ref<const std::string&>();
    auto segments = splitPath(text);
    if (!segments) {
        error(at, obj, "bad object path " + inQuotes(text));
        return false;
    }
    PendingRef r;
    r.object = self;
    r.component = component;
    r.value = value;
    r.element = element;
    r.kind = kind;
    r.componentType = componentType;
    r.text = text;
    r.segments = std::move(*segments);
    r.at = at;
    r.objectName = obj;
    // Copied in reverse, so the scope pushed last is searched first, and copied at all because the
    // stack may change before finish() runs.
    r.scopes.assign(scopes_.rbegin(), scopes_.rend());
    pending_.push_back(std::move(r));
    return true;
}

namespace {

// One designer value being read: where it is, whose it is, and the slots
// its references fill.
struct ValueRead {
    Checker& c;
    const Path& at;
    const std::string& obj;
    int self, component, valueIndex;
    const FieldInfo& field;
    std::vector<RefTarget>& refs;

    // Shares refs with the outer value, so the references of list elements land in one row of
    // slots. The path is held by reference and must outlive the result.
    ValueRead below(const Path& p) const { return {c, p, obj, self, component, valueIndex, field, refs}; }
};

// "expected <what values of M must be>", always false.
template <class M>
bool expected(const ValueRead& r) {
    r.c.error(r.at, r.obj, std::string("expected ") + fieldKindInfo(kindOf<M>()).expected);
    return false;
}

// One reading per member type of the kinds table. Each reports its own
// errors and returns false when the value is unusable.
bool read(const ValueRead& r, const json& v, bool& out) {
    if (!v.is_boolean()) return expected<bool>(r);
    out = v.get<bool>();
    return true;
}

// In these one-liners expected() runs only when the read fails; it reports the error and supplies
// the false.
bool read(const ValueRead& r, const json& v, int& out) { return readInt(v, out) || expected<int>(r); }
bool read(const ValueRead& r, const json& v, float& out) { return readFloat(v, out) || expected<float>(r); }
bool read(const ValueRead& r, const json& v, Vec2& out) { return readVec2(v, out) || expected<Vec2>(r); }
bool read(const ValueRead& r, const json& v, Vec3& out) { return readVec3(v, out) || expected<Vec3>(r); }
bool read(const ValueRead& r, const json& v, Color& out) { return r.c.readColor(v, out) || expected<Color>(r); }

bool read(const ValueRead& r, const json& v, std::string& out) {
    if (!v.is_string()) return expected<std::string>(r);
    out = v.get<std::string>();
    return true;
}

bool read(const ValueRead& r, const json& v, LayerMask& out) {
    if (!v.is_array()) return expected<LayerMask>(r);
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
        int n = r.c.layer(v[i], r.at / i, r.obj);
        // Layers 0 and 3 set the bits 1 and 8. A layer named twice changes nothing, and the
        // unsigned 1 keeps the shift to bit 31 well defined.
        if (n < 0) ok = false;
        else out.bits |= 1u << n;
    }
    return ok;
}

// Assets: a name whose file exists where the kind's row says; "" for none.
template <class A>
    requires(kinds::rowOf<A>() < kinds::kCount && fieldKindInfo(kindOf<A>()).asset())
bool read(const ValueRead& r, const json& v, A& out) {
    if (!r.c.asset(v, r.at, r.obj, kindOf<A>())) return false;
    out.name = v.get<std::string>();
    return true;
}

// References take a slot each, resolved once the unit is read; null or ""
// leaves the slot empty.
template <class U>
bool read(const ValueRead& r, const json& v, Ref<U>&) {
    // The slot's position is taken before it is added. Empty references get one too, so slots
    // match list positions: ["a", "", "b"] queues elements 0 and 2.
    const int element = static_cast<int>(r.refs.size());
    r.refs.emplace_back();
    if (v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty())) return true;
    return r.c.reference(v, r.at, r.obj, r.self, kindOf<Ref<U>>(), r.field.componentType, r.component,
                         r.valueIndex, element);
}

// Lists: every element is read, so each bad one gets its own error.
template <class E>
bool read(const ValueRead& r, const json& v, std::vector<E>& out) {
    if (!v.is_array()) return expected<std::vector<E>>(r);
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
        // Needs a name of its own: below() keeps a reference to it while the element is read.
        const Path at = r.at / i;
        E e{};
        if (read(r.below(at), v[i], e)) out.push_back(std::move(e));
        else ok = false;
    }
    return ok;
}

template <class M>
bool readKind(const ValueRead& r, const json& v, FieldValueDef& out) {
    M m{};
    if (!read(r, v, m)) return false;
    // References leave out.value alone, as their results belong in the slots of out.refs.
    if constexpr (!kinds::isReference<M>()) out.value = std::move(m);
    return true;
}

using Reader = bool (*)(const ValueRead&, const json&, FieldValueDef&);

// The reading of every kind, in the order of the table's rows.
constexpr auto kReaders = std::apply(
    [](const auto&... rows) {
        // value() indexes this array by the field's kind, so the table's rows must stand in the
        // order of the FieldKind values.
        return std::array<Reader, kinds::kCount>{&readKind<typename std::remove_cvref_t<decltype(rows)>::Member>...};
    },
    kinds::kTable);

}  // namespace

std::optional<FieldValueDef> Checker::value(const FieldInfo& f, const json& v, const Path& at,
                                            const std::string& obj, int self, int component, int valueIndex) {
    if (v.is_null()) return std::nullopt;  // unset: the component keeps its default
    FieldValueDef out;
    out.field = &f;
    ValueRead r{*this, at, obj, self, component, valueIndex, f, out.refs};
    // On failure the slots vanish with out, but references already queued stay in pending_;
    // component() deals with those.
    if (!kReaders[static_cast<size_t>(f.kind)](r, v, out)) return std::nullopt;
    return out;
}

std::optional<ComponentDef> Checker::component(const ComponentType& type, const json& fields, const Path& at,
                                               const std::string& obj, int self, int index, bool listForm) {
    if (!fields.is_object()) {
        error(at, obj, "expected an object of field values");
        return std::nullopt;
    }
    ComponentDef def;
    def.type = &type;
    for (auto& [key, v] : fields.items()) {
        // In the list form "type" sits among the fields and names the component; in the object
        // form it is looked up like any other key.
        if (listForm && key == "type") continue;
        const FieldInfo* f = type.field(key);
        if (!f) {
            error(at / key, obj, "unknown field " + inQuotes(key) + " of " + type.name);
            continue;
        }
        // Marks where this field's references begin. In ["Door", 5] the first element is queued
        // before the second fails and the value is dropped. The next good value then takes the
        // same index, and without the reset to -1 the target of "Door" would be written into its
        // slots.
        size_t mark = pending_.size();
        auto data = value(*f, v, at / key, obj, self, index, static_cast<int>(def.values.size()));
        if (data) def.values.push_back(std::move(*data));
        else  // nothing to fill, but the targets are still checked
            for (size_t i = mark; i < pending_.size(); ++i) pending_[i].component = -1;
    }
    return def;
}

void Checker::components(const json& v, const Path& at, ObjectDef& def, int self) {
    auto add = [&](const std::string& typeName, const json& fields, const Path& cp, const Path& typeAt,
                   bool listForm) {
        const ComponentType* type = ComponentRegistry::instance().find(typeName);
        if (!type) {
            error(typeAt, def.name, "unknown component type " + inQuotes(typeName));
            return;
        }
        // The index is the place the component will take. component() gives up only before it
        // reads any field, so a refused one leaves no queued reference behind.
        auto c = component(*type, fields, cp, def.name, self, static_cast<int>(def.components.size()), listForm);
        if (c) def.components.push_back(std::move(*c));
    };
    if (v.is_object()) {
        for (auto& [key, fields] : v.items()) add(key, fields, at / key, at / key, false);
    } else if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) {
            const json& e = v[i];
            // The empty iterator is never compared, since the test below stops first at anything
            // that is not an object.
            auto t = e.is_object() ? e.find("type") : json::const_iterator{};
            if (!e.is_object() || t == e.end() || !t->is_string()) {
                error(at / i, def.name, "expected an object with a \"type\"");
                continue;
            }
            add(t->get<std::string>(), e, at / i, at / i / "type", true);
        }
    } else {
        error(at, def.name, "expected an object of component types or a list of components");
    }
}

}  // namespace tt
