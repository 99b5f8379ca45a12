/*
 * Forwards each static call to the PhysicsWorld the engine offers at that moment, passing
 * queriesHitTriggers along with the queries. The world is looked up afresh on each call, so no
 * pointer to it can go stale here. With no world the queries find nothing, the setters do nothing
 * and gravity has a fixed fallback.
 */
#include "platform/physics/Physics.hpp"

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/ShapeGeometry.hpp"

bool Physics::CheckCapsule(const Vector3& a, const Vector3& b, float radius, LayerMask mask) {
    PhysicsWorld* world = Engine::Service<PhysicsWorld>();
    return world && world->CheckShape(CapsuleShape(a, b, radius), mask, queriesHitTriggers);
}

bool Physics::CheckSphere(const Vector3& center, float radius, LayerMask mask) {
    PhysicsWorld* world = Engine::Service<PhysicsWorld>();
    return world && world->CheckShape(SphereShape(center, radius), mask, queriesHitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask) {
    PhysicsWorld* world = Engine::Service<PhysicsWorld>();
    if (!world) return {};
    return world->OverlapShape(SphereShape(center, radius), mask, queriesHitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      LayerMask mask) {
    PhysicsWorld* world = Engine::Service<PhysicsWorld>();
    // Without a world `hit` is left untouched, so read it only after a true result.
    return world && world->Raycast(origin, direction, maxDistance, hit, mask, queriesHitTriggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* world = Engine::Service<PhysicsWorld>()) world->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* world = Engine::Service<PhysicsWorld>();
    return world && world->GetIgnoreLayerCollision(a, b);
}

Vector3 Physics::gravity() {
    PhysicsWorld* world = Engine::Service<PhysicsWorld>();
    return world ? world->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& g) {
    // With no world the value is dropped, not kept for a world that comes later.
    if (PhysicsWorld* world = Engine::Service<PhysicsWorld>()) world->SetGravity(g);
}
