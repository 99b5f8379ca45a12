// One physics step of Level1 with N zombies crowding the hero, as close around him as they fit
// (his alert volume reaches 4 units; he is held in place, nobody dies and the countdown does not
// run out, so the crowd stays on him), with their whole logic running: chase, attack choice,
// animators posing the rigs, claw and sword volumes. The engine's figure is a whole 0.02 s
// frame without drawing. Against it, a bare Bullet world copied from the engine's before either
// steps, stepping the same bodies with the same trigger work and building them anew when the
// engine does (BareCopy.hpp). Set-up and tear-down check that both worlds hold every body in the
// same place and that the alert volume holds the same enemies in both; a difference stops the
// run with an error and the program exits with 1.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "RatioCounters.hpp"
#include "BareCopy.hpp"
#include "BenchLevel.hpp"
#include "GameComponents.hpp"
#include "enemies/EnemyHealth.hpp"
#include "level/TimeScript.hpp"
#include "platform/app/Application.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/runtime/GameServices.hpp"
#include "player/HealthBar.hpp"

namespace {
using Clock = BenchClock;
constexpr float kStep = 0.02f;
constexpr int kWarmUpFrames = 50;
const Vector3 kHeroAt{0, 0, 2};  // where Level1 puts him

// Level1 as its file gives it, with `enemies` more zombies on a grid of 0.8 around the hero,
// nearest first, the three kinds in turn.
std::string LevelText(int enemies) {
    nlohmann::json level = ReadLevelFile("Level1");
    std::vector<Vector3> spots;
    for (int row = -12; row <= 12; ++row)
        for (int col = -12; col <= 12; ++col) {
            const Vector3 at = kHeroAt + Vector3(0.8f * static_cast<float>(col) + 0.4f * static_cast<float>(row & 1), 0,
                                                 0.7f * static_cast<float>(row));
            if (glm::distance(at, kHeroAt) > 1.0f) spots.push_back(at);
        }
    std::sort(spots.begin(), spots.end(), [](const Vector3& a, const Vector3& b) {
        return glm::distance(a, kHeroAt) < glm::distance(b, kHeroAt);
    });
    const char* kinds[] = {"EnemyZombieeMale", "EnemyZombieePolice", "EnemyZombieeGirl"};
    for (int i = 0; i < enemies; ++i) {
        const Vector3 at = spots.at(static_cast<size_t>(i));
        level["objects"].push_back(
            {{"prefab", kinds[i % 3]}, {"name", "Crowd" + std::to_string(i)}, {"position", {at.x, at.y, at.z}},
             {"overrides",
              {{".", {{"Enemy", {{"EnemyTransform", "Enemies"}, {"AlertText", "Canvas/AlertText"},
                                 {"AlertImage", "Canvas/AlertImage"}}}}}}}});
    }
    return level.dump();
}

// Listens on the hero's alert volume: the solid colliders it held at the last step.
class AlertWatch : public Behaviour {
public:
    std::set<const Collider*> held;
    void FixedUpdate() override { held.clear(); }
    void OnTriggerEnter(Collider& c) override { Note(c); }
    void OnTriggerStay(Collider& c) override { Note(c); }

private:
    void Note(Collider& c) {
        if (!c.isTrigger && c.attachedRigidbody()) held.insert(&c);
    }
};

struct CrowdedLevel {
    Engine engine;
    PhysicsWorld* world = nullptr;
    AlertWatch* watch = nullptr;
    std::unique_ptr<BareWorld> bare;

    explicit CrowdedLevel(int enemies) {
        LoadBenchLevel(engine, [&] { return LevelText(enemies); });
        world = engine.GetSubsystem<PhysicsWorld>();
        // Neither the countdown nor the blows may end the level while a measurement runs.
        GameObject* hero = engine.scene()->FindWithTag("Player");
        if (!hero) throw std::runtime_error("Level1 has no hero");
        for (GameObject* go : engine.scene()->AllObjects())
            if (auto* clock = go->GetComponent<TimeScript>()) clock->DurTime = 1e9f;
        hero->GetComponent<HealthBar>()->Hitpoint = 1e9f;
        // The claws' pushes would drive him out of the crowd, which would then stand idle.
        Rigidbody& heroBody = *hero->GetComponent<Rigidbody>();
        heroBody.constraints = heroBody.constraints | RigidbodyConstraints::FreezePositionX |
                               RigidbodyConstraints::FreezePositionZ;
        const Collider* alert = nullptr;
        for (Collider* c : hero->GetComponentsInChildren<Collider>())
            if (c->isTrigger && c->gameObject().name == "AlertVolume") alert = c;
        if (!alert) throw std::runtime_error("the hero has no alert volume");
        watch = &alert->gameObject().AddComponent<AlertWatch>();

        // Asking for a velocity builds the engine's Bullet objects; the copy is made before
        // either world steps, so both start alike.
        hero->GetComponent<Rigidbody>()->velocity();
        std::vector<std::pair<uint32_t, uint32_t>> rows(32);
        for (int a = 0; a < 32; ++a) {
            rows[a] = {1u << a, 0};
            for (int b = 0; b < 32; ++b)
                if (!world->GetIgnoreLayerCollision(a, b)) rows[a].second |= 1u << b;
        }
        bare = std::make_unique<BareWorld>(*world, rows, *alert);
        world->bulletWorld().setInternalTickCallback(
            [](btDynamicsWorld* w, btScalar dt) { static_cast<BareWorld*>(w->getWorldUserInfo())->TakeInputs(dt); },
            bare.get(), /*isPreTick=*/true);
        for (int i = 0; i < kWarmUpFrames; ++i) {
            Frame();
            // Nobody dies either: a kill would slow the game down and take a body away.
            if (i == 0)
                for (GameObject* go : engine.scene()->AllObjects())
                    if (auto* health = go->GetComponent<EnemyHealth>()) health->Hitpoint = 1e9f;
        }
    }
    ~CrowdedLevel() { world->bulletWorld().setInternalTickCallback(nullptr, nullptr, true); }

    // One frame of the game, then the bare world's step with the inputs it took.
    void Frame() {
        engine.RunFrame(kStep);
        bare->Step();
    }
};

void BM_EnemiesStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CrowdedLevel level(n);
    if (std::string why = level.bare->Differences(level.watch->held); !why.empty()) {
        state.SkipWithError(("the worlds differ after the warm-up: " + why).c_str());
        return;
    }
    Clock::duration engineTime{}, bareTime{};
    const auto inputsBefore = level.bare->inputTime;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        level.engine.RunFrame(kStep);
        const auto t1 = Clock::now();
        level.bare->Step();
        engineTime += t1 - t0;
        bareTime += Clock::now() - t1;
    }
    // Taking the inputs happened inside the engine's step, but is the bare world's work.
    const auto inputs = level.bare->inputTime - inputsBefore;
    engineTime -= inputs;
    bareTime += inputs;
    if (std::string why = level.bare->Differences(level.watch->held); !why.empty()) {
        state.SkipWithError(("the worlds differ at the end: " + why).c_str());
        return;
    }
    ReportRatio(state, engineTime, bareTime);
    state.counters["alerted"] = static_cast<double>(level.watch->held.size());
    state.counters["bare_pairs"] = static_cast<double>(level.bare->triggers.pairs());
}
BENCHMARK(BM_EnemiesStep)->Arg(20)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then engine against bare Bullet for each crowd.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::map<std::string, double>> rows;
    bool failed = false;  // a run stopped with an error: the program fails too
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) failed |= r.error_occurred;
        for (const Run& r : runs)
            for (const auto& [name, counter] : r.counters) rows[r.benchmark_name()][name] = counter.value;
    }
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%8s %10s %10s %7s %9s %11s\n", "enemies", "engine us", "bare us", "ratio", "alerted", "bare pairs");
    for (int n : {20, 60, 200}) {
        auto it = reporter.rows.find("BM_EnemiesStep/" + std::to_string(n));
        if (it == reporter.rows.end()) continue;
        auto& r = it->second;
        std::printf("%8d %10.1f %10.1f %7.2f %9.0f %11.0f\n", n, r["engine_us"], r["bare_us"], r["ratio"], r["alerted"],
                    r["bare_pairs"]);
    }
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
