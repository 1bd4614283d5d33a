// The game data folder: project settings, scene files and templates, parsed
// and checked before anything is built from them.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/store/StoreFormat.hpp"
#include "platform/Math.hpp"

namespace tt {

class Scene;
class Object;
struct Template;

// One problem found in a data file. text() is the line shown to people:
//   "game/scenes/level1.json: /objects/3/components/PlayerManager/moveSpeed (object 'MC'): expected a number"
// and in a generated file, with the file's line and the generator's line:
//   "game/scenes/level1.json:412: /objects/3/tag (object 'Trap3'): unknown tag 'Enemy'
//    (made by tools/levels/level1.py:88)"
struct LoadError {
    std::string file;
    std::string pointer;   // JSON pointer into the file, "" for the whole file
    std::string object;    // name of the object concerned, "" if none
    std::string message;
    // Set only in generated files that name their generator's lines: the
    // file's line at the pointer and the generator's "FILE:LINE" that made it.
    // Initialised here, so the usual four-part braces leave them out quietly.
    size_t line = 0;
    std::string madeBy = {};
    std::string text() const;
};

// Which scenes show the on-screen controls, named by the game: those with an
// active object carrying the marker component, and otherwise those with an
// active object of the player's name. Empty names never match.
struct OnScreenControlsSetting {
    std::string marker;  // component type name
    std::string player;  // object name
};

struct Project {
    std::vector<std::string> scenes;          // list order = scene positions
    // Files under scenes/dev/, in name order: loadable by name and checked,
    // but never listed. They take the positions after the list, so a restart
    // by position works in them while the step to the next scene stops at the
    // list's end. An installed game has none.
    std::vector<std::string> devScenes;
    std::array<std::string, 32> layers;       // layer names, "" = unused
    std::vector<std::string> tags;
    PhysicsSettings physics;
    std::string startScene;
    std::map<std::string, std::string, std::less<>> config;  // free configuration values
    // Stored key holding the wall clock time the game last closed at: headless
    // runs go on from it. Empty = headless runs always start at a fixed date.
    std::string clockKey;
    OnScreenControlsSetting onScreenControls;
    // Stored values a brand-new player starts with, in file order: written
    // once, when the data directory holds no settings file at all.
    std::vector<std::pair<std::string, StoreValue>> newPlayer;

    // Listed or development scene; -1 for neither.
    int sceneIndex(std::string_view name) const;
    // The scene at a position, development scenes included; "" outside.
    std::string_view sceneAt(int index) const;
    int layerIndex(std::string_view name) const;
};

struct SceneDef;   // a checked scene file
struct ObjectDef;  // a checked object tree (scene object or template)

class GameData {
public:
    // Reads project.json under `dir`; nullptr with errors when it is unusable.
    static std::unique_ptr<GameData> open(const std::filesystem::path& dir,
                                          std::vector<LoadError>& errors);
    // As open, with the project file's text given; the rest is still read
    // from files under `dir`.
    static std::unique_ptr<GameData> openText(const std::filesystem::path& dir,
                                              std::string_view projectText,
                                              std::vector<LoadError>& errors);
    ~GameData();

    const Project& project() const;
    const std::filesystem::path& dir() const;

    // A checked scene by name (cached); nullptr with every error found.
    std::shared_ptr<const SceneDef> scene(std::string_view name, std::vector<LoadError>& errors);
    // A checked template by name (cached).
    std::shared_ptr<const ObjectDef> templ(std::string_view name, std::vector<LoadError>& errors);

    // Every scene of the list and every template file: all errors found.
    std::vector<LoadError> checkAll();

    // A scene checked from text instead of its file, not cached; the name
    // need not be in the scene list. Errors name the file it would have.
    std::shared_ptr<const SceneDef> sceneFromText(std::string_view name, std::string_view text,
                                                  std::vector<LoadError>& errors);
    std::vector<LoadError> checkSceneText(std::string_view name, std::string_view text);

    // The physics settings of a scene: the project's, with the scene's own
    // overrides (gravity) applied.
    PhysicsSettings physicsFor(const SceneDef& def) const;

    // Builds a checked scene into an empty Scene: objects, parts, components
    // with their designer values, tile colliders, scene settings.
    void build(Scene& scene, const SceneDef& def);
    // Copies a checked template into a scene at a position with no rotation.
    Object& instantiate(Scene& scene, const ObjectDef& def, Vec3 position);

    struct Impl;

private:
    explicit GameData(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tt
