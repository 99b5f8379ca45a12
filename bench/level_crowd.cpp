// What a crowded level costs per step and per frame: Level1 with N extra copies of the hero
// prefab (each with its logic, capsule, sword and alert volumes and animator) spread over the
// start island. BM_WorldStep is the physics world's step alone, BM_Frame one whole 0.02 s frame
// without drawing (one physics step, behaviours, animators), BM_FrameScans what a drawn frame
// gathers from the scene besides (the render collector, the camera list, the particles).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "BenchLevel.hpp"
#include "GameComponents.hpp"
#include "level/TimeScript.hpp"
#include "platform/app/Application.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSimulation.hpp"
#include "platform/render/SceneCollector.hpp"
#include "platform/runtime/GameServices.hpp"

namespace {
constexpr float kStep = 0.02f;

// Level1 as its file gives it, with `copies` more entries of its hero (prefab and overrides).
std::string CrowdedLevelText(int copies) {
    nlohmann::json level = ReadLevelFile("Level1");
    nlohmann::json hero;
    for (const auto& entry : level["objects"])
        if (entry.value("prefab", "") == "Hero") hero = entry;
    if (hero.is_null()) throw std::runtime_error("Level1 has no hero");
    // Copies stand 1.5 apart in rows across the start island, clear of the hero at (0, 0, 2);
    // lookups by name still find the level's own hero, which comes first.
    for (int i = 0; i < copies; ++i) {
        nlohmann::json copy = hero;
        copy["position"] = {-6.0f + 1.5f * static_cast<float>(i % 9), 0, 5.0f + 1.5f * static_cast<float>(i / 9)};
        level["objects"].push_back(copy);
    }
    return level.dump();
}

struct CrowdedLevel {
    Engine engine;
    PhysicsWorld* world = nullptr;

    explicit CrowdedLevel(int copies) {
        LoadBenchLevel(engine, [&] { return CrowdedLevelText(copies); });
        world = engine.GetSubsystem<PhysicsWorld>();
        // The countdown must not run out (and stop the game) while a measurement runs.
        for (GameObject* go : engine.scene()->AllObjects())
            if (auto* clock = go->GetComponent<TimeScript>()) clock->DurTime = 1e9f;
        for (int i = 0; i < 50; ++i) engine.RunFrame(kStep);  // first enabling, everyone settles
    }
};

void BM_WorldStep(benchmark::State& state) {
    CrowdedLevel level(static_cast<int>(state.range(0)));
    for (auto _ : state) level.world->PhysicsStep(kStep);
}

void BM_Frame(benchmark::State& state) {
    CrowdedLevel level(static_cast<int>(state.range(0)));
    for (auto _ : state) level.engine.RunFrame(kStep);
}

void BM_FrameScans(benchmark::State& state) {
    CrowdedLevel level(static_cast<int>(state.range(0)));
    SceneCollector collector;
    FrameContents frame;
    ParticleSimulation& particles = *level.engine.GetSubsystem<ParticleSimulation>();
    size_t drawn = 0;
    for (auto _ : state) {
        collector.Collect(*level.engine.scene(), frame);
        drawn += Camera::allCameras().size() + frame.opaque.size();
        particles.Animate(kStep);
    }
    benchmark::DoNotOptimize(drawn);
    state.counters["shapes"] = static_cast<double>(frame.opaque.size() + frame.transparent.size() + frame.faded.size());
}
}  // namespace

BENCHMARK(BM_WorldStep)->Arg(0)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(0)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameScans)->Arg(0)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
