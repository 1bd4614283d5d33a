// Components that show texts in the stored language: each shows its own on
// start, and the settings reach every one of them when the language changes
// over a running screen, whatever object carries it.
#pragma once

#include "platform/Component.hpp"
#include "platform/World.hpp"

namespace tt {

class ShowsLanguage {
public:
    virtual ~ShowsLanguage() = default;
    // Shows the texts as a start in the stored language would.
    virtual void showLanguage() = 0;
};

// Every such component of the world, on active objects or not: a closed
// panel has started already and would open in the old language. A missing
// reference stops that component alone, not the switch.
inline void showLanguageEverywhere(World& world) {
    world.forEachObject([](Object& o) {
        for (const auto& c : o.components())
            if (auto* s = dynamic_cast<ShowsLanguage*>(c.get()))
                runGuarded(*c, "showLanguage", [s] { s->showLanguage(); });
    });
}

}  // namespace tt
