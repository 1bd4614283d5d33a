// A real engine, headless, on the presentation fixture game folder, with the
// frontend attached and helpers to draw frames and read their pixels.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.hpp"
#include "engine/InputScript.hpp"
#include "engine/window/Frontend.hpp"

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

class PresentationTest : public ::testing::Test {
public:
    static std::filesystem::path gameDir() { return std::filesystem::path(TT_TEST_DIR) / "fixtures/ui"; }

protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tt-ui-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        EngineOptions o;
        o.gameDir = gameDir();
        o.dataDir = dataDir_;
        o.clockStart = 0;
        engine_ = std::make_unique<Engine>(o);
        engine_->engineLog().setEcho(false);
        engine_->tracer().keepLines(true);
        ASSERT_TRUE(engine_->open());
        frontend_ = std::make_unique<Frontend>(*engine_);
    }
    void TearDown() override {
        frontend_.reset();
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }


    void load(const std::string& scene) { ASSERT_TRUE(engine_->loadSceneNow(scene)) << scene; }
    // Frames as the runner plays them: input first, then the engine.
    void frames(int n, const InputScript* script = nullptr) {
        for (int i = 0; i < n; ++i) {
            frontend_->beginFrame(script, nullptr);
            engine_->frame(Time::kFixedStep);
        }
    }
    Object& obj(const std::string& name) {
        Object* o = engine_->scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    Image render(int w = 1280, int h = 720) {
        std::string error;
        auto img = frontend_->renderOffscreen(w, h, error);
        EXPECT_TRUE(img.has_value()) << error;
        return img ? std::move(*img) : Image{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4))};
    }
    int errorsMentioning(const std::string& what) const {
        int n = 0;
        for (auto& l : engine_->engineLog().lines())
            if (l.level == LogLevel::Error && l.text.find(what) != std::string::npos) ++n;
        return n;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Frontend> frontend_;
};

}  // namespace tt::test
