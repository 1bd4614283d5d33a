/*
 * Connects animation data to scene objects and drives it. checkAnimator validates an object's
 * "animator" key, and buildAnimator turns it into an AnimatorPart on the object. Once a scene is
 * loaded, AnimationSystem shows the first frames, then advances the active animators on each
 * animate() call, using a list it rebuilds only when its stamps no longer match.
 */
#include "engine/anim/AnimationSystem.hpp"

#include "engine/JsonText.hpp"

#include "engine/anim/AnimatorPart.hpp"
#include "engine/scene/GameData.hpp"
#include "engine/scene/PartParsers.hpp"

namespace tt {
namespace {

using json = nlohmann::json;


// Subfolders are allowed, as in "enemies/slime". Two dots are refused wherever they stand, so
// "a..b" fails as well as "../a".
bool validDataName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    if (name.find('\\') != std::string::npos || name.find("..") != std::string::npos) return false;
    return name.find("//") == std::string::npos;
}

void checkAnimator(const json& v, PartCheck& check) {
    if (!v.is_object()) {
        check.error("", "expected an object such as {\"data\": \"player\"}");
        return;
    }
    for (auto& [key, x] : v.items())
        if (key != "data" && key != "state") check.error("/" + key, "unknown key " + inQuotes(key));
    auto d = v.find("data");
    if (d == v.end() || !d->is_string() || !validDataName(d->get_ref<const std::string&>())) {
        check.error("/data", "expected the name of a file under anim/, such as \"player\"");
        return;
    }
    const std::string& name = d->get_ref<const std::string&>();
    const std::string file = anim::animFile(check.gameDir(), name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        check.error("/data", "missing animation data " + inQuotes(name) + " (no file " + file + ")");
        return;
    }
    // Read afresh once per game data (the file may have changed since an
    // earlier check), then shared by every object that names it.
    struct Read {
        std::shared_ptr<const anim::AnimData> data;
        std::vector<anim::Problem> problems;
    };
    // The slot keeps the problems along with the data, so a second object naming the same broken
    // file gets the same errors without another read.
    std::any& slot = check.kept("animator " + file);
    if (!slot.has_value()) {
        Read r;
        r.data = anim::loadAnimData(check.gameDir(), name, r.problems, /*fresh=*/true);
        slot = std::move(r);
    }
    const Read& read = std::any_cast<const Read&>(slot);
    const auto& data = read.data;
    for (auto& p : read.problems)
        check.error("/data", "in " + file + (p.pointer.empty() ? "" : " at " + p.pointer) + ": " + p.message);
    if (!data) return;
    if (auto s = v.find("state"); s != v.end()) {
        if (!s->is_string()) check.error("/state", "expected a state name");
        else if (data->stateIndex(s->get_ref<const std::string&>()) < 0)
            check.error("/state", "no state " + inQuotes(s->get<std::string>()) + " in " + file);
    }
}

// Loads without fresh, so an earlier load under the same path is reused. On failure the object is
// left without an animator and one error is logged.
void buildAnimator(Object& o, const json& v, PartBuild& build) {
    const std::string name = v.at("data").get<std::string>();
    std::vector<anim::Problem> problems;
    auto data = anim::loadAnimData(build.scene().engine().gameData().dir(), name, problems);
    if (!data) {
        o.ctx().log().error("object '" + o.name() + "': animation data '" + name + "' could not be read");
        return;
    }
    // The start index is taken from data before data is moved into the part. A "state" key
    // overrides the file's own initial state.
    size_t start = data->initial;
    if (auto s = v.find("state"); s != v.end()) start = static_cast<size_t>(data->stateIndex(s->get<std::string>()));
    o.setAnimator(std::make_unique<AnimatorPart>(o, std::move(data), name, start));
}

// Also at static initialisation: this file is always linked with the
// engine, and the checker (--check) runs without one.
[[maybe_unused]] const bool kRegistered = (registerAnimatorPart(), true);

}  // namespace

void registerAnimatorPart() {
    auto& parsers = PartParsers::instance();
    // The find() test makes repeated calls harmless, which matters because static initialisation
    // already makes one.
    if (!parsers.find("animator")) parsers.add({"animator", checkAnimator, buildAnimator});
}

void AnimationSystem::sceneLoaded(Scene& scene) {
    for (auto& o : scene.objects())
        if (auto* a = dynamic_cast<AnimatorPart*>(o->animator())) a->showFrame();
}

// The list holds raw pointers into the scene, so it is dropped before they can dangle. Id 0 stands
// for no scene and forces a rebuild.
void AnimationSystem::sceneUnloading(Scene&) {
    animated_.clear();
    listedScene_ = 0;
}

// The list is reused only while scene id, change count and animator count all match. The reference
// is to a member, which the next rebuild overwrites.
const std::vector<AnimationSystem::Animated>& AnimationSystem::animated(Scene& scene) {
    if (listedScene_ == scene.id() && listedChanges_ == scene.changes() && listedAnimators_ == Object::animatorsSet())
        return animated_;
    animated_.clear();
    for (auto& o : scene.objects())
        if (auto* a = dynamic_cast<AnimatorPart*>(o->animator())) animated_.push_back({o.get(), a});
    listedScene_ = scene.id();
    listedChanges_ = scene.changes();
    listedAnimators_ = Object::animatorsSet();
    return animated_;
}

void AnimationSystem::animate(Scene& scene, float scaledDelta) {
    // Objects that events create this frame start next frame, and removals
    // wait for the end of the frame: the list taken now holds for the pass.
    for (const Animated& a : animated(scene))
        if (a.object->activeInHierarchy()) a.animator->advance(scaledDelta);
}

}  // namespace tt
