#pragma once
// A bare Bullet world copied from the engine's, object for object and in the same order, before
// either has stepped, with the trigger work beside it (BareTriggers.hpp). Each step it takes the
// bodies' poses, velocities and forces from the engine's bodies as the game left them, so both
// worlds stay alike as long as both do the same; volumes on bodies keep the pose they had on
// their body at the start (a bare world has no animated joints). The engine builds a body anew
// when the scene's hierarchy changes (the level's first frame adds objects): the copy then
// builds its own again the same way, in the same order, so both broadphases stay alike too.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BareTriggers.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BulletScene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

using BenchClock = std::chrono::steady_clock;

// Bullet pairs two objects only when one of them is a body Bullet moves; the layers decide the rest.
class BareMovingPairs : public btOverlapFilterCallback {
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
    BareMovingPairs filter;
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
    BenchClock::duration inputTime{};   // taking the game's poses and velocities
    std::vector<float> steps;      // the engine's steps not yet taken here
    PhysicsWorld* engineWorld = nullptr;
    const Scene* scene = nullptr;
    int64_t builtSeen = 0;       // the engine's body builds the copy has followed
    unsigned hierarchySeen = 0;  // the scene's hierarchy as the copy last followed it
    int newestProxy = 0;         // the newest broadphase proxy among the engine's objects then
    std::map<const Rigidbody*, size_t> bodyOf;  // index into `bodies`
    std::vector<btCollisionObject*> statics;    // the static level's objects, in the order made
    std::string lost;  // why the copy could not follow the engine: it takes nothing more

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

    static const Rigidbody* OwnerOf(const btRigidBody& engineBody) {
        return static_cast<const BodyBinding*>(engineBody.getUserPointer())->owner;
    }

    // A body like the engine's, added to this world.
    std::unique_ptr<btRigidBody> CopyBody(const btRigidBody& engineBody) {
        btCollisionShape* shape = Clone(*engineBody.getCollisionShape());
        const Rigidbody& rb = *OwnerOf(engineBody);
        const float mass = rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
        body->setCollisionFlags(engineBody.getCollisionFlags());
        body->setWorldTransform(engineBody.getWorldTransform());
        body->setInterpolationWorldTransform(engineBody.getInterpolationWorldTransform());
        body->forceActivationState(engineBody.getActivationState());
        body->setLinearFactor(engineBody.getLinearFactor());
        body->setAngularFactor(engineBody.getAngularFactor());
        body->setDamping(engineBody.getLinearDamping(), engineBody.getAngularDamping());
        // Gravity comes with the forces the engine's body carries into each step.
        body->setFlags(engineBody.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        const btBroadphaseProxy& proxy = *engineBody.getBroadphaseHandle();
        world.addRigidBody(body.get(), proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
        body->setGravity(btVector3(0, 0, 0));
        body->setLinearVelocity(engineBody.getLinearVelocity());
        body->setAngularVelocity(engineBody.getAngularVelocity());
        return body;
    }

    // Copies every object of the engine's world in its order, before either world has stepped.
    BareWorld(PhysicsWorld& engineWorld, const std::vector<std::pair<uint32_t, uint32_t>>& layerRows,
              const Collider& alertVolume)
        : engineWorld(&engineWorld),
          scene(&alertVolume.gameObject().scene()),
          builtSeen(engineWorld.bodiesBuilt()),
          hierarchySeen(scene->hierarchyVersion()) {
        const btDiscreteDynamicsWorld& engine = engineWorld.bulletWorld();
        world.setGravity(engine.getGravity());
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        std::vector<BareVolume> level;
        std::vector<std::pair<int, btCollisionObject*>> made;  // the static ones, by proxy
        const auto& all = engine.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            btCollisionObject& from = *all[i];
            newestProxy = std::max(newestProxy, from.getBroadphaseHandle()->m_uniqueId);
            if (btRigidBody* engineBody = btRigidBody::upcast(&from)) {
                auto body = CopyBody(*engineBody);
                bodyOf[OwnerOf(*engineBody)] = bodies.size();
                bodies.emplace_back(engineBody, body.get());
                objects.push_back(std::move(body));
            } else {
                auto object = std::make_unique<btCollisionObject>();
                object->setCollisionShape(Clone(*from.getCollisionShape()));
                object->setCollisionFlags(from.getCollisionFlags());
                object->setWorldTransform(from.getWorldTransform());
                object->forceActivationState(from.getActivationState());
                const btBroadphaseProxy& proxy = *from.getBroadphaseHandle();
                world.addCollisionObject(object.get(), proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
                made.emplace_back(proxy.m_uniqueId, object.get());
                objects.push_back(std::move(object));
            }
        }
        std::sort(made.begin(), made.end());
        for (auto& [proxy, object] : made) statics.push_back(object);
        // The volumes, as the scene holds them: the level's where they stand, the others on the
        // body that carries them.
        for (GameObject* go : scene->AllObjects())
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
        if (engineWorld->bodiesBuilt() != builtSeen || scene->hierarchyVersion() != hierarchySeen) Follow();
        // A body the engine took away without building it anew has been freed.
        if (engineWorld->bulletWorld().getNumCollisionObjects() != static_cast<int>(objects.size()))
            lost = "the engine's world lost or gained objects";
        if (!lost.empty()) return;
        const auto t0 = BenchClock::now();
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
        inputTime += BenchClock::now() - t0;
    }

    // The engine looked at its colliders again since the last step. After a change of the scene's
    // hierarchy it refreshes the bounds of every collider of the static level, in the order they
    // were made, and then builds every body anew, one by one: each leaves the world and a new one
    // comes in. The broadphase numbers its proxies as they come and keeps the refreshed ones in a
    // new order, so this world does the same in the same order, and both stay alike.
    void Follow() {
        if (scene->hierarchyVersion() != hierarchySeen) {
            hierarchySeen = scene->hierarchyVersion();
            for (btCollisionObject* o : statics) world.updateSingleAabb(o);
        }
        std::vector<std::pair<int, btRigidBody*>> built;
        const auto& all = engineWorld->bulletWorld().getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i)
            if (btRigidBody* b = btRigidBody::upcast(all[i]); b && b->getBroadphaseHandle()->m_uniqueId > newestProxy)
                built.emplace_back(b->getBroadphaseHandle()->m_uniqueId, b);
        std::sort(built.begin(), built.end());
        if (static_cast<int64_t>(built.size()) != engineWorld->bodiesBuilt() - builtSeen) {
            lost = "the engine built a body more than once in a step";
            return;
        }
        for (auto& [proxy, engineBody] : built) {
            const auto at = bodyOf.find(OwnerOf(*engineBody));
            if (at == bodyOf.end()) {
                lost = "the engine built a body the copy never had";
                return;
            }
            auto& [engineSide, ours] = bodies[at->second];
            auto object = std::find_if(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == ours; });
            world.removeRigidBody(ours);
            auto body = CopyBody(*engineBody);
            engineSide = engineBody;
            ours = body.get();
            *object = std::move(body);
            newestProxy = proxy;
        }
        builtSeen = engineWorld->bodiesBuilt();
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

    // What differs from the engine's world: bodies more than 1e-4 apart, or other solids in the
    // alert volume than `engineHeld` (the engine's); "" when nothing does.
    std::string Differences(const std::set<const Collider*>& engineHeld) const {
        if (!lost.empty()) return lost;
        float gap = 0;
        for (const auto& [engineBody, body] : bodies)
            gap = std::max(gap, engineBody->getWorldTransform().getOrigin().distance(body->getWorldTransform().getOrigin()));
        std::set<const Collider*> held;
        for (uint32_t i : triggers.HeldByMoving(alert))
            if (!movingColliders[i]->isTrigger) held.insert(movingColliders[i]);
        if (gap <= 1e-4f && held == engineHeld) return "";
        char line[200];
        std::snprintf(line, sizeof line, "bodies up to %g apart; the alert volume holds %zu solids here, %zu in Bullet",
                      gap, engineHeld.size(), held.size());
        return line;
    }
};

