// The layers keep apart: the platform interfaces know nothing else, the
// engine knows no game code, and the game reaches the engine only through
// the platform interfaces, so SDL and Box2D stay inside the engine. Every
// folder under src/ is classified; a new one fails here until it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/scene/GameData.hpp"
#include "platform/Fields.hpp"
#include "state/Keys.hpp"

namespace tt::test {
namespace {

namespace fs = std::filesystem;

// Each name serves twice: as a folder under src/ with a row of its own, and, with a slash added,
// as an include root closed to platform and engine. Adding a name here therefore sets both rules
// at once.
const std::vector<std::string> kGameFolders = {"player", "levels", "flow",   "progression",
                                               "enemies", "ads",   "scenery", "state"};

// One row of the rules. The entries of mayNotUse are plain prefixes of the include text, and an
// angle-bracket include keeps its "<", so "<SDL" covers both <SDL.h> and <SDL2/SDL.h>.
struct Layer {
    std::string folder;                 // under src/
    std::vector<std::string> mayNotUse;  // include roots: "engine/", "<SDL", "<box2d/"
};

// Builds the whole table from kGameFolders. The game roots are missing from the rows of the game
// folders themselves, so those folders may include one another, and platform/ is barred to no
// layer.
std::vector<Layer> layers() {
    std::vector<std::string> game;
    for (auto& g : kGameFolders) game.push_back(g + "/");
    // Takes its first list by value, so joining lists for one row leaves game and libraries
    // unchanged for the next.
    auto plus = [](std::vector<std::string> a, std::vector<std::string> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> libraries = {"<SDL", "<box2d/"};
    std::vector<Layer> out = {
        {"platform", plus(plus(game, libraries), {"engine/", "app/"})},
        {"engine", plus(game, {"app/"})},
        // The program's entry point only starts the engine.
        {"app", libraries},
    };
    for (auto& g : kGameFolders) out.push_back({g, plus(libraries, {"engine/", "app/"})});
    return out;
}

// src/levels/ holds its components by kind, as tests/ holds their tests, so a
// component and its tests go by one folder name.
const std::vector<std::string> kLevelKinds = {"traps", "hazards", "coins", "zones"};

// One line per crossing: "src/levels/Foo.cpp:3: includes engine/Scene.hpp",
// and one per file or folder of src/levels/ outside the kind folders.
std::vector<std::string> crossings(const fs::path& root) {
    // Group 1 is the opening delimiter and group 2 the path. Blanks are allowed before and after
    // the "#", so an indented "  #  include <box2d/box2d.h>" is found too.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> out;
    // Held in a local for the whole scan, because layer below points into it.
    const auto table = layers();
    for (auto& entry : fs::directory_iterator(root / "src")) {
        // Files lying directly in src/ belong to no layer and are passed over.
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string();
        const Layer* layer = nullptr;
        for (auto& l : table)
            if (l.folder == folder) layer = &l;
        // An unknown folder gives one line and its files are not read, since there is no rule list
        // to hold them against.
        if (!layer) {
            out.push_back("src/" + folder + ": a folder of no known layer");
            continue;
        }
        // This looks only at the direct children of src/levels/; folders nested inside a kind
        // folder may have any name. The include scan below still runs over everything in levels,
        // reported items included.
        if (folder == "levels") {
            std::string kinds;
            for (auto& k : kLevelKinds) kinds += (kinds.empty() ? "" : ", ") + k;
            for (auto& item : fs::directory_iterator(entry.path())) {
                const std::string name = item.path().filename().string();
                const bool kind = std::find(kLevelKinds.begin(), kLevelKinds.end(), name) != kLevelKinds.end();
                // Both conditions are needed: a plain file that happens to be called "traps" is
                // reported as well.
                if (!item.is_directory() || !kind)
                    out.push_back("src/levels/" + name + ": not in a kind folder (" + kinds + ")");
            }
        }
        for (auto& file : fs::recursive_directory_iterator(entry.path())) {
            if (!file.is_regular_file()) continue;
            std::ifstream in(file.path());
            std::string line;
            // The count starts at 1 and the continue below still advances it, so n stays the line
            // number as an editor shows it.
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                // The "<" is put back in front so that library roots match angle-bracket includes
                // and folder roots match quoted ones: <box2d/box2d.h> becomes "<box2d/box2d.h".
                // The message below prints the path without it.
                const std::string target = (m[1] == "<" ? "<" : "") + m[2].str();
                for (auto& root_ : layer->mayNotUse)
                    if (target.rfind(root_, 0) == 0)
                        out.push_back(fs::relative(file.path(), root).string() + ":" + std::to_string(n) +
                                      ": includes " + m[2].str());
            }
        }
    }
    // Lines come in the order the directory iterators give, which the standard leaves open, so
    // callers should not rely on the order of several findings.
    return out;
}

TEST(Boundaries, SourceTreeKeepsItsLayersApart) {
    auto found = crossings(TT_SOURCE_DIR);
    std::string all;
    // Joined into one text so that a failing run lists every crossing at once.
    for (auto& f : found) all += f + "\n";
    EXPECT_TRUE(found.empty()) << all;
}

// Gives each test a small source tree of its own in the temp folder, with crossings() run on it
// instead of the real sources.
class BoundaryFixture : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's tree.
    fs::path root = fs::temp_directory_path() / ("tt_boundaries_" + std::to_string(::getpid()));
    void SetUp() override {
        // Clears whatever is there first, which also lets a test call SetUp again to get an empty
        // tree in the middle of its run.
        fs::remove_all(root);
        for (auto f : {"platform", "engine", "app", "levels", "state"}) fs::create_directories(root / "src" / f);
    }
    void TearDown() override { fs::remove_all(root); }
    // Creates missing parent folders, so a case can introduce a new folder just by naming a file
    // in it. The stream is a temporary that closes at the end of its statement, so the text is on
    // disk before crossings() reads it.
    void write(const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }
};

TEST_F(BoundaryFixture, AllowedIncludesPass) {
    write("src/levels/traps/Trap.cpp", "#include \"platform/Object.hpp\"\n#include \"state/Keys.hpp\"\n#include <vector>\n");
    write("src/engine/Render.cpp", "#include <SDL.h>\n#include <box2d/box2d.h>\n#include \"platform/Math.hpp\"\n");
    write("src/app/main.cpp", "#include \"engine/Runner.hpp\"\n");
    EXPECT_TRUE(crossings(root).empty());
}

TEST_F(BoundaryFixture, EachCrossingIsNamedWithItsLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    // The cases with empty text break a rule by their place alone; the others sit in a proper
    // place and break one by a single include.
    const Case cases[] = {
        {"src/levels/traps/Trap.cpp", "// a trap\n#include \"engine/Scene.hpp\"\n",
         "src/levels/traps/Trap.cpp:2: includes engine/Scene.hpp"},
        {"src/levels/hazards/sub/Deep.hpp", "#include <SDL2/SDL.h>\n",
         "src/levels/hazards/sub/Deep.hpp:1: includes SDL2/SDL.h"},
        {"src/state/Keys.cpp", "  #  include <box2d/box2d.h>\n", "src/state/Keys.cpp:1: includes box2d/box2d.h"},
        {"src/engine/Engine.cpp", "#include \"state/Keys.hpp\"\n", "src/engine/Engine.cpp:1: includes state/Keys.hpp"},
        {"src/platform/Object.hpp", "#include \"engine/Scene.hpp\"\n", "src/platform/Object.hpp:1: includes engine/Scene.hpp"},
        {"src/platform/Clock.hpp", "#include <SDL_timer.h>\n", "src/platform/Clock.hpp:1: includes SDL_timer.h"},
        {"src/engine/Runner.cpp", "#include \"app/Options.hpp\"\n", "src/engine/Runner.cpp:1: includes app/Options.hpp"},
        {"src/newthing/A.cpp", "", "src/newthing: a folder of no known layer"},
        {"src/levels/Loose.hpp", "", "src/levels/Loose.hpp: not in a kind folder (traps, hazards, coins, zones)"},
        {"src/levels/pickups/Gem.cpp", "", "src/levels/pickups: not in a kind folder (traps, hazards, coins, zones)"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Empties the tree between cases; otherwise the crossing of the case before would be found
        // again and the count of one would fail.
        SetUp();
        write(c.file, c.text);
        auto found = crossings(root);
        // Exactly one finding also shows that nothing else in the tree is reported, and the
        // assertion stops the test before found[0] is read from an empty list.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0], c.expected);
    }
}

// The engine takes these names from the project; they must be the game's own.
TEST(Boundaries, ProjectNamesTheGamesClockKeyAndControlsMarker) {
    std::vector<LoadError> errors;
    auto data = GameData::open(fs::path(TT_SOURCE_DIR) / "game", errors);
    // Everything below reads through data, so a game folder that does not open must end the test
    // here.
    ASSERT_TRUE(data);
    const Project& p = data->project();
    EXPECT_EQ(p.clockKey, keys::lastClosedTime);
    // The marker has to be the name of a registered component type; a null result means the
    // registry knows none by that name.
    EXPECT_NE(ComponentRegistry::instance().find(p.onScreenControls.marker), nullptr) << p.onScreenControls.marker;
    EXPECT_FALSE(p.onScreenControls.player.empty());
}

}  // namespace
}  // namespace tt::test
