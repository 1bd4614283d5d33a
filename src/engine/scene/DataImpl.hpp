// Inside the game data reader: shared by the project reader, the checker and
// the builder. Not for use outside src/engine/scene.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/GameData.hpp"
#include "engine/scene/PartParsers.hpp"
#include "engine/scene/SceneDef.hpp"

namespace tt::data {

using json = DataJson;

struct Origin;

struct PathStep;

// A place in the data, as tokens below an origin. The tokens are a chain
// shared with the places above: the checker makes a place for every key it
// reads, and almost none is ever reported.
struct Path {
    std::shared_ptr<const Origin> origin;
    std::shared_ptr<const PathStep> last;  // null at the origin itself

    Path operator/(std::string_view key) const;
    Path operator/(size_t index) const;
    std::vector<std::string> tokens() const;  // from the origin down
    // Tokens of a relative JSON pointer ("/a/0"), appended; a malformed
    // pointer is taken as one key.
    Path below(std::string_view pointer) const;
};

struct PathStep {
    std::shared_ptr<const PathStep> up;
    std::string token;
};

// Where values come from: a file, or a scene object's overrides laid over a
// template (keys the override sets are reported in the override's file).
struct Origin {
    std::string file;
    std::string pointer;
    const json* patch = nullptr;
    Path patchAt;
    Path baseAt;
};

Path fileRoot(std::string file);
// The file and JSON pointer of a place, following overlays.
std::pair<std::string, std::string> locate(const Path& path);

// Parses a data file (comments allowed); reports syntax errors with line,
// column and byte offset.
bool parseJson(std::string_view text, const std::string& file, json& out,
               std::vector<LoadError>& errors);
// RFC 7386 merge of `patch` into `target`, as json::merge_patch.
void mergePatch(json& target, json&& patch);
// Reads a whole file; false with an error when it cannot.
// A file reached through a link that leads out of `root` is refused.
bool readText(const std::filesystem::path& path, const std::string& file, std::string& out,
              std::vector<LoadError>& errors, const std::filesystem::path& root = {});
// Whether `path` stays inside `root` (a canonical path) once links are followed.
bool insideFolder(const std::filesystem::path& root, const std::filesystem::path& path);

// Drops repeated errors from position `from` on, keeping the first of each.
void dedupe(std::vector<LoadError>& errors, size_t from = 0);

// A template file parsed, with any template it starts from laid under it.
struct TemplateSource {
    bool ok = false;
    std::vector<LoadError> errors;
    json value;   // the merged object, without a "template" key
    std::string text;  // the file as read, to find places in it for errors
    Path at;      // where its keys come from
    std::unique_ptr<json> raw;   // keeps the overlay's patch alive
    std::shared_ptr<TemplateSource> base;
};

// A reference waiting for the whole unit to be read.
struct PendingRef {
    int object = -1;      // pre-order index of the object that refers
    int component = -1;   // -1: a part's reference, only checked
    int value = -1;
    int element = 0;
    FieldKind kind = FieldKind::ObjectRef;
    std::string componentType;
    std::string text;
    std::vector<std::string> segments;
    Path at;
    std::string objectName;
    std::vector<int> scopes;  // roots of enclosing template copies, innermost first
};

template <class T>
struct Cached {
    std::shared_ptr<const T> def;
    std::vector<LoadError> errors;
};

// Plain value readers: false when the JSON value is not of that shape.
bool readFloat(const json& v, float& out);   // a finite number in float range
bool readInt(const json& v, int& out);
bool readVec2(const json& v, Vec2& out);
bool readVec3(const json& v, Vec3& out);     // 2 or 3 numbers

// Budgets. Physics and drawing work in world units near the origin: past
// these, sums overflow float and the physics library stops the game. Every
// number that places or sizes something is held to them, in the world as
// well as locally, and the expansion of templates is counted before it runs.
inline constexpr float kMaxCoordinate = 100000;  // any position, local or in the world
inline constexpr float kMaxSize = 100000;        // box sides, radii, tile runs
inline constexpr float kMaxScale = 1000;         // per axis, also multiplied down a hierarchy
inline constexpr float kMaxTileSize = 100;
inline constexpr float kMaxSpeed = 10000;        // body velocity per axis, gravity
inline constexpr float kMaxRotation = 360000;    // degrees
inline constexpr float kMaxFactor = 10000;       // mass, dampings, gravity scale, friction, bounciness
inline constexpr size_t kMaxObjects = 50000;     // objects one scene or template expands to
inline constexpr int kMaxTemplateDepth = 16;     // templates within templates

bool within(float v, float limit);
bool within(Vec2 v, float limit);
bool within(Vec3 v, float limit);
// "out of range (at most L either way)"
std::string outOfRange(float limit);

// Asset names are relative paths below their folder; no "..", no absolute
// paths, nothing that could leave the game folder.
bool validAssetName(std::string_view name);

}  // namespace tt::data

namespace tt {

struct GameData::Impl {
    std::filesystem::path dir;
    Project project;
    std::string projectFile;

    std::map<std::string, data::Cached<SceneDef>, std::less<>> scenes;
    std::map<std::string, data::Cached<ObjectDef>, std::less<>> templates;
    // Per checked template, the references it leaves to the scene.
    std::map<std::string, std::vector<data::PendingRef>, std::less<>> outwardRefs;
    std::map<std::string, std::shared_ptr<data::TemplateSource>, std::less<>> sources;
    std::map<std::string, bool, std::less<>> files;  // existence of asset files
    std::map<std::string, bool, std::less<>> foldersInside;  // folders of those files, inside the game folder
    std::map<std::string, size_t, std::less<>> templateObjects;  // "depth name" -> objects it expands to
    std::map<std::string, std::any, std::less<>> kept;  // PartCheck::kept
    // Per asset kind: name -> a valid name of an existing file.
    std::map<FieldKind, std::unordered_map<std::string, bool>> assetsFound;
    std::filesystem::path realDir;  // `dir` with links resolved, for the inside-the-folder test

    std::string display(const std::filesystem::path& rel) const;
    // display() of "<folder>/<name><extension>" for an asset, put together
    // as text: asked for every new asset name, where a path object costs
    // more than the lookup.
    std::string assetFile(const FieldKindInfo& kind, std::string_view name) const;
    std::string dirPrefix;  // display("x") is dirPrefix + "x"
    std::filesystem::path sceneRel(std::string_view name) const;  // below `dir`
    std::string sceneFile(std::string_view name) const;
    // Kept per name: every copy of a template asks for its file.
    const std::string& templateFile(std::string_view name) const;
    mutable std::map<std::string, std::string, std::less<>> templateFiles;
    bool fileExists(const std::string& displayPath);
    // For a file fileExists refused: "no file X", or that a link leads out.
    std::string whyNoFile(const std::string& displayPath) const;

    // Loading chain of templates being expanded, to stop cycles.
    // `depth` counts the templates the lookup started from.
    std::shared_ptr<data::TemplateSource> source(std::string_view name,
                                                 std::vector<std::string>& chain, int depth = 0);
    // Objects a value will expand to, templates included; saturates at
    // kMaxObjects + 1 so a runaway doubling is counted without being built.
    size_t objectsIn(const data::json& j, int depth, int templateDepth);
    size_t objectsOfTemplate(std::string_view name, int templateDepth);

    // Adds the development scenes found under scenes/dev/ to the project.
    void findDevScenes(std::vector<LoadError>& errors);

    std::shared_ptr<SceneDef> checkScene(std::string_view name, const std::string& file,
                                         std::string_view text, std::vector<LoadError>& errors);
    std::shared_ptr<ObjectDef> checkTemplate(std::string_view name, std::vector<LoadError>& errors);
    // A template checked once per game data, with the errors found then.
    const data::Cached<ObjectDef>& checkedTemplate(std::string_view name);

    // Gives errors from `from` on that point into a generated file (`file`,
    // whose text is given, or a template read so far) the file line and
    // the generator's line that made the place.
    void nameGeneratorLines(std::vector<LoadError>& errors, size_t from, const std::string& file,
                            std::string_view text) const;
};

}  // namespace tt
