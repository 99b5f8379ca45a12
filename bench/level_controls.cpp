// What laying out a level's on-screen controls costs: ControlLayout::Apply on the real Level1 at
// 1560x720, for the level's own sizes (nothing to shrink) and for a left hand at 150 %, where the
// stick and several buttons are shrunk step by step until none lies on another or on the mini-map.
// Apply runs at the level's start and on each change of the settings, never per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchLevel.hpp"
#include "input_camera/ControlLayout.hpp"
#include "platform/core/Scene.hpp"
#include "save/PlayerSettings.hpp"

namespace {
void Apply(benchmark::State& state, bool leftHanded, float scale) {
    auto engine = std::make_unique<Engine>();
    LoadBenchLevel(*engine, [] { return ReadLevelFile("Level1").dump(); });
    Screen::SetSize(1560, 720);
    engine->RunFrame(0.02f);
    ControlLayout& layout = *engine->scene()->FindByPath("Canvas")->GetComponent<ControlLayout>();
    PlayerSettings settings;
    settings.leftHanded = leftHanded;
    settings.controlScale = scale;
    for (auto _ : state) layout.Apply(settings);
}
}  // namespace

BENCHMARK_CAPTURE(Apply, right_hand_100, false, 1.0f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Apply, left_hand_150, true, 1.5f)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
