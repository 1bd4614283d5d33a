// Drawing cost on the software renderer (no display): a full 1280 x 720
// frame with 500 sprites and 50 texts, building the draw list alone, and a
// text that is unchanged (cached) against one that changes every frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/Engine.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/SpritePart.hpp"
#include "engine/ui/UiParts.hpp"
#include "engine/window/Frontend.hpp"

namespace tt {
namespace {

struct World {
    World() {
        // The process id in the folder name keeps two runs started side by side from sharing
        // stored data, and the destructor removes the folder again.
        dataDir = std::filesystem::temp_directory_path() / ("tt-bench-render-" + std::to_string(::getpid()));
        EngineOptions o;
        // The game's art on an empty scene.
        o.gameDir = std::filesystem::path(TT_SOURCE_DIR) / "tests/fixtures/ui/showcase";
        o.dataDir = dataDir;
        o.clockStart = 0;
        engine = std::make_unique<Engine>(o);
        engine->engineLog().setEcho(false);
        // The short circuit matters: the scene is requested only after the engine has opened.
        // Either failure aborts, since timings without the scene would mean nothing.
        if (!engine->open() || !engine->loadSceneNow("empty")) std::abort();
        frontend = std::make_unique<Frontend>(*engine);
        Scene& scene = engine->scene();
        const char* art[] = {"player/idle_0", "tiles/box", "items/coin_0", "hazards/saw_0", "scenery/bush"};
        for (int i = 0; i < 500; ++i) {
            Object& o = scene.createObject("s" + std::to_string(i));
            // Lays the sprites out as 25 columns by 20 rows, x from -12 to 12 and y from -5 to
            // 4.5. Sprite 499 has column 24 and row 19, so it lands at (12, 4.5).
            o.setPosition({static_cast<float>(i % 25) - 12.0f, static_cast<float>(i / 25) * 0.5f - 5.0f});
            SpriteStyle st;
            // The cycles of 7 orders, 11 flips and 5 images share no common factor, so
            // neighbouring sprites differ in all sorts of combinations. Sprite 22, for example,
            // gets order 1, is flipped and shows items/coin_0.
            st.order = i % 7;
            st.flipX = i % 11 == 0;
            o.setSprite(std::make_unique<SpritePart>(o, SpriteAsset{art[i % 5]}, st));
        }
        Object& canvas = scene.createObject("Canvas");
        for (int i = 0; i < 50; ++i) {
            Object& t = scene.createObject("t" + std::to_string(i), &canvas);
            // Five columns 250 apart and ten rows 70 apart, with boxes of 240 x 60, leave a gap of
            // 10 between texts. The last box ends at 1240 x 690, inside the 1280 x 720 target.
            t.addPart(std::make_unique<ui::ElementPart>(
                t, ui::Anchor::TopLeft, Vec2{static_cast<float>(i % 5) * 250.0f, static_cast<float>(i / 5) * 70.0f},
                Vec2{240, 60}));
            t.setText(std::make_unique<ui::TextPart>(t, "점수 Score " + std::to_string(i * 37), ui::TextStyle{}));
        }
        target = std::make_unique<OffscreenTarget>(1280, 720);
        renderer = frontend->makeRenderer(target->renderer());
    }
    ~World() {
        // Teardown runs in reverse order of construction, because the renderer was made from the
        // target and the frontend from the engine. It is spelled out since members would otherwise
        // be destroyed only after this body, and the folder must go after the engine that was
        // given it.
        renderer.reset();
        target.reset();
        frontend.reset();
        engine.reset();
        std::filesystem::remove_all(dataDir);
    }
    bool build() { return renderer->build(engine->scene(), frontend->canvas(), frontend->overlays()); }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Frontend> frontend;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<Renderer> renderer;
};

World& world() {
    // Built on the first call, which falls before the timed loop of whichever benchmark runs
    // first. Later benchmarks get the same renderer, with whatever state earlier ones left in it.
    static World w;
    return w;
}

void BM_FullFrame(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        // The result is ignored on purpose of the measurement: draw() runs on every pass even when
        // the list has not changed.
        w.build();
        w.renderer->draw();
    }
    state.counters["cmds"] = static_cast<double>(w.renderer->frame().cmds().size());
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

// What a frame costs when nothing changed: the list is built and compared,
// nothing is drawn.
void BM_BuildAndCompare(benchmark::State& state) {
    World& w = world();
    // This untimed pass gives the loop a previous frame to compare with, so the first build is not
    // itself counted as a change.
    w.build();
    w.renderer->draw();
    bool changed = false;
    // build() has to stay on the left of ||. The other way round, one changed frame would
    // short-circuit the rest and the loop would time nothing.
    for (auto _ : state) changed = w.build() || changed;
    state.counters["changed"] = changed;
}
BENCHMARK(BM_BuildAndCompare)->Unit(benchmark::kMicrosecond);

void BM_TextUnchanged(benchmark::State& state) {
    World& w = world();
    ui::TextKey key;
    const std::string text = "레벨 Level 12";
    // Fills the key before timing starts, so the loop repeats a request with the same arguments
    // and the same key.
    w.renderer->glyphs().text(1, 1, text, key);
    for (auto _ : state) benchmark::DoNotOptimize(w.renderer->glyphs().text(1, 1, text, key));
}
BENCHMARK(BM_TextUnchanged)->Unit(benchmark::kNanosecond);

void BM_TextChanged(benchmark::State& state) {
    World& w = world();
    ui::TextKey key;
    const std::string text = "레벨 Level 12";
    uint64_t revision = 10;
    // The string stays the same; only the revision moves, 11 on the first pass, 12 on the next.
    // That number alone marks the text as changed.
    for (auto _ : state) benchmark::DoNotOptimize(w.renderer->glyphs().text(2, ++revision, text, key));
}
BENCHMARK(BM_TextChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tt

BENCHMARK_MAIN();
