// Test components, and stand-in parsers for the presentation keys so that
// references to sprites, animators, sounds and UI elements can be resolved
// and built without the real presentation layer.
#include <memory>

#include "engine/scene/PartParsers.hpp"
#include "loader/LoaderSupport.hpp"
#include "support/TestSprite.hpp"

namespace tt::test {

// The names must match the field column of kCases, which looks members up by them. No kind is
// stated here: it follows from the member's type, so changing a type in Probe changes the kind the
// first kinds test sees.
void Probe::describe(Fields<Probe>& f) {
    f.field("flag", &Probe::flag)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("v2", &Probe::v2)
        .field("v3", &Probe::v3)
        .field("mask", &Probe::mask)
        .field("tint", &Probe::tint)
        .field("icon", &Probe::icon)
        .field("sound", &Probe::sound)
        .field("spawn", &Probe::spawn)
        .field("target", &Probe::target)
        .field("body", &Probe::body)
        .field("collider", &Probe::collider)
        .field("sprite", &Probe::sprite)
        .field("animator", &Probe::animator)
        .field("audio", &Probe::audio)
        .field("text", &Probe::text)
        .field("image", &Probe::image)
        .field("marker", &Probe::marker)
        .field("floats", &Probe::floats)
        .field("ints", &Probe::ints)
        .field("names", &Probe::names)
        .field("icons", &Probe::icons)
        .field("sounds", &Probe::sounds)
        .field("spawns", &Probe::spawns)
        .field("waypoints", &Probe::waypoints);
}

// Registration makes the types known by name, as probeType() and the "components" of a scene need.
// Marker holds nothing; it serves as the component that Probe::marker refers to.
TT_REGISTER_COMPONENT(Probe);
TT_REGISTER_COMPONENT(Marker);

namespace {

// Does nothing, because the tests only compare its address with what a reference points at.
// getInteger() gives 0 whatever was set.
class FakeAnimator final : public Animator {
public:
    using Animator::Animator;
    void setInteger(std::string_view, int) override {}
    int getInteger(std::string_view) const override { return 0; }
    void play(std::string_view) override {}
    // Returns a reference, so an actual string member has to back it; play() leaves it empty.
    const std::string& currentState() const override { return state_; }
    std::string state_;
};

class FakeAudio final : public AudioSource {
public:
    using AudioSource::AudioSource;
    void playOneShot(const AudioClip&) override {}
    void play() override {}
    void stop() override {}
    bool isPlaying() const override { return false; }
};

// Copies the text it is given, so the caller's view need not outlive the call.
class FakeText final : public UiText {
public:
    using UiText::UiText;
    const std::string& text() const override { return text_; }
    void setText(std::string_view t) override { text_ = t; }
    std::string text_;
};

// Remembers the sprite but drops the colour: color() gives a default Color even after setColor().
class FakeImage final : public UiImage {
public:
    using UiImage::UiImage;
    const SpriteAsset& sprite() const override { return sprite_; }
    void setSprite(const SpriteAsset& s) override { sprite_ = s; }
    Color color() const override { return {}; }
    void setColor(Color) override {}
    SpriteAsset sprite_;
};

// Each stand-in takes an object; "sprite" may name an image to exercise the
// asset check a real parser would make.
void checkPart(const DataJson& v, PartCheck& check) {
    // The empty pointer places the error at the part itself. Returning at once keeps a part of the
    // wrong shape to this one error.
    if (!v.is_object()) {
        check.error("", "expected an object");
        return;
    }
    if (auto s = v.find("sprite"); s != v.end()) check.sprite(*s, "/sprite");
}

class Parts : public ::testing::Environment {
public:
    // Runs after every static registration, so these win over real parsers.
    void SetUp() override {
        auto& p = PartParsers::instance();
        p.add({"sprite", checkPart,
               [](Object& o, const DataJson&, PartBuild&) { o.setSprite(std::make_unique<TestSprite>(o)); }});
        p.add({"animator", checkPart,
               [](Object& o, const DataJson&, PartBuild&) { o.setAnimator(std::make_unique<FakeAnimator>(o)); }});
        p.add({"audio", checkPart,
               [](Object& o, const DataJson&, PartBuild&) { o.setAudio(std::make_unique<FakeAudio>(o)); }});
        p.add({"text", checkPart,
               [](Object& o, const DataJson&, PartBuild&) { o.setText(std::make_unique<FakeText>(o)); }});
        p.add({"image", checkPart,
               [](Object& o, const DataJson&, PartBuild&) { o.setImage(std::make_unique<FakeImage>(o)); }});
    }
};

// The variable exists only so that the call runs during static initialisation, before the tests
// start. GoogleTest takes ownership of the environment, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const kParts = ::testing::AddGlobalTestEnvironment(new Parts);

}  // namespace
}  // namespace tt::test
