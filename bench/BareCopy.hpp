#pragma once
// A bare Bullet world copied from the engine's, object for object and in the same order, before
// either has stepped, with the trigger work beside it (BareTriggers.hpp). Each step it takes the
// bodies' poses, velocities and forces from the engine's bodies as the game left them, so both
// worlds stay alike as long as both do the same; volumes on bodies keep the pose they had on
// their body at the start (a bare world has no animated joints).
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

