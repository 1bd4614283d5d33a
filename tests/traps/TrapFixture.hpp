// A real engine, headless, on the traps fixture game folder and a temporary
// data dir; shared by the trap, hazard and scenery tests.
#pragma once

#include <string>
#include <vector>

#include "support/EngineHarness.hpp"

namespace tt::test {

class TrapFixture : public EngineHarness {
protected:
    TrapFixture() : EngineHarness("fixtures/traps", "traps") {}

    // Every object of the scene with that name.
    std::vector<Object*> all(const std::string& name) {
        std::vector<Object*> out;
        for (auto& o : engine_->scene().objects())
            if (o->name() == name) out.push_back(o.get());
        return out;
    }
    bool errorLogged(const std::string& part) const { return errorsMentioning(part) > 0; }
};

}  // namespace tt::test
