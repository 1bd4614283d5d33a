// Feeds arbitrary bytes to the scene checker as the text of a scene file.
// Nothing is read from disk but asset and template look-ups, which find
// nothing under a folder that does not exist.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/scene/GameData.hpp"
#include "platform/Fields.hpp"

namespace {

// One designer value of every kind, so every value reader is reachable.
class FuzzProbe final : public tt::Component {
public:
    static constexpr const char* kTypeName = "Probe";
    // Ties each name a scene text can use to the member that receives the value. A new kind of
    // value needs both a member and an entry here, or the checker never meets its reader through
    // this probe.
    static void describe(tt::Fields<FuzzProbe>& f) {
        f.field("flag", &FuzzProbe::flag)
            .field("count", &FuzzProbe::count)
            .field("speed", &FuzzProbe::speed)
            .field("label", &FuzzProbe::label)
            .field("v2", &FuzzProbe::v2)
            .field("v3", &FuzzProbe::v3)
            .field("mask", &FuzzProbe::mask)
            .field("tint", &FuzzProbe::tint)
            .field("icon", &FuzzProbe::icon)
            .field("sound", &FuzzProbe::sound)
            .field("spawn", &FuzzProbe::spawn)
            .field("target", &FuzzProbe::target)
            .field("body", &FuzzProbe::body)
            .field("collider", &FuzzProbe::collider)
            .field("marker", &FuzzProbe::marker)
            .field("floats", &FuzzProbe::floats)
            .field("ints", &FuzzProbe::ints)
            .field("names", &FuzzProbe::names)
            .field("icons", &FuzzProbe::icons)
            .field("waypoints", &FuzzProbe::waypoints);
    }
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    tt::Vec2 v2;
    tt::Vec3 v3;
    tt::LayerMask mask;
    tt::Color tint;
    tt::SpriteAsset icon;
    tt::AudioClip sound;
    tt::Template spawn;
    tt::Ref<tt::Object> target;
    tt::Ref<tt::Body> body;
    tt::Ref<tt::Collider> collider;
    // Refers to the probe's own type, so a reference to a component defined outside the engine is
    // covered beside the built-in object, body and collider.
    tt::Ref<FuzzProbe> marker;
    // The lists repeat kinds that also appear singly above, which brings in element-by-element
    // reading, including empty and long lists.
    std::vector<float> floats;
    std::vector<int> ints;
    std::vector<std::string> names;
    std::vector<tt::SpriteAsset> icons;
    std::vector<tt::Ref<tt::Object>> waypoints;
};

// Nothing below creates a probe directly; registration is its only link to the checker.
TT_REGISTER_COMPONENT(FuzzProbe);

// The scene name must match the one passed to checkSceneText below.
constexpr std::string_view kProject = R"({
  "scenes": ["fuzz"],
  "layers": {"0": "Default", "8": "Ground", "9": "Player"},
  "tags": ["Player", "street"]
})";

// Opened on the first input and reused for all later ones, so an input costs only its own check.
// The project text is fixed, so failing to open it is a broken harness rather than a finding, and
// it traps at once.
tt::GameData& data() {
    static std::unique_ptr<tt::GameData> d = [] {
        std::vector<tt::LoadError> errors;
        auto g = tt::GameData::openText("/nonexistent-fuzz-game", kProject, errors);
        if (!g) __builtin_trap();
        return g;
    }();
    return *d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    auto errors = data().checkSceneText("fuzz", text);
    // Formats each message and discards it, so that building an error text from arbitrary input is
    // exercised as well as detecting the error.
    for (auto& e : errors) (void)e.text();
    return 0;
}
