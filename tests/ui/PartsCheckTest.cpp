// The checker's errors for the presentation keys: each names the value's
// pointer and what is wrong with it.
#include "engine/scene/GameData.hpp"
#include "ui/PresentationFixture.hpp"

namespace tt::test {
namespace {

TEST(PartsCheckTest, BadValuesAreReportedAtTheirPointers) {
    std::vector<LoadError> errors;
    // Opened once for the whole table; the probe scenes are passed as text and need no files of
    // their own.
    auto data = GameData::open(PresentationTest::gameDir(), errors);
    ASSERT_TRUE(data) << (errors.empty() ? "" : errors[0].text());
    // The keys are pasted as they stand into an object of a small scene. The pointer is relative
    // to that object, and the message need only be a part of the error's text.
    struct Case {
        const char* keys;  // JSON keys of the object under test
        const char* pointer;
        const char* message;
    } cases[] = {
        {R"("sprite": {"image": "red", "oder": 1})", "/sprite/oder", "unknown key 'oder'"},
        {R"("sprite": "nope")", "/sprite", "missing sprite 'nope'"},
        {R"("sprite": {"image": "red", "size": [0, 1]})", "/sprite/size", "both above 0"},
        {R"("ui": {"anchor": "middle"})", "/ui/anchor", "expected one of top-left"},
        {R"("ui": {"size": [-1, 2]})", "/ui/size", "0 or more"},
        {R"("text": {"text": "x", "size": 0})", "/text/size", "font size"},
        {R"("text": {"align": "justify"})", "/text/align", "left, center or right"},
        {R"("image": {"image": "red", "color": [1, 2]})", "/image/color", "expected a colour"},
        {R"("button": {"onClick": ["Target.ClickLog.fourth"]})", "/button/onClick/0", "ClickLog has no operation 'fourth'"},
        {R"("button": {"onClick": ["Target.Nope.first"]})", "/button/onClick/0", "unknown component type 'Nope'"},
        {R"("button": {"onClick": ["Nobody.ClickLog.first"]})", "/button/onClick/0", "Nobody"},
        {R"("button": {"onClick": [{"object": "Nobody", "call": "ClickLog.first"}]})", "/button/onClick/0/object",
         "Nobody"},
        {R"("button": {"onClick": ["first"]})", "/button/onClick/0", "Object/Path.Component.Operation"},
        {R"("button": {"hotkey": "PageUp"})", "/button/hotkey", "key name"},
    };
    for (const Case& c : cases) {
        // Target comes first and has a ClickLog, so a case such as "Target.ClickLog.fourth" can
        // fail on the operation alone. The object under test is therefore index 1, and the
        // misspelt sprite key is expected at "/objects/1/sprite/oder".
        std::string text = R"({"objects": [{"name": "Target", "components": {"ClickLog": {}}}, {"name": "X", )" +
                           std::string(c.keys) + "}]}";
        auto found = data->checkSceneText("probe", text);
        // Stops here when nothing was found, since the next lines read the first error. Later
        // errors are not compared.
        ASSERT_FALSE(found.empty()) << c.keys;
        EXPECT_EQ(found[0].pointer, std::string("/objects/1") + c.pointer) << c.keys << ": " << found[0].text();
        EXPECT_NE(found[0].message.find(c.message), std::string::npos) << c.keys << ": " << found[0].text();
    }
    // The fixture's own scenes pass.
    for (auto& e : data->checkAll()) ADD_FAILURE() << e.text();
}

}  // namespace
}  // namespace tt::test
