// A real engine, headless, on the boss stage fixture game folder: the
// approach and the fight with stand-in characters that float where a test
// puts them.
#pragma once

#include <string>
#include <vector>

#include "support/EngineHarness.hpp"

namespace tt::test {

class BossFixture : public EngineHarness {
protected:
    BossFixture() : EngineHarness("fixtures/bosses", "bosses") {}

    // The trace then holds only what the scene did.
    void load(const std::string& scene) {
        EngineHarness::load(scene);
        clearTrace();
    }
    const std::string& sceneName() { return engine_->scene().name(); }
    // Sounds traced since the scene was loaded, as "clip on object".
    int sounds(const std::string& what) const { return traceEndingWith(" sound " + what); }

    std::vector<Object*> all(const std::string& name) {
        std::vector<Object*> out;
        for (auto& o : engine_->scene().objects())
            if (o->name() == name && !o->removalPending()) out.push_back(o.get());
        return out;
    }
    Object& copy(const std::string& templ, Vec3 at) { return engine_->world().instantiate(Template{templ}, at); }
    // Puts the stand-in character onto something so that their bodies touch.
    void touch(Object& other, const std::string& who = "MC") {
        obj(who).setPosition(other.position());
        frames();
    }
};

}  // namespace tt::test
