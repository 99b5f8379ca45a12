// The cost of the frame loop itself: one physics step and one frame step over 1000 behaviours
// that do trivial work, reported per behaviour.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

namespace {
class Ticker : public Behaviour {
public:
    int fixedTicks = 0;
    int frameTicks = 0;
    void FixedUpdate() override { ++fixedTicks; }
    void Update() override { ++frameTicks; }
};

// A scene of behaviours on their own objects, a tenth of them nested two deep like real rigs.
struct LoopScene {
    Engine engine;
    explicit LoopScene(int count) {
        Scene& s = engine.SetScene(std::make_unique<Scene>("Bench"));
        Transform* parent = nullptr;
        for (int i = 0; i < count; ++i) {
            GameObject& go = s.CreateObject("T" + std::to_string(i), i % 10 ? parent : nullptr);
            if (i % 10 == 0) parent = &go.transform();
            go.AddComponent<Ticker>();
        }
        engine.RunFrame(0.02f);  // first-enable hooks out of the way
    }
};

void PhysicsStepPerBehaviour(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    LoopScene scene(n);
    // A 0.02 s frame runs one physics step and one frame step; FrameStepPerBehaviour gives the
    // frame step's share, the difference is the physics step's.
    for (auto _ : state) scene.engine.RunFrame(0.02f);
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FrameStepPerBehaviour(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    LoopScene scene(n);
    Time::SetTimeScale(0);  // no physics steps: the frame step (and late step walk) alone
    for (auto _ : state) scene.engine.RunFrame(0.02f);
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
}  // namespace

BENCHMARK(PhysicsStepPerBehaviour)->Arg(1000);
BENCHMARK(FrameStepPerBehaviour)->Arg(1000);
BENCHMARK_MAIN();
