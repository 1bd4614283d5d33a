// A real engine, headless, on a fixture game folder under tests/ and a
// temporary data directory of its own per test; the fixtures of the suites
// derive from it and add their own helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "platform/Object.hpp"

namespace tt::test {

// A temporary folder named after the process and the running test, so that
// tests run in parallel never share one.
inline std::filesystem::path testDataDir(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string id = "tt-" + tag + "-" + std::to_string(::getpid());
    if (info) id += std::string("-") + info->test_suite_name() + "-" + info->name();
    std::replace(id.begin(), id.end(), '/', '_');
    return std::filesystem::temp_directory_path() / id;
}

class EngineHarness : public ::testing::Test {
protected:
    // `fixture`: the game folder below tests/; `tag` names the data dir.
    EngineHarness(std::string fixture, std::string tag) : fixture_(std::move(fixture)), tag_(std::move(tag)) {}

    // Subclasses that boot later (with options of their own) override this.
    void SetUp() override {
        freshDataDir();
        start();
    }
    void TearDown() override {
        engine_.reset();
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
    }

    std::filesystem::path gameDir() const { return std::filesystem::path(TT_TEST_DIR) / fixture_; }
    EngineOptions options() const {
        EngineOptions o;
        o.gameDir = gameDir();
        o.dataDir = dataDir_;
        o.clockStart = 0;
        return o;
    }
    // An empty data dir for this test: nothing stored by an earlier run.
    void freshDataDir() {
        engine_.reset();
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
        dataDir_ = testDataDir(tag_);
        std::filesystem::remove_all(dataDir_);
    }
    // Opens an engine on the data dir, dropping any running one unquit.
    void start(const EngineOptions& o) {
        engine_.reset();
        engine_ = std::make_unique<Engine>(o);
        mark_ = 0;
        engine_->engineLog().setEcho(false);
        if (keepTrace_) engine_->tracer().keepLines(true);
        ASSERT_TRUE(engine_->open());
    }
    void start() { start(options()); }
    // Quits as a player would (quit hooks run, the store is written) and
    // opens a second engine on the same data dir.
    void restart(const EngineOptions& o) {
        engine_->shutdown();
        engine_.reset();
        start(o);
    }
    void restart() { restart(options()); }

    Engine& engine() { return *engine_; }
    Store& store() { return engine_->store(); }
    void load(const std::string& scene) { ASSERT_TRUE(engine_->loadSceneNow(scene)) << scene << "\n" << errors(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(Time::kFixedStep);
    }
    // Runs frames until `done` holds; false when it never did.
    template <class Pred>
    bool runUntil(Pred done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frames();
        }
        return done();
    }

    // The object or nullptr (removed, or never there).
    Object* find(const std::string& name) { return engine_->scene().find(name); }
    // An object by name, or else by a path "Parent/child".
    Object& obj(const std::string& path) {
        Object* o = find(path);
        const size_t slash = path.find('/');
        if (!o && slash != std::string::npos) {
            o = find(path.substr(0, slash));
            if (o) o = o->child(path.substr(slash + 1));
        }
        if (!o) throw std::runtime_error("no object '" + path + "' in scene '" + engine_->scene().name() + "'");
        return *o;
    }
    template <class T>
    T& component(const std::string& path) {
        T* c = obj(path).get<T>();
        if (!c) throw std::runtime_error("object '" + path + "' has no such component");
        return *c;
    }

    // Log lines of a level from the last mark() (or the engine's start) on.
    void mark() { mark_ = engine_->engineLog().lines().size(); }
    std::vector<std::string> logged(LogLevel level) const {
        std::vector<std::string> out;
        const auto& all = engine_->engineLog().lines();
        for (size_t i = mark_; i < all.size(); ++i)
            if (all[i].level == level) out.push_back(all[i].text);
        return out;
    }
    std::string errors() const {
        std::string s;
        for (auto& l : logged(LogLevel::Error)) s += l + "\n";
        return s;
    }
    // Error lines that contain `part`.
    int errorsMentioning(const std::string& part) const {
        int n = 0;
        for (auto& l : logged(LogLevel::Error))
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

    // Trace lines kept since the engine started or the last clearTrace().
    const std::vector<std::string>& traceLines() const { return engine_->tracer().lines(); }
    void clearTrace() { engine_->tracer().clear(); }
    // Trace lines that end with `tail`.
    int traceEndingWith(const std::string& tail) const {
        return static_cast<int>(std::count_if(traceLines().begin(), traceLines().end(), [&](const std::string& l) {
            return l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
        }));
    }

    std::string fixture_;
    std::string tag_;
    bool keepTrace_ = true;  // off where a suite never reads the trace
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
    size_t mark_ = 0;
};

}  // namespace tt::test
