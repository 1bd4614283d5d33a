// Parsers for the keys of a scene object that belong to other layers
// ("sprite", "animator", "audio", "ui", "text", "image", ...). The layer that
// implements a part registers its key here; an object key that nobody
// registered is an error.
#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Fields.hpp"

namespace tt {

// Data files keep their keys in file order, so components, errors and parts
// come out in the order they were written.
using DataJson = nlohmann::ordered_json;

class Object;
class Scene;
struct Project;

// What a part parser may use while checking its value. Pointers are JSON
// pointers relative to the part's value ("" is the value itself, "/frames/0"
// an element below it).
class PartCheck {
public:
    virtual ~PartCheck() = default;
    virtual void error(std::string_view pointer, std::string message) = 0;
    // Asset names: a string naming an existing file, "" for none. Each
    // reports its own error and returns false when the value is unusable.
    virtual bool sprite(const DataJson& value, std::string_view pointer) = 0;
    virtual bool clip(const DataJson& value, std::string_view pointer) = 0;
    virtual bool templ(const DataJson& value, std::string_view pointer) = 0;
    // A layer by name or number; -1 after reporting an error.
    virtual int layer(const DataJson& value, std::string_view pointer) = 0;
    // A name or slash path of an object in the same scene (or template),
    // checked like a designer reference of that kind; find it again with
    // PartBuild::find when building.
    virtual bool reference(const DataJson& value, std::string_view pointer,
                           FieldKind kind = FieldKind::ObjectRef) = 0;
    virtual const Project& project() const = 0;
    virtual const std::filesystem::path& gameDir() const = 0;
    // A slot that lives as long as the game data, for what a part reads
    // from a file of its own: copies of a template all name the same file,
    // which is then read and checked once. Empty on the first request; a
    // checker that keeps nothing hands out an empty slot every time.
    virtual std::any& kept(std::string_view) {
        scratch_.reset();
        return scratch_;
    }

private:
    std::any scratch_;
};

// What a part parser may use while building.
class PartBuild {
public:
    virtual ~PartBuild() = default;
    virtual Scene& scene() = 0;
    // An object named by a value that PartCheck::reference accepted: the
    // same scene or template first, then the scene; nullptr if none.
    virtual Object* find(std::string_view path) = 0;
};

struct PartParser {
    std::string key;
    std::function<void(const DataJson& value, PartCheck& check)> check;
    // Only called with values that passed check.
    std::function<void(Object& object, const DataJson& value, PartBuild& build)> build;
};

class PartParsers {
public:
    static PartParsers& instance();
    // Replaces an earlier parser of the same key.
    void add(PartParser parser);
    const PartParser* find(std::string_view key) const;

private:
    // Looked up for every key of every object read: hashed, and by view.
    // Entries never move, so checked data may point at them.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, PartParser, Hash, std::equal_to<>> parsers_;
};

}  // namespace tt
