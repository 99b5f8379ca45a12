#pragma once
// Inside the physics module only: the Bullet world and the Bullet objects made for colliders
// and bodies, each owned here and removed from the world when it goes.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/physics/ShapeGeometry.hpp"

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// Lets the broadphase pair two objects only when one of them moves under Bullet's own hand:
// the static level and kinematic bodies never push each other, so their pairs would only cost
// narrow-phase tests every step. Otherwise the layer groups and masks decide.
class MovingPairsOnly : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Bullet's pools for contact manifolds and collision algorithms, sized for a level's crowd rather
// than Bullet's default of 4096 each (4 MB held from the start); a busier scene spills over into
// ordinary allocations, so nothing breaks past it.
inline btDefaultCollisionConstructionInfo LevelSizedPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

// The Bullet world with its parts, in the order Bullet needs them built and torn down.
class BulletScene {
public:
    BulletScene();
    btDiscreteDynamicsWorld& world() { return world_; }
    // One Bullet step of exactly dt (our own loop keeps the fixed step).
    void Step(float dt) { world_.stepSimulation(dt, 0, dt); }

    // Adds a collider of the static level; it sleeps, so Bullet leaves its bounds alone.
    void AddStatic(btCollisionObject& object, int group, int mask);

private:
    MovingPairsOnly filter_;  // first: the pair cache refers to it until the end
    btDefaultCollisionConfiguration config_{LevelSizedPools()};
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
};

class Collider;
class Rigidbody;

// What a Bullet object's user index says its user pointer is, for ray casts to find the collider.
enum BulletOwner : int { kOwnerCollider = 1, kOwnerBody = 2 };

// A Bullet shape at its own origin for a scaled collider shape (its centre is not applied).
std::unique_ptr<btCollisionShape> MakeBulletShape(const ScaledShape& s);

// A solid collider of the static level.
struct StaticBinding {
    btDiscreteDynamicsWorld* world = nullptr;
    ScaledShape scaled;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    StaticBinding() = default;
    StaticBinding(const StaticBinding&) = delete;
    StaticBinding& operator=(const StaticBinding&) = delete;
    ~StaticBinding() {
        if (object) world->removeCollisionObject(object.get());
    }
};

// A body with the shapes of its solid colliders. `offset` is the Bullet body's frame in its
// object's frame (the sole collider's centre, or nothing for a compound).
struct BodyBinding {
    btDiscreteDynamicsWorld* world = nullptr;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the compound, if any, comes last
    std::unique_ptr<btRigidBody> body;
    btTransform offset = btTransform::getIdentity();
    btTransform offsetInverse = btTransform::getIdentity();
    std::vector<Collider*> solids;  // the colliders of its shape, in compound child order
    const Rigidbody* owner = nullptr;  // the component it stands for
    BodyBinding() = default;
    BodyBinding(const BodyBinding&) = delete;
    BodyBinding& operator=(const BodyBinding&) = delete;
    ~BodyBinding() {
        if (body) world->removeRigidBody(body.get());
    }
};
