// Drawing cost of the busiest level scene under the software GL here, at 1280x720: a level file
// as the game loads it (its ground, props, water, gate and cage, its camera, mini-map, HUD and
// panels), with 30 zombies of every kind crowding the hero ahead of the camera, each wounded so it
// wears its health bar, everyone's blood and the hero's sparks always flying. The game steps between drawn frames without being timed
// (the hero is held in place and cannot die, the countdown lasts an hour); BM_DrawLevel times the
// renderer's frame alone, waited for (llvmpipe draws when the frame is finished), as a share of
// the 16.7 ms a 60 Hz frame may take, and the processor time all of the process's threads spent
// on it (steadier than the clock on a busy machine); BM_LevelFrame times whole frames.
//   bench_render_frame [--level=Level9] [--plain] [--unsmoothed] [--tree-in-the-way] [--passes]
//                      [--frame-png=PATH] [benchmark options]
// --plain measures the level without its atmosphere (no sky, no glows), --unsmoothed without
// smooth edges, --tree-in-the-way with a dead tree between the camera and the hero (so faded);
// --passes adds each pass's milliseconds (the driver then finishes each pass before the next
// starts, so the frame takes a little longer); --frame-png keeps a picture of the scene.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchLevel.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/EnemyHealth.hpp"
#include "level/TimeScript.hpp"
#include "platform/core/Layers.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "player/HealthBar.hpp"

namespace {
using Clock = std::chrono::steady_clock;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCrowd = 30;
constexpr int kSettleFrames = 90;  // the crowd reaches the hero and the fight is on

std::string g_levelName = "Level9";
bool g_plain = false;
bool g_smooth = true;
bool g_passes = false;
bool g_treeInTheWay = false;

// Turns the sky off and removes glows, down the whole object tree.
void Strip(nlohmann::json& objects) {
    for (auto& object : objects) {
        if (object.contains("components")) {
            auto& components = object["components"];
            for (auto& c : components)
                if (c.value("type", "") == "RenderSettings") c["sky"] = false;
            components.erase(std::remove_if(components.begin(), components.end(),
                                            [](const nlohmann::json& c) { return c.value("type", "") == "Glow"; }),
                             components.end());
        }
        if (object.contains("children")) Strip(object["children"]);
    }
}

// The level's file with `kCrowd` zombies on rows ahead of its hero, the four kinds in turn;
// --plain takes the sky and the glows out.
std::string CrowdedLevelText() {
    nlohmann::json level = ReadLevelFile(g_levelName);
    Vector3 hero{0, 0, 0};
    for (const auto& entry : level["objects"])
        if (entry.value("prefab", "") == "Hero" && entry.contains("position"))
            hero = {entry["position"][0].get<float>(), entry["position"][1].get<float>(),
                    entry["position"][2].get<float>()};
    const char* kinds[] = {"EnemyZombieeMale", "EnemyZombieePolice", "EnemyZombieeGirl", "EnemyBrute"};
    for (int i = 0; i < kCrowd; ++i) {
        const float x = hero.x - 5.0f + 1.1f * static_cast<float>(i % 10);
        const float z = hero.z + 2.5f + 1.6f * static_cast<float>(i / 10);
        level["objects"].push_back(
            {{"prefab", kinds[i % 4]}, {"name", "Crowd" + std::to_string(i)}, {"position", {x, 0, z}},
             {"rotation", {0, 180, 0}},
             {"overrides",
              {{".", {{"Enemy", {{"EnemyTransform", "Enemies"}, {"AlertText", "Canvas/AlertText"},
                                 {"AlertImage", "Canvas/AlertImage"}}}}}}}});
    }
    if (g_plain) Strip(level["objects"]);
    return level.dump();
}

struct BusyLevel {
    // The window outlives the engine: the renderer's GL objects go while the context exists.
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
    std::vector<ParticleSystem*> bursts;
    int enemies = 0;
    std::string error;

    bool Open() {
        window = Window::Open(WindowOptions::Unseen(1280, 720), error);
        if (!window) return false;
        engine = std::make_unique<Engine>();
        LoadBenchLevel(*engine, CrowdedLevelText);
        renderer = &AddRenderer(*engine, *window);
        renderer->SetEdgeSmoothing(g_smooth);
        renderer->passTimes().SetEnabled(g_passes);
        LayShadowsOnSurfaces(*renderer);
        if (!renderer->ready()) {
            error = renderer->error();
            return false;
        }
        Scene& scene = *engine->scene();
        GameObject* hero = scene.FindWithTag("Player");
        if (!hero) {
            error = g_levelName + " has no hero";
            return false;
        }
        // The hero outlives the crowd's blows, and his bar still shows full as a player's would.
        HealthBar& health = *hero->GetComponent<HealthBar>();
        health.Hitpoint = health.maxHitpoint = 1e9f;
        Rigidbody& body = *hero->GetComponent<Rigidbody>();
        body.constraints = body.constraints | RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ;
        // The level's own awake enemies count towards the thirty: the last of the crowd stay home.
        std::vector<GameObject*> crowd;
        for (GameObject* go : scene.AllObjects()) {
            if (auto* clock = go->GetComponent<TimeScript>()) clock->DurTime = 3600;
            if (!go->GetComponent<Enemy>() || !go->activeInHierarchy()) continue;
            if (go->name.rfind("Crowd", 0) == 0) crowd.push_back(go);
            else ++enemies;
        }
        for (GameObject* go : crowd) {
            if (enemies < kCrowd) ++enemies;
            else go->SetActive(false);
        }
        window->SetDrawing(false);
        for (int i = 0; i < kSettleFrames; ++i) Step();
        WoundTheCrowd(scene);
        if (g_treeInTheWay) PlantTreeInTheWay(*hero);
        return true;
    }
    // Every woken zombie takes a blow that leaves it standing, so each wears its health bar.
    void WoundTheCrowd(Scene& scene) {
        for (GameObject* go : scene.AllObjects()) {
            auto* enemy = go->GetComponent<Enemy>();
            auto* health = go->GetComponent<EnemyHealth>();
            if (!enemy || !health || !go->activeInHierarchy() || enemy->Dead) continue;
            enemy->Gut = true;
            health->Hitpoint *= 0.6f;
        }
        Step();
    }
    // A dead tree halfway between the play camera and the hero, which then fades.
    void PlantTreeInTheWay(const GameObject& hero) {
        const Vector3 eye = Camera::main()->transform().position(), feet = hero.transform().position();
        GameObject& tree = engine->scene()->CreateObject("TreeInTheWay");
        tree.layer = LayerFromName("Props");
        tree.transform().SetPosition({(eye.x + feet.x) * 0.5f, feet.y + 2.6f, (eye.z + feet.z) * 0.5f});
        MeshRenderer& shape = tree.AddComponent<MeshRenderer>();
        shape.primitive = PrimitiveType::ForkedTree;
        shape.size = {2.6f, 5.2f, 2.6f};
        shape.color = {0.23f, 0.18f, 0.14f, 1};
    }
    // One game frame, not drawn; finished bursts start again, so blood is always flying.
    void Step() {
        if (bursts.empty())
            for (GameObject* go : engine->scene()->AllObjects())
                if (auto* ps = go->GetComponent<ParticleSystem>()) bursts.push_back(ps);
        for (ParticleSystem* ps : bursts)
            if (ps->gameObject().activeInHierarchy() && !ps->isPlaying()) ps->Play();
        engine->RunFrame(kFrame);
    }
    // The renderer's frame alone, waited for.
    void Draw() {
        window->SetDrawing(true);
        renderer->Render();
        glFinish();
        window->SetDrawing(false);
    }
};

std::unique_ptr<BusyLevel> g_level;

// Processor time of every thread of the process (the GL driver's rasterising threads too).
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void Report(benchmark::State& state, Clock::duration spent) {
    const double ms = std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = ms;
    state.counters["share_of_16.7ms"] = ms / kBudgetMs;
    state.counters["shapes"] = static_cast<double>(g_level->renderer->lastShapeCount());
    state.counters["enemies"] = g_level->enemies;
    // The shapes' draws and the characters' skins together.
    const WorldPass::Stats& world = g_level->renderer->lastWorldStats();
    const WorldPass::Stats& skins = g_level->renderer->lastCharacterStats();
    state.counters["draws"] = static_cast<double>(world.drawCalls + skins.drawCalls);
    state.counters["triangles"] = static_cast<double>(world.triangles + skins.triangles);
    state.counters["skin_triangles"] = static_cast<double>(skins.triangles);
    const PassTimes& passes = g_level->renderer->passTimes();
    if (passes.enabled())
        for (int p = 0; p < PassTimes::kCount; ++p) {
            const auto pass = static_cast<PassTimes::Pass>(p);
            state.counters[std::string("ms_") + PassTimes::Name(pass)] = passes.AverageMs(pass);
        }
}

void BM_DrawLevel(benchmark::State& state) {
    if (!g_level) {
        state.SkipWithError("no GL here");
        return;
    }
    Clock::duration spent{};
    double cpu = 0;
    g_level->renderer->passTimes().SetEnabled(g_passes);
    for (auto _ : state) {
        state.PauseTiming();
        g_level->Step();
        state.ResumeTiming();
        const auto start = Clock::now();
        const double cpuStart = CpuMs();
        g_level->Draw();
        cpu += CpuMs() - cpuStart;
        spent += Clock::now() - start;
    }
    Report(state, spent);
    state.counters["cpu_ms_per_frame"] = cpu / static_cast<double>(state.iterations());
}
// A fixed run of frames, so that every build and every run draws the same stretch of the fight:
// run for a fixed time, a faster build would reach a later, different moment of it.
constexpr int kMeasuredFrames = 240;
BENCHMARK(BM_DrawLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kMeasuredFrames);

void BM_LevelFrame(benchmark::State& state) {
    if (!g_level) {
        state.SkipWithError("no GL here");
        return;
    }
    g_level->renderer->passTimes().SetEnabled(g_passes);
    const auto start = Clock::now();
    for (auto _ : state) {
        g_level->Step();
        g_level->Draw();
    }
    Report(state, Clock::now() - start);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kMeasuredFrames);
}  // namespace

int main(int argc, char** argv) {
    std::string png;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--level=", 0) == 0) g_levelName = a.substr(8);
        else if (a == "--plain") g_plain = true;
        else if (a == "--unsmoothed") g_smooth = false;
        else if (a == "--passes") g_passes = true;
        else if (a == "--tree-in-the-way") g_treeInTheWay = true;
        else if (a.rfind("--frame-png=", 0) == 0) png = a.substr(12);
        else rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    g_level = std::make_unique<BusyLevel>();
    try {
        if (!g_level->Open()) {
            std::printf("cannot draw here: %s\n", g_level->error.c_str());
            g_level.reset();
        }
    } catch (const std::exception& e) {
        std::printf("cannot load %s: %s\n", g_levelName.c_str(), e.what());
        g_level.reset();
    }
    if (g_level) {
        g_level->Draw();
        std::printf("GL: %s\n%s%s: %zu shapes, %d enemies\n", g_level->window->glDescription().c_str(),
                    g_levelName.c_str(), g_plain ? " (plain)" : "", g_level->renderer->lastShapeCount(),
                    g_level->enemies);
        if (!png.empty()) g_level->renderer->SaveScreenshot(png);
    }
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_level.reset();
    return 0;
}
