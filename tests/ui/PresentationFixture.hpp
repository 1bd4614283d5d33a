// A real engine, headless, on the presentation fixture game folder, with the
// frontend attached and helpers to draw frames and read their pixels.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/InputScript.hpp"
#include "engine/window/Frontend.hpp"
#include "support/EngineHarness.hpp"

namespace tt::test {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
    friend std::ostream& operator<<(std::ostream& o, const Rgba& c) {
        return o << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
    }
};

inline Rgba pixel(const Image& img, int x, int y) {
    Color c = img.at(x, y);
    return {c.r, c.g, c.b, c.a};
}

// Channels within a small tolerance (smooth scaling blends edges).
inline bool near(Rgba a, Rgba b, int tol = 8) {
    auto d = [](int x, int y) { return std::abs(x - y); };
    return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol;
}

class PresentationTest : public EngineHarness {
public:
    static std::filesystem::path gameDir() { return std::filesystem::path(TT_TEST_DIR) / "fixtures/ui"; }

protected:
    PresentationTest() : EngineHarness("fixtures/ui", "ui") {}
    void SetUp() override {
        EngineHarness::SetUp();
        if (HasFatalFailure()) return;
        frontend_ = std::make_unique<Frontend>(*engine_);
    }
    void TearDown() override {
        frontend_.reset();
        EngineHarness::TearDown();
    }

    // Frames as the runner plays them: input first, then the engine.
    void frames(int n, const InputScript* script = nullptr) {
        for (int i = 0; i < n; ++i) {
            frontend_->beginFrame(script, nullptr);
            engine_->frame(Time::kFixedStep);
        }
    }
    Image render(int w = 1280, int h = 720) {
        std::string error;
        auto img = frontend_->renderOffscreen(w, h, error);
        EXPECT_TRUE(img.has_value()) << error;
        return img ? std::move(*img) : Image{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4))};
    }

    std::unique_ptr<Frontend> frontend_;
};

}  // namespace tt::test
