// A throw-away game folder per test, and components with one designer value
// of every kind.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameData.hpp"
#include "engine/scene/SceneDef.hpp"
#include "platform/Fields.hpp"

namespace tt::test {

class Marker final : public Component {
public:
    static constexpr const char* kTypeName = "Marker";
    static void describe(Fields<Marker>&) {}
};

class Probe final : public Component {
public:
    static constexpr const char* kTypeName = "Probe";
    static void describe(Fields<Probe>& f);

    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 v2;
    Vec3 v3;
    LayerMask mask;
    Color tint;
    SpriteAsset icon;
    AudioClip sound;
    Template spawn;
    Ref<Object> target;
    Ref<Body> body;
    Ref<Collider> collider;
    Ref<SpriteRenderer> sprite;
    Ref<Animator> animator;
    Ref<AudioSource> audio;
    Ref<UiText> text;
    Ref<UiImage> image;
    Ref<Marker> marker;
    std::vector<float> floats;
    std::vector<int> ints;
    std::vector<std::string> names;
    std::vector<SpriteAsset> icons;
    std::vector<AudioClip> sounds;
    std::vector<Template> spawns;
    std::vector<Ref<Object>> waypoints;
};

inline const char* kProject = R"({
  "scenes": ["s"],
  "layers": {"0": "Default", "8": "Ground", "9": "Player"},
  "tags": ["Player", "street"],
  "physics": {"gravity": [0, -10]}
})";

// The files of a game whose one scene "s" is `text`, plus whatever else a case needs.
inline std::map<std::string, std::string> scene(const std::string& text,
                                                std::map<std::string, std::string> more = {}) {
    more["scenes/s.json"] = text;
    return more;
}

// A game folder under the temporary directory; file paths in errors are
// shown from "game/" on so expectations do not depend on where it is.
class TempGame {
public:
    explicit TempGame(const std::map<std::string, std::string>& files) {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised test names contain '/'.
        std::string name = "tt-loader-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                           info->name();
        for (auto& c : name)
            if (c == '/') c = '_';
        root_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(root_);
        dir_ = root_ / "game";
        std::filesystem::create_directories(dir_);
        if (!files.count("project.json")) write("project.json", kProject);
        for (auto& [path, text] : files) write(path, text);
    }
    ~TempGame() { std::filesystem::remove_all(root_); }
    TempGame(const TempGame&) = delete;
    TempGame& operator=(const TempGame&) = delete;

    void write(const std::string& rel, const std::string& text) const {
        auto p = dir_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    const std::filesystem::path& dir() const { return dir_; }

    // Error lines with the folder shown as "game".
    std::vector<std::string> texts(const std::vector<LoadError>& errors) const {
        std::vector<std::string> out;
        std::string prefix = dir_.generic_string();
        for (auto& e : errors) {
            std::string t = e.text();
            for (size_t at; (at = t.find(prefix)) != std::string::npos;) t.replace(at, prefix.size(), "game");
            out.push_back(t);
        }
        return out;
    }

    std::unique_ptr<GameData> open(std::vector<LoadError>& errors) const { return GameData::open(dir_, errors); }

    // Every error line of the folder: opening it, then checking all it holds.
    std::vector<std::string> checkAll() const {
        std::vector<LoadError> errors;
        if (auto data = open(errors)) {
            auto more = data->checkAll();
            errors.insert(errors.end(), more.begin(), more.end());
        }
        return texts(errors);
    }

private:
    std::filesystem::path root_;
    std::filesystem::path dir_;
};

}  // namespace tt::test
