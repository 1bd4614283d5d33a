// The component registry, and how the catalogue shows designer values.
#include "platform/Fields.hpp"

#include <sstream>
#include <stdexcept>

namespace tt {

namespace {

// Default stream formatting keeps six significant digits and drops trailing zeros: 0.5 shows as
// 0.5, 2.0 as 2, and 1234567 as 1.23457e+06. The text is for display, not for reading the exact
// value back.
std::string number(float x) {
    std::ostringstream o;
    o << x;
    return o.str();
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

std::string showValue(bool v) { return v ? "true" : "false"; }
std::string showValue(int v) { return std::to_string(v); }
std::string showValue(float v) { return number(v); }
std::string showValue(const std::string& v) { return quoted(v); }
std::string showValue(Vec2 v) { return "[" + number(v.x) + ", " + number(v.y) + "]"; }
std::string showValue(Vec3 v) { return "[" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + "]"; }

// Layer numbers: the names belong to the project, which the catalogue does not read.
std::string showValue(LayerMask v) {
    std::string out = "[";
    // A length above 1 means a number already follows the bracket, so a comma is due: layers 0 and
    // 3 give "[0, 3]", an empty mask "[]".
    for (int i = 0; i < 32; ++i)
        if (v.contains(i)) out += (out.size() > 1 ? ", " : "") + std::to_string(i);
    return out + "]";
}

std::string showValue(Color c) {
    return "[" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + "]";
}

std::string showValue(const SpriteAsset& v) { return quoted(v.name); }
std::string showValue(const AudioClip& v) { return quoted(v.name); }
std::string showValue(const Template& v) { return quoted(v.name); }
// Tells only whether the list has entries, not which or how many.
std::string showValue(const std::vector<Ref<Object>>& v) { return v.empty() ? "[]" : "[...]"; }

// Built on the first call, so a component that registers during static initialisation finds the
// registry ready whatever the order of the source files.
ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::add(std::unique_ptr<ComponentType> type) {
    // Copied first because the type is moved into the map, yet its name is still needed for the
    // error text. A name already present is refused and the earlier type stays.
    std::string name = type->name;
    if (!types_.emplace(name, std::move(type)).second)
        throw std::logic_error("component type registered twice: " + name);
}

// Returns nullptr for an unknown name; the registry keeps ownership of what it returns.
const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (auto& [name, t] : types_) out.push_back(t.get());
    return out;
}

}  // namespace tt
