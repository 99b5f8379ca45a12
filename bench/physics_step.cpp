// One physics step of a crowd: N capsule bodies (rotation frozen, mass 70) chasing the same point,
// each carrying a trigger sphere of radius 2 with a listening behaviour, stepped by the engine's
// physics world and by a bare Bullet world with the same bodies, ground and props, which does
// the same trigger work the cheapest way we know (BareTriggers.hpp). The ratio is what the
// engine adds on top of that (transform sync, its trigger pass, enter/stay/exit calls to
// behaviours). Both worlds step in turn in one loop, so a busy machine slows both alike, and
// both must end holding the same bodies in the same places with the same trigger calls (else
// the run stops with an error and the program exits with 1).
// BM_CrowdStep keeps the alert spheres from reporting each other (trigger layer against itself
// off, as the game's volumes would be); the second run lets every sphere report every other one
// as well; BM_CrowdBesideProps puts 60 bodies beside a block of touching static props.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RatioCounters.hpp"
#include "BareTriggers.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Layers.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace {
// Listens on each trigger, as the game's alert and weapon volumes do.
class Listener : public Behaviour {
public:
    static inline int64_t calls = 0;
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerStay(Collider&) override { ++calls; }
    void OnTriggerExit(Collider&) override { ++calls; }
};

constexpr float kStep = 0.02f;
constexpr float kMass = 70;
constexpr float kRadius = 0.5f;
constexpr float kHeight = 2.0f;
constexpr float kTriggerRadius = 2.0f;
constexpr int kWarmUpSteps = 100;  // time enough to bunch up
constexpr float kPropsAt = 60;      // the props' block starts this far along x, clear of the crowd

// Prop i of a square block of unit boxes standing on the ground, each touching its neighbours.
Vector3 PropPosition(int i, int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    return {kPropsAt + static_cast<float>(i % side), 0.5f, static_cast<float>(i / side)};
}

Vector3 StartPosition(int i, int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    const float spacing = 1.5f;
    return {(i % side - side * 0.5f) * spacing, 0, (i / side - side * 0.5f) * spacing};
}

// Everyone runs toward the middle at 3 units per second, as enemies chase the hero.
Vector3 Chase(const Vector3& p, float vy) {
    const Vector3 flat(-p.x, 0, -p.z);
    const float len = std::sqrt(flat.x * flat.x + flat.z * flat.z);
    const Vector3 dir = len > 1e-3f ? flat / len : Vector3(0);
    return {dir.x * 3, vy, dir.z * 3};
}

struct EngineCrowd {
    Engine engine;
    PhysicsWorld& world;
    std::vector<Rigidbody*> bodies;

    EngineCrowd(int n, bool triggersMeetTriggers, int props) : world(engine.AddSubsystem<PhysicsWorld>()) {
        Log::SetEchoToStderr(false);
        Scene& scene = engine.SetScene(std::make_unique<Scene>("Bench"));
        const int enemy = LayerFromName("Enemy"), trigger = LayerFromName("Trigger");
        if (!triggersMeetTriggers) world.IgnoreLayerCollision(trigger, trigger, true);
        GameObject& ground = scene.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {400, 1, 400};
        for (int i = 0; i < props; ++i) {
            GameObject& prop = scene.CreateObject("Prop" + std::to_string(i));
            prop.transform().SetPosition(PropPosition(i, props));
            prop.AddComponent<BoxCollider>();
        }
        for (int i = 0; i < n; ++i) {
            GameObject& go = scene.CreateObject("Enemy" + std::to_string(i));
            go.layer = enemy;
            go.transform().SetPosition(StartPosition(i, n));
            auto& capsule = go.AddComponent<CapsuleCollider>();
            capsule.center = {0, kHeight * 0.5f, 0};
            capsule.radius = kRadius;
            capsule.height = kHeight;
            auto& rb = go.AddComponent<Rigidbody>();
            rb.mass = kMass;
            rb.constraints = RigidbodyConstraints::FreezeRotation;
            GameObject& alert = scene.CreateObject("Alert", &go.transform());
            alert.layer = trigger;
            alert.transform().SetLocalPosition({0, 1, 0});
            auto& sphere = alert.AddComponent<SphereCollider>();
            sphere.radius = kTriggerRadius;
            sphere.isTrigger = true;
            alert.AddComponent<Listener>();
            bodies.push_back(&rb);
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    void Step() {
        for (Rigidbody* rb : bodies) rb->SetVelocity(Chase(rb->position(), rb->velocity().y));
        world.PhysicsStep(kStep);
    }
};

struct BareCrowd {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(200, 0.5f, 200)};
    btBoxShape propShape{btVector3(0.5f, 0.5f, 0.5f)};
    btCapsuleShape capsuleShape{kRadius, kHeight - 2 * kRadius};
    std::vector<std::unique_ptr<btCollisionObject>> level;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    BareTriggers triggers{2 * kTriggerRadius};
    uint32_t triggerRow = ~0u;

    BareCrowd(int n, bool triggersMeetTriggers, int props) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        const uint32_t enemyBit = 1u << LayerFromName("Enemy"), triggerBit = 1u << LayerFromName("Trigger");
        if (!triggersMeetTriggers) triggerRow &= ~triggerBit;
        std::vector<BareVolume> levelVolumes;
        auto addStatic = [&](btCollisionShape& shape, const Vector3& at, const Vector3& half) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&shape);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            // Bullet's static filter keeps the level from meeting itself; asleep, its bounds are
            // never computed again.
            o->setActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(o.get());
            level.push_back(std::move(o));
            ScaledShape box;
            box.half = half;
            levelVolumes.push_back({PlaceShape(box, at, QuatIdentity), 1u, ~0u, -1, false});
        };
        addStatic(groundShape, {0, -0.5f, 0}, {200, 0.5f, 200});
        for (int i = 0; i < props; ++i) addStatic(propShape, PropPosition(i, props), {0.5f, 0.5f, 0.5f});
        triggers.SetLevel(std::move(levelVolumes));
        btVector3 inertia;
        capsuleShape.calculateLocalInertia(kMass, inertia);
        for (int i = 0; i < n; ++i) {
            const Vector3 p = StartPosition(i, n);
            auto body = std::make_unique<btRigidBody>(kMass, nullptr, &capsuleShape, inertia);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, kHeight * 0.5f, p.z)));
            body->setAngularFactor(btVector3(0, 0, 0));
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
            triggers.moving.push_back({{}, enemyBit, ~0u, i, false});
            triggers.moving.push_back({{}, triggerBit, triggerRow, i, true});
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    ~BareCrowd() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : level) world.removeCollisionObject(o.get());
    }
    Vector3 Position(size_t i) const {
        const btVector3& o = bodies[i]->getWorldTransform().getOrigin();
        return {o.x(), o.y() - kHeight * 0.5f, o.z()};
    }
    void Step() {
        for (auto& b : bodies) {
            const btVector3& o = b->getWorldTransform().getOrigin();
            const Vector3 v = Chase({o.x(), o.y(), o.z()}, b->getLinearVelocity().y());
            b->setLinearVelocity(btVector3(v.x, v.y, v.z));
        }
        world.stepSimulation(kStep, 0, kStep);
        // Each body's capsule and its trigger ball, where the step left them.
        for (size_t i = 0; i < bodies.size(); ++i) {
            const btVector3& o = bodies[i]->getWorldTransform().getOrigin();
            const Vector3 c(o.x(), o.y(), o.z()), half(0, kHeight * 0.5f - kRadius, 0);
            triggers.moving[2 * i].shape = CapsuleShape(c - half, c + half, kRadius);
            triggers.moving[2 * i + 1].shape = SphereShape(c, kTriggerRadius);
        }
        triggers.Step();
    }
};

// Both worlds step in turn inside one loop, so a busy machine slows both alike.
void RunPaired(benchmark::State& state, bool triggersMeetTriggers, int n, int props) {
    EngineCrowd engine(n, triggersMeetTriggers, props);
    BareCrowd bare(n, triggersMeetTriggers, props);
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, bareTime{};
    const int64_t callsBefore = Listener::calls, bareCallsBefore = bare.triggers.calls;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine.Step();
        const auto t1 = Clock::now();
        bare.Step();
        engineTime += t1 - t0;
        bareTime += Clock::now() - t1;
    }
    // The same trigger calls, and the bodies where the other world has them.
    const int64_t calls = Listener::calls - callsBefore, bareCalls = bare.triggers.calls - bareCallsBefore;
    float gap = 0;
    for (size_t i = 0; i < engine.bodies.size(); ++i)
        gap = std::max(gap, glm::distance(engine.bodies[i]->position(), bare.Position(i)));
    if (calls != bareCalls || gap > 1e-3f) {
        std::fprintf(stderr, "the worlds differ: %lld trigger calls against %lld, bodies up to %g apart\n",
                     static_cast<long long>(calls), static_cast<long long>(bareCalls), gap);
        state.SkipWithError("the engine and the bare world ended in different states");
        return;
    }
    ReportRatio(state, engineTime, bareTime);
    const double steps = static_cast<double>(state.iterations());
    state.counters["trigger_calls"] = static_cast<double>(calls) / steps;
}
void BM_CrowdStep(benchmark::State& state) { RunPaired(state, false, static_cast<int>(state.range(0)), 0); }
void BM_CrowdStepTriggersMeetTriggers(benchmark::State& state) {
    RunPaired(state, true, static_cast<int>(state.range(0)), 0);
}
void BM_CrowdBesideProps(benchmark::State& state) { RunPaired(state, false, 60, static_cast<int>(state.range(0))); }
BENCHMARK(BM_CrowdStep)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdStepTriggersMeetTriggers)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdBesideProps)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then engine against bare Bullet for each crowd size.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Row {
        double engine, bare, ratio, calls;
    };
    std::map<std::string, Row> rows;
    bool failed = false;  // a run stopped with an error: the program fails too
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) failed |= r.error_occurred;
        for (const Run& r : runs) {
            auto get = [&r](const char* k) {
                auto it = r.counters.find(k);
                return it == r.counters.end() ? 0.0 : static_cast<double>(it->second);
            };
            rows[r.benchmark_name()] = {get("engine_us"), get("bare_us"), get("ratio"), get("trigger_calls")};
        }
    }
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-34s %7s %10s %10s %7s %14s\n", "run", "N", "engine us", "bare us", "ratio",
                "trigger calls");
    for (const char* name : {"BM_CrowdStep", "BM_CrowdStepTriggersMeetTriggers", "BM_CrowdBesideProps"})
        for (int n : {50, 200, 300, 500, 1000}) {
            auto it = reporter.rows.find(std::string(name) + "/" + std::to_string(n));
            if (it == reporter.rows.end()) continue;
            const auto& r = it->second;
            std::printf("%-34s %7d %10.1f %10.1f %7.2f %14.0f\n", name, n, r.engine, r.bare, r.ratio, r.calls);
        }
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
