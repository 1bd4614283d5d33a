// Animation data of one kind of object (game/anim/NAME.json): integer
// parameters, states made of sprite frames with events, and transitions
// chosen by the parameters. The format is described in docs/animation.md.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Assets.hpp"

namespace tt::anim {

struct Event {
    int frame = 0;
    std::string call;   // operation sent to the object's components, if any
    std::string sound;  // clip played once on the object's audio source, if any
};

struct State {
    std::string name;
    std::vector<SpriteAsset> frames;
    double fps = 10;
    bool loop = true;
    std::vector<Event> events;  // in file order
    double duration() const { return static_cast<double>(frames.size()) / fps; }
};

struct Condition {
    size_t parameter = 0;
    int value = 0;
};

struct Transition {
    bool fromAny = false;
    std::vector<size_t> from;     // states it may leave, unless fromAny
    std::vector<Condition> when;  // every one must hold
    bool atEnd = false;           // only once the state has played all its frames
    size_t to = 0;
};

struct AnimData {
    std::vector<std::string> parameters;
    std::vector<int> defaults;
    std::vector<State> states;
    size_t initial = 0;
    std::vector<Transition> transitions;  // the first that applies wins
    // Per state, the transitions that may leave it, in list order: most
    // states have none or one, and animators ask every frame.
    std::vector<std::vector<size_t>> leaving;
    void listLeaving();

    int stateIndex(std::string_view name) const;
    int parameterIndex(std::string_view name) const;
};

// A problem in a data file: a JSON pointer into it and what is wrong.
struct Problem {
    std::string pointer;
    std::string message;
};

// Checks a parsed document; nullptr with every problem found.
std::shared_ptr<const AnimData> parseAnimData(const nlohmann::json& doc, std::vector<Problem>& problems);

// gameDir/anim/NAME.json, in the form the messages show.
std::string animFile(const std::filesystem::path& gameDir, std::string_view name);

// Reads and checks game/anim/NAME.json. `fresh` reads the file again even if
// it is cached; otherwise a cached result is reused, so copies of a template
// do not read the file each time.
std::shared_ptr<const AnimData> loadAnimData(const std::filesystem::path& gameDir, std::string_view name,
                                             std::vector<Problem>& problems, bool fresh = false);

}  // namespace tt::anim
