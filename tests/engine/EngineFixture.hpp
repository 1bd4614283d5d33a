// A real engine, headless, on a fixture game folder and a temporary data dir.
#pragma once

#include <string>
#include <vector>

#include "engine/TestComponents.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {

class EngineTest : public EngineHarness {
protected:
    EngineTest() : EngineHarness("fixtures/engine", "engine") {}
    void SetUp() override {
        journal().clear();
        EngineHarness::SetUp();
    }
    void load(const std::string& scene) {
        EngineHarness::load(scene);
        journal().clear();
    }
    // Journal entries that start with `prefix`.
    std::vector<std::string> entries(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& e : journal())
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
};

}  // namespace tt::test
