#pragma once
// The physics subsystem: it owns the Bullet world, keeps it in step with the scene's bodies and
// colliders, and decides trigger overlaps itself (exact shape tests, no contact manifolds).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Layers.hpp"
#include "platform/core/Math.hpp"
#include "platform/physics/ForceMode.hpp"

class Collider;
class Rigidbody;
class btDiscreteDynamicsWorld;
struct RaycastHit;
struct WorldShape;

class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Scripts' transform writes go to Bullet, one Bullet step of dt, bodies' results go back to
    // their transforms, then trigger enter, stay and exit are delivered.
    void PhysicsStep(float dt) override;
    // Colliders and bodies of a scene that began before this world existed join it.
    void SceneBegun(Scene& scene) override;
    // Every trigger sees what it holds leave while the whole scene still exists.
    void SceneEnding(Scene& scene) override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    // Whether colliders on layers a and b pass through each other and ignore each other's triggers.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Physics steps taken so far.
    int64_t stepCount() const;
    // The Bullet world itself, for measurements against bare Bullet; nothing else may touch it.
    btDiscreteDynamicsWorld& bulletWorld();
    // Bullet bodies built so far. A body is built anew whenever its colliders or settings change,
    // or the scene's hierarchy does, so a copy of the Bullet world holds stale bodies once this
    // has moved on.
    int64_t bodiesBuilt() const;

    // True when a collider on a layer in `mask` overlaps the shape (triggers count when asked).
    bool CheckShape(const WorldShape& shape, LayerMask mask, bool hitTriggers);
    // Every such collider, in the order they joined the world.
    std::vector<Collider*> OverlapShape(const WorldShape& shape, LayerMask mask, bool hitTriggers);
    // The nearest such collider along the ray (solids as Bullet holds them after the last step).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                 LayerMask mask, bool hitTriggers);

    // --- called by the components themselves ---
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    // The body's velocities and pushes.
    Vector3 BodyVelocity(Rigidbody& b, bool angular);
    void SetBodyVelocity(Rigidbody& b, const Vector3& v, bool angular);
    void PushBody(Rigidbody& b, const Vector3& value, ForceMode mode, const Vector3* worldPoint);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
