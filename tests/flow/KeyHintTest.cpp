// The help panel of a level names the keys bound now: the defaults as drawn
// arrows, a key changed in the settings file by its name, in both languages.
#include <fstream>
#include <unistd.h>

#include "engine/Engine.hpp"
#include "platform/Presentation.hpp"
#include "platform/Store.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {
namespace {

class KeyHintTest : public EngineHarness {
protected:
    KeyHintTest() : EngineHarness("../game", "keyhint") { keepTrace_ = false; }
    void SetUp() override { freshDataDir(); }

    // level1 with its help open, under `settings` (a settings.json text).
    void openHelp(const std::string& settings, int language) {
        const auto file = std::filesystem::temp_directory_path() / ("tt-keyhint-" + std::to_string(::getpid()) + ".json");
        std::ofstream(file) << settings;
        EngineOptions o = options();
        o.settingsFile = file;
        start(o);
        store().setInt("yourlife", 5);
        store().setInt("language", language);
        load("level1");
        frames(1);
        ASSERT_EQ(obj("Canvas").sendOperation("OpenPnlHelp"), 1);
        frames(1);
        std::filesystem::remove(file);
    }
    std::string shown(const std::string& path) { return obj(path).text()->text(); }
};

TEST_F(KeyHintTest, TheHelpNamesTheBoundKeys) {
    struct Case {
        const char* settings;
        int language;
        const char* panel;
        const char* left;
        const char* jump;
    } cases[] = {
        {"{}", 0, "HelpUK", "Left: ←", "Jump: ↑"},
        {R"({"keys": {"left": "A", "jump": "Space"}})", 0, "HelpUK", "Left: A", "Jump: Space"},
        {R"({"keys": {"jump": "W"}})", 1, "HelpKorea", "왼쪽: ←", "점프: W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        openHelp(c.settings, c.language);
        EXPECT_EQ(shown(std::string(c.panel) + "/lblHelpLeft"), c.left);
        EXPECT_EQ(shown(std::string(c.panel) + "/lblHelpJump"), c.jump);
        EXPECT_EQ(logged(LogLevel::Error), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace tt::test
