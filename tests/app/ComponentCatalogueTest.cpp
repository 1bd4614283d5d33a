// The component catalogue: what --list-components prints comes from the
// registry, with each value's kind and the default a fresh component holds.
#include <gtest/gtest.h>

#include "app/RunBinary.hpp"
#include "engine/ComponentCatalogue.hpp"
#include "platform/Fields.hpp"

namespace tt::test {
namespace {

// Covers the different kinds of value a field can have. Most defaults differ from zero or empty,
// so the catalogue can only show them by reading a constructed component.
class Lamp final : public Component {
public:
    static constexpr const char* kTypeName = "Lamp";
    static void describe(Fields<Lamp>& f) {
        f.field("lit", &Lamp::lit)
            .field("level", &Lamp::level)
            .field("glow", &Lamp::glow)
            .field("label", &Lamp::label)
            .field("offset", &Lamp::offset)
            .field("tint", &Lamp::tint)
            .field("hits", &Lamp::hits)
            .field("frames", &Lamp::frames)
            .field("buzz", &Lamp::buzz)
            .field("partner", &Lamp::partner)
            .field("body", &Lamp::body)
            .field("others", &Lamp::others)
            .op("toggle", &Lamp::toggle)
            .op("dim", &Lamp::dim);
    }
    bool lit = true;
    int level = -2;
    float glow = 0.25f;
    std::string label = "hall";
    Vec2 offset{1.5f, -3};
    Color tint{10, 20, 30, 40};
    // The mask is printed as layer numbers, not as an integer: bits 8 and 11 become [8, 11].
    LayerMask hits{(1u << 8) | (1u << 11)};
    std::vector<SpriteAsset> frames{{"lamp/on"}, {"lamp/off"}};
    AudioClip buzz{"buzz"};
    // References start out unset and print as none, while the empty list of references prints as
    // [].
    Ref<Lamp> partner;
    Ref<Body> body;
    std::vector<Ref<Object>> others;
    void toggle() { lit = !lit; }
    void dim() { glow = 0; }
};

// With nothing described, the catalogue must print the bare name, without an empty operations
// line.
class Plain final : public Component {
public:
    static constexpr const char* kTypeName = "Plain";
    static void describe(Fields<Plain>&) {}
};

// Registers T in the given registry instead of the shared one, so these test types stay out of the
// real catalogue. Fields writes into *type, so describing has to happen before the type is moved
// away.
template <class T>
void add(ComponentRegistry& registry) {
    auto type = std::make_unique<ComponentType>();
    type->name = T::kTypeName;
    Fields<T> fields(*type);
    T::describe(fields);
    type->create = [] { return std::make_unique<T>(); };
    registry.add(std::move(type));
}

// Plain is added first yet printed last, and toggle is described before dim yet listed after it:
// components and operations are sorted by name. Fields keep the order in which they are described.
TEST(ComponentCatalogue, ShowsEachValueWithItsKindAndDefault) {
    ComponentRegistry registry;
    add<Plain>(registry);
    add<Lamp>(registry);
    EXPECT_EQ(componentCatalogue(registry),
              "Lamp\n"
              "  lit: boolean = true\n"
              "  level: integer = -2\n"
              "  glow: number = 0.25\n"
              "  label: text = \"hall\"\n"
              "  offset: vector = [1.5, -3]\n"
              "  tint: colour = [10, 20, 30, 40]\n"
              "  hits: layers = [8, 11]\n"
              "  frames: sprite list = [\"lamp/on\", \"lamp/off\"]\n"
              "  buzz: sound = \"buzz\"\n"
              "  partner: component Lamp = none\n"
              "  body: body = none\n"
              "  others: object list = []\n"
              "  operations: dim, toggle\n"
              "Plain\n");
}

// The child's output is compared with the catalogue built in this process, so both programs must
// register the same components. The LevelExit line, matched with its line breaks, shows that the
// registry holds game components, as two empty catalogues would also be equal.
TEST(ComponentCatalogue, TheGamePrintsItsWholeRegistry) {
    RunResult r = runGame({"--list-components"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, componentCatalogue(ComponentRegistry::instance()));
    EXPECT_NE(r.out.find("\nLevelExit\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace tt::test
