/*
 * Builds the catalogue text by walking the registry: each type gives a heading, a line per field
 * and, if it has operations, one line naming them.
 */
#include "engine/ComponentCatalogue.hpp"

#include "platform/Fields.hpp"

namespace tt {

std::string componentCatalogue(const ComponentRegistry& registry) {
    std::string out;
    for (const ComponentType* type : registry.all()) {
        out += type->name + "\n";
        // Defaults are what a fresh instance holds before a scene sets anything.
        std::unique_ptr<Component> fresh = type->create();
        for (const FieldInfo& f : type->fields) {
            const FieldKindInfo& k = fieldKindInfo(f.kind);
            out += "  " + f.name + ": " + k.name;
            if (!f.componentType.empty()) out += " " + f.componentType;
            // A field without an address function is listed without a default. No start() runs on
            // the fresh instance, so values set there do not show.
            if (f.address) out += " = " + k.show(f.address(*fresh));
            out += "\n";
        }
        if (!type->operations.empty()) {
            out += "  operations:";
            const char* sep = " ";
            for (auto& [name, op] : type->operations) {
                out += sep + name;
                sep = ", ";
            }
            out += "\n";
        }
    }
    return out;
}

}  // namespace tt
