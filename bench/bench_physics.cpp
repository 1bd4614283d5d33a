// One level's worth of physics: 300 ground boxes, 40 boxes and circles that
// fall onto them through 30 trigger zones, are put back up every two
// seconds, and rest (and may sleep) in between. Measured per fixed step as
//   bare-step       Box2D alone,
//   packaged-step   the same, with the library's own overlap and impact
//                   computations instead of the early answers given for them,
//   physics-world   PhysicsWorld step + takeEvents + syncPoses,
//   engine-frame    one engine frame (one fixed step, a trivial component
//                   per falling body),
// and the same with ten times the bodies, and stomp markers re-seated every
// step against markers riding on their hazards. Prints the ratios at the end;
// goals: engine-frame/bare-step at most 1.2, 10x-bodies at most 10.
// Each figure is the fastest of several repetitions, all in this one run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineAccess.hpp"
#include "engine/Engine.hpp"
#include "engine/physics/B2Shortcuts.hpp"
#include "engine/physics/BaselineWorld.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "platform/Component.hpp"
#include "platform/Fields.hpp"
#include "platform/Object.hpp"

namespace {

using namespace tt;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kCycle = 120;           // steps between putting the bodies back up
constexpr int kSteps = 10 * kCycle;   // steps per measurement
constexpr Vec2 kGravity{0, -9.81f};

struct Placed {
    Vec2 position;
    ColliderDef collider;
};

struct Layout {
    std::vector<Placed> ground, zones, falling;
};

Layout layout(int scale) {
    Layout l;
    const int ground = 300 * scale, zones = 30 * scale, falling = 40 * scale;
    for (int i = 0; i < ground; ++i) {
        ColliderDef c;
        c.size = {1, 1};
        l.ground.push_back({{i + 0.5f, 0}, c});
    }
    for (int i = 0; i < zones; ++i) {
        ColliderDef c;
        c.size = {3, 1.5f};
        c.trigger = true;
        l.zones.push_back({{(i + 0.5f) * ground / zones, 2.5f}, c});
    }
    for (int i = 0; i < falling; ++i) {
        ColliderDef c;
        if (i % 2) {
            c.shape = ShapeType::Circle;
            c.radius = 0.4f;
        } else {
            c.size = {0.8f, 0.8f};
        }
        l.falling.push_back({{(i + 0.5f) * ground / falling, 4.0f + (i % 5)}, c});
    }
    return l;
}

// Same mass as Box2D's density 1 in the bare world.
float area(const ColliderDef& c) { return c.shape == ShapeType::Box ? c.size.x * c.size.y : 3.14159265f * c.radius * c.radius; }

// --- bare Box2D -----------------------------------------------------------------

void bareStep(benchmark::State& state) {
    const Layout l = layout(static_cast<int>(state.range(0)));
    BaselineWorld w(kGravity);
    for (auto& g : l.ground) w.addStatic(g.position, g.collider);
    for (auto& z : l.zones) w.addStatic(z.position, z.collider);
    std::vector<int> ids;
    for (auto& f : l.falling) ids.push_back(w.addDynamic(f.position, f.collider));
    int n = 0;
    for (auto _ : state) {
        if (++n % kCycle == 0)
            for (size_t i = 0; i < ids.size(); ++i) w.place(ids[i], l.falling[i].position);
        w.step(kStep);
    }
}

void packagedStep(benchmark::State& state) {
    setEarlyAnswers(false);
    bareStep(state);
    setEarlyAnswers(true);
}

// --- PhysicsWorld -------------------------------------------------------------------

class NoServices final : public Context {
public:
    Time& time() override { none(); }
    Store& store() override { none(); }
    Input& input() override { none(); }
    OnScreenControls& controls() override { none(); }
    Audio& audio() override { none(); }
    Log& log() override { none(); }
    Random& random() override { none(); }
    WallClock& clock() override { none(); }
    Scenes& scenes() override { none(); }
    World& world() override { none(); }
    Ads& ads() override { none(); }

private:
    [[noreturn]] static void none() { throw std::logic_error("no services in this benchmark"); }
};

// Builds the layout as the scene loader would: a body per object, static for
// ground and zones; returns the falling objects.
template <class MakeObject>
std::vector<Object*> populate(const Layout& l, PhysicsWorld& physics, MakeObject make) {
    BodyDef fixed;
    fixed.type = BodyType::Static;
    auto add = [&](const Placed& p, const BodyDef& def) -> Object& {
        Object& o = make();
        o.setPosition(p.position);
        EngineAccess::setBody(o, physics.createBody(o, def));
        EngineAccess::addCollider(o, physics.createCollider(o, p.collider));
        return o;
    };
    for (auto& g : l.ground) add(g, fixed);
    for (auto& z : l.zones) add(z, fixed);
    std::vector<Object*> falling;
    for (auto& f : l.falling) {
        BodyDef d;
        d.mass = area(f.collider);
        d.angularDamping = 0;  // as in the bare world
        falling.push_back(&add(f, d));
    }
    return falling;
}

void putBack(const std::vector<Object*>& falling, const Layout& l) {
    for (size_t i = 0; i < falling.size(); ++i) {
        falling[i]->setPosition(l.falling[i].position);
        falling[i]->setRotation({0, 0, 0});
        falling[i]->body()->setVelocity({});
        falling[i]->body()->setAngularVelocity(0);
    }
}

void physicsWorldStep(benchmark::State& state) {
    const Layout l = layout(static_cast<int>(state.range(0)));
    NoServices ctx;
    PhysicsSettings settings;
    settings.gravity = kGravity;
    PhysicsWorld physics(settings);
    std::vector<std::unique_ptr<Object>> objects;
    auto falling = populate(l, physics, [&]() -> Object& {
        objects.push_back(std::make_unique<Object>(ctx, "o"));
        return *objects.back();
    });
    size_t events = 0;
    int n = 0;
    for (auto _ : state) {
        if (++n % kCycle == 0) putBack(falling, l);
        physics.step(kStep);
        events += physics.takeEvents().size();
        physics.syncPoses();
    }
    state.counters["events/step"] = static_cast<double>(events) / static_cast<double>(n);
    objects.clear();
}

// --- stomp markers -----------------------------------------------------------------------

// Hoppers roll and hop along the ground past resting crates, each with a thin
// trigger 0.5 above it: re-seated by hand every step (arg 0), or riding on
// the hopper's body (arg 1).
void markers(benchmark::State& state) {
    const bool riding = state.range(0) != 0;
    const Layout l = layout(1);
    NoServices ctx;
    PhysicsSettings settings;
    settings.gravity = kGravity;
    PhysicsWorld physics(settings);
    std::vector<std::unique_ptr<Object>> objects;
    auto make = [&](Vec2 at, const BodyDef& def, const ColliderDef& c) -> Object& {
        objects.push_back(std::make_unique<Object>(ctx, "o"));
        Object& o = *objects.back();
        o.setPosition(at);
        EngineAccess::setBody(o, physics.createBody(o, def));
        EngineAccess::addCollider(o, physics.createCollider(o, c));
        return o;
    };
    BodyDef fixed;
    fixed.type = BodyType::Static;
    for (auto& g : l.ground) make(g.position, fixed, g.collider);
    ColliderDef crate;
    crate.size = {0.8f, 0.8f};
    for (int i = 0; i < 60; ++i) make({5.0f * i + 2.5f, 0.9f}, BodyDef{}, crate);
    BodyDef hopperDef;
    hopperDef.fixedRotation = true;
    hopperDef.mass = 0.12f;
    ColliderDef round;
    round.shape = ShapeType::Circle;
    round.radius = 0.5f;
    BodyDef markerDef;
    markerDef.type = BodyType::Kinematic;
    ColliderDef marker;
    marker.size = {0.9f, 0.3f};
    marker.trigger = true;
    constexpr Vec3 kAbove{0, 0.5f, 0};
    std::vector<std::pair<Object*, Object*>> hoppers;
    for (int i = 0; i < 20; ++i) {
        Object& h = make({15.0f * i + 1, 1}, hopperDef, round);
        Object& m = make((h.position() + kAbove).xy(), markerDef, marker);
        if (riding) m.body()->rideOn(*h.body(), kAbove.xy());
        hoppers.emplace_back(&h, &m);
    }
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (auto& [h, m] : hoppers) {
            if (n % 40 == 0) h->body()->setVelocity({h->body()->velocity().x > 0 ? -2.0f : 2.0f, 4});
            if (riding) continue;
            const Vec3 place = h->position() + kAbove;
            if (m->position() != place) m->setPosition(place);
        }
        physics.step(kStep);
        benchmark::DoNotOptimize(physics.takeEvents());
        physics.syncPoses();
    }
    objects.clear();
}

// --- engine frame ---------------------------------------------------------------------

// Reads its body every fixed step and counts the zones it passes.
class Probe final : public Component {
public:
    void fixedUpdate() override { speed += object().body()->velocity().y; }
    void onTriggerEnter(Object&) override { ++zones; }
    float speed = 0;
    int zones = 0;
};

const ComponentType& probeType() {
    static ComponentType t{"BenchProbe", [] { return std::make_unique<Probe>(); }, {}, {}};
    return t;
}

struct GameDir {
    std::filesystem::path root;
    GameDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tt-bench-physics-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        root = pattern;
        std::filesystem::create_directories(root / "game/scenes");
        std::ofstream(root / "game/project.json")
            << R"({"scenes": ["bench"], "startScene": "bench", "layers": {"0": "Default"},)"
            << R"( "tags": [], "physics": {"gravity": [0, -9.81]}})";
        std::ofstream(root / "game/scenes/bench.json") << R"({"objects": []})";
    }
    ~GameDir() { std::filesystem::remove_all(root); }
};

void engineFrame(benchmark::State& state) {
    const Layout l = layout(static_cast<int>(state.range(0)));
    GameDir dir;
    EngineOptions o;
    o.gameDir = dir.root / "game";
    o.dataDir = dir.root / "data";
    o.clockStart = 0;
    Engine engine(o);
    engine.engineLog().setEcho(false);
    if (!engine.open() || !engine.loadSceneNow("bench")) {
        state.SkipWithError("the engine could not load the benchmark scene");
        return;
    }
    Scene& scene = engine.scene();
    auto falling = populate(l, scene.physics(), [&]() -> Object& { return scene.createObject("o"); });
    for (Object* f : falling) {
        auto c = probeType().create();
        EngineAccess::attach(*c, *f, probeType());
        EngineAccess::addComponent(*f, std::move(c));
    }
    engine.frame(kStep);  // awake and start
    int n = 0;
    for (auto _ : state) {
        if (++n % kCycle == 0) putBack(falling, l);
        engine.frame(kStep);
    }
    int zones = 0;
    for (Object* f : falling) zones += f->get<Probe>()->zones;
    state.counters["zone-enters"] = zones;
}

// Interference from other processes only adds time: the fastest of the
// repetitions is the one compared.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void configure(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(10)->Iterations(kSteps)->Repetitions(7)->ReportAggregatesOnly()->ComputeStatistics("min", fastest);
}

BENCHMARK(bareStep)->Name("bare-step")->Apply(configure);
BENCHMARK(packagedStep)->Name("packaged-step")->Apply(configure);
BENCHMARK(physicsWorldStep)->Name("physics-world")->Apply(configure);
BENCHMARK(engineFrame)->Name("engine-frame")->Apply(configure);
BENCHMARK(markers)->Name("markers")->Arg(0)->Arg(1)->Iterations(kSteps)->Repetitions(7)->ReportAggregatesOnly()
    ->ComputeStatistics("min", fastest);

// Keeps the fastest time per step of every benchmark.
class Fastest final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min")
                times[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of the three measurements are interleaved so that a slow
    // patch of the machine does not fall on one of them only.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Fastest reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto& m = reporter.times;
    auto ratio = [&](const char* label, const std::string& a, const std::string& b) {
        if (m.count(a) && m.count(b) && m[b] > 0) std::printf("%s: %.2f\n", label, m[a] / m[b]);
    };
    ratio("packaged-step/bare-step ratio", "packaged-step/1", "bare-step/1");
    ratio("packaged-step/bare-step ratio (10x bodies)", "packaged-step/10", "bare-step/10");
    ratio("physics-world/bare-step ratio", "physics-world/1", "bare-step/1");
    ratio("engine-frame/bare-step ratio", "engine-frame/1", "bare-step/1");
    ratio("engine-frame/bare-step ratio (10x bodies)", "engine-frame/10", "bare-step/10");
    ratio("10x-bodies time ratio", "engine-frame/10", "engine-frame/1");
    ratio("10x-bodies time ratio (physics-world)", "physics-world/10", "physics-world/1");
    ratio("10x-bodies time ratio (bare-step)", "bare-step/10", "bare-step/1");
    ratio("re-seated markers/riding markers ratio", "markers/0", "markers/1");
    return 0;
}
