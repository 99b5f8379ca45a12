// One physics step of Level1 with N zombies crowding the hero, as close around him as they fit
// (his alert volume reaches 4 units; he is held in place, nobody dies and the countdown does not
// run out, so the crowd stays on him), with their whole logic running: chase, attack choice,
// animators posing the rigs, claw and sword volumes. Against it, a bare Bullet world holding the
// same level and bodies, copied from the engine's Bullet world before either steps; each step it
// takes the bodies' poses, velocities and forces as the game's logic left them, steps, and does the same
// trigger work the cheapest way we know (BareTriggers.hpp; its claw and sword volumes keep their
// rest pose on their bodies). The engine's figure is a whole 0.02 s frame without drawing.
// Set-up and tear-down check that both worlds hold every body in the same place and that the
// alert volume holds the same enemies in both; a difference stops the run with an error.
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

#include "BareTriggers.hpp"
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
#include "platform/physics/BulletScene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/runtime/GameServices.hpp"
#include "player/HealthBar.hpp"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;
constexpr int kWarmUpFrames = 50;
const Vector3 kHeroAt{0, 0, 2};  // where Level1 puts him

// Level1 as its file gives it, with `enemies` more zombies on a grid of 0.8 around the hero,
// nearest first, the three kinds in turn.
std::string LevelText(int enemies) {
    std::ifstream file(SceneFilePath("Level1"));
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json level;
    std::string error;
    if (!SceneLoader::ParseJson(text.str(), "Level1", level, error)) throw std::runtime_error(error);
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

// Bullet pairs two objects only when one of them is a body Bullet moves; the layers decide the rest.
class MovingPairsOnly : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const auto* x = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* y = static_cast<const btCollisionObject*>(b->m_clientObject);
        if (x->isStaticOrKinematicObject() && y->isStaticOrKinematicObject()) return false;
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) && (b->m_collisionFilterGroup & a->m_collisionFilterMask);
    }
};

// The bare world: a copy of the engine's Bullet world and the trigger work beside it.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    MovingPairsOnly filter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::pair<btRigidBody*, btRigidBody*>> bodies;  // the engine's and ours, in step
    BareTriggers triggers{2.0f};
    // A volume on a body, kept where it stood on it at the start.
    struct OnBody {
        size_t body;
        ScaledShape scaled;
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<OnBody> onBodies;  // alongside triggers.moving
    std::vector<const Collider*> movingColliders;  // alongside triggers.moving
    uint32_t alert = 0;            // the alert volume among the moving volumes
    Clock::duration inputTime{};   // taking the game's poses and velocities
    std::vector<float> steps;      // the engine's steps not yet taken here

    ~BareWorld() {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            if (auto* body = btRigidBody::upcast(it->get())) world.removeRigidBody(body);
            else world.removeCollisionObject(it->get());
        }
    }

    btCollisionShape* Clone(const btCollisionShape& s) {
        std::unique_ptr<btCollisionShape> copy;
        switch (s.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                copy = std::make_unique<btBoxShape>(static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin());
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                copy = std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(s).getRadius());
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& c = static_cast<const btCapsuleShape&>(s);
                if (c.getUpAxis() == 0) copy = std::make_unique<btCapsuleShapeX>(c.getRadius(), 2 * c.getHalfHeight());
                else if (c.getUpAxis() == 2) copy = std::make_unique<btCapsuleShapeZ>(c.getRadius(), 2 * c.getHalfHeight());
                else copy = std::make_unique<btCapsuleShape>(c.getRadius(), 2 * c.getHalfHeight());
                break;
            }
            case COMPOUND_SHAPE_PROXYTYPE: {
                const auto& c = static_cast<const btCompoundShape&>(s);
                auto compound = std::make_unique<btCompoundShape>(false, c.getNumChildShapes());
                for (int i = 0; i < c.getNumChildShapes(); ++i)
                    compound->addChildShape(c.getChildTransform(i), Clone(*c.getChildShape(i)));
                copy = std::move(compound);
                break;
            }
            default:
                copy = std::make_unique<btEmptyShape>();
        }
        // Exactly the engine's dimensions, not a round trip through the margin.
        if (auto* convex = dynamic_cast<btConvexInternalShape*>(copy.get())) {
            const auto& from = static_cast<const btConvexInternalShape&>(s);
            convex->setMargin(from.getMargin());
            convex->setImplicitShapeDimensions(from.getImplicitShapeDimensions());
        }
        shapes.push_back(std::move(copy));
        return shapes.back().get();
    }

    // Copies every object of the engine's world in its order, before either world has stepped.
    BareWorld(btDiscreteDynamicsWorld& engine, const std::vector<std::pair<uint32_t, uint32_t>>& layerRows,
              const Collider& alertVolume) {
        world.setGravity(engine.getGravity());
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        std::vector<BareVolume> level;
        const auto& all = engine.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            btCollisionObject& from = *all[i];
            btCollisionShape* shape = Clone(*from.getCollisionShape());
            const int group = from.getBroadphaseHandle()->m_collisionFilterGroup;
            const int mask = from.getBroadphaseHandle()->m_collisionFilterMask;
            if (btRigidBody* engineBody = btRigidBody::upcast(&from)) {
                const Rigidbody& rb = *static_cast<const BodyBinding*>(engineBody->getUserPointer())->owner;
                const float mass = rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-4f);
                btVector3 inertia(0, 0, 0);
                if (mass > 0) shape->calculateLocalInertia(mass, inertia);
                auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
                body->setCollisionFlags(engineBody->getCollisionFlags());
                body->setWorldTransform(engineBody->getWorldTransform());
                body->setInterpolationWorldTransform(engineBody->getInterpolationWorldTransform());
                body->forceActivationState(engineBody->getActivationState());
                body->setLinearFactor(engineBody->getLinearFactor());
                body->setAngularFactor(engineBody->getAngularFactor());
                body->setDamping(engineBody->getLinearDamping(), engineBody->getAngularDamping());
                // Gravity comes with the forces the engine's body carries into each step.
                body->setFlags(engineBody->getFlags() | BT_DISABLE_WORLD_GRAVITY);
                world.addRigidBody(body.get(), group, mask);
                body->setGravity(btVector3(0, 0, 0));
                body->setLinearVelocity(engineBody->getLinearVelocity());
                body->setAngularVelocity(engineBody->getAngularVelocity());
                bodies.emplace_back(engineBody, body.get());
                objects.push_back(std::move(body));
            } else {
                auto object = std::make_unique<btCollisionObject>();
                object->setCollisionShape(shape);
                object->setCollisionFlags(from.getCollisionFlags());
                object->setWorldTransform(from.getWorldTransform());
                object->forceActivationState(from.getActivationState());
                world.addCollisionObject(object.get(), group, mask);
                objects.push_back(std::move(object));
            }
        }
        // The volumes, as the scene holds them: the level's where they stand, the others on the
        // body that carries them.
        std::map<const Rigidbody*, size_t> bodyOf;
        for (size_t b = 0; b < bodies.size(); ++b)
            bodyOf[static_cast<const BodyBinding*>(bodies[b].first->getUserPointer())->owner] = b;
        Scene& scene = alertVolume.gameObject().scene();
        for (GameObject* go : scene.AllObjects())
            for (Collider* c : go->GetComponents<Collider>()) {
                if (!c->isActiveAndEnabled()) continue;
                const int layer = go->layer & 31;
                BareVolume v{c->worldShape(), layerRows[layer].first, layerRows[layer].second, -1, c->isTrigger};
                const Rigidbody* rb = c->attachedRigidbody();
                if (!rb) {
                    level.push_back(v);
                    continue;
                }
                const size_t b = bodyOf.at(rb);
                const btTransform& pose = bodies[b].second->getWorldTransform();
                const Quaternion inverse = glm::inverse(FromBt(pose.getRotation()));
                const Transform& t = c->transform();
                v.body = static_cast<int>(b);
                if (c == &alertVolume) alert = static_cast<uint32_t>(triggers.moving.size());
                onBodies.push_back({b, ScaleShape(c->localShape(), t.lossyScale()),
                                    inverse * (t.position() - FromBt(pose.getOrigin())), inverse * t.rotation()});
                triggers.moving.push_back(v);
                movingColliders.push_back(c);
            }
        triggers.SetLevel(std::move(level));
    }

    // Inside the engine's step of dt, before Bullet moves anything: the game's poses, velocities
    // and forces (gravity included), and the damping worked out for that step length.
    void TakeInputs(float dt) {
        const auto t0 = Clock::now();
        steps.push_back(dt);
        for (auto& [engineBody, body] : bodies) {
            body->setDamping(engineBody->getLinearDamping(), engineBody->getAngularDamping());
            body->setWorldTransform(engineBody->getWorldTransform());
            body->setInterpolationWorldTransform(engineBody->getInterpolationWorldTransform());
            body->setLinearVelocity(engineBody->getLinearVelocity());
            body->setAngularVelocity(engineBody->getAngularVelocity());
            // Gravity and the game's pushes, as the engine's body holds them for this step.
            body->clearForces();
            body->applyCentralForce(engineBody->getTotalForce());
            body->applyTorque(engineBody->getTotalTorque());
        }
        inputTime += Clock::now() - t0;
    }

    // The steps the engine took since the last call, each as long as the engine's.
    void Step() {
        for (float dt : steps) world.stepSimulation(dt, 0, dt);
        if (steps.empty()) return;
        steps.clear();
        for (size_t i = 0; i < onBodies.size(); ++i) {
            const OnBody& o = onBodies[i];
            const btTransform& pose = bodies[o.body].second->getWorldTransform();
            const Quaternion q = FromBt(pose.getRotation());
            triggers.moving[i].shape = PlaceShape(o.scaled, FromBt(pose.getOrigin()) + q * o.position, q * o.rotation);
        }
        triggers.Step();
    }

    // Bodies further apart than this between the two worlds, or enemies held by one alert volume
    // and not the other: what differs, or "" when nothing does.
    std::string Differences(const AlertWatch& watch) const {
        float gap = 0;
        for (const auto& [engineBody, body] : bodies)
            gap = std::max(gap, engineBody->getWorldTransform().getOrigin().distance(body->getWorldTransform().getOrigin()));
        std::set<const Collider*> held;
        for (uint32_t i : triggers.HeldByMoving(alert))
            if (!movingColliders[i]->isTrigger) held.insert(movingColliders[i]);
        if (gap <= 1e-4f && held == watch.held) return "";
        char line[200];
        std::snprintf(line, sizeof line, "bodies up to %g apart; the alert volume holds %zu solids here, %zu in Bullet",
                      gap, watch.held.size(), held.size());
        return line;
    }
};

struct CrowdedLevel {
    Engine engine;
    PhysicsWorld* world = nullptr;
    AlertWatch* watch = nullptr;
    std::unique_ptr<BareWorld> bare;

    explicit CrowdedLevel(int enemies) {
        Log::SetEchoToStderr(false);
        const char* assets = std::getenv("QM_ASSET_DIR");
        Application::SetAssetsPath(assets ? assets : QM_ASSET_DIR);
        Input::Reset();
        Screen::SetSize(1280, 720);
        Random::Seed(1);
        RegisterPlatformComponents();
        RegisterGameComponents();
        AddGameServices(engine, /*recordAudio=*/true);
        world = engine.GetSubsystem<PhysicsWorld>();
        std::string error;
        auto scene = SceneLoader::FromText("Level1", LevelText(enemies), "Level1 with a crowd", error);
        if (!scene) throw std::runtime_error(error);
        engine.SetScene(std::move(scene));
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
        bare = std::make_unique<BareWorld>(world->bulletWorld(), rows, *alert);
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
    if (std::string why = level.bare->Differences(*level.watch); !why.empty()) {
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
    if (std::string why = level.bare->Differences(*level.watch); !why.empty()) {
        state.SkipWithError(("the worlds differ at the end: " + why).c_str());
        return;
    }
    const double steps = static_cast<double>(state.iterations());
    const double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / steps;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / steps;
    state.counters["engine_us"] = engineUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = engineUs / bareUs;
    state.counters["alerted"] = static_cast<double>(level.watch->held.size());
    state.counters["bare_pairs"] = static_cast<double>(level.bare->triggers.pairs());
}
BENCHMARK(BM_EnemiesStep)->Arg(20)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then engine against bare Bullet for each crowd.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::map<std::string, double>> rows;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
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
    return 0;
}
