#pragma once
// Queries and settings of the active physics world, for game code.
#include <vector>

#include "platform/core/Layers.hpp"
#include "platform/core/Math.hpp"
#include "platform/physics/RaycastHit.hpp"

class Collider;

class Physics {
public:
    // Whether queries count trigger volumes (true unless the game says otherwise).
    static inline bool queriesHitTriggers = true;

    // True when a collider on a layer in `mask` overlaps the capsule from a to b of `radius`.
    static bool CheckCapsule(const Vector3& a, const Vector3& b, float radius, LayerMask mask = LayerMask::All());
    // True when a collider on a layer in `mask` overlaps the ball.
    static bool CheckSphere(const Vector3& center, float radius, LayerMask mask = LayerMask::All());
    // Every collider on a layer in `mask` that overlaps the ball.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                LayerMask mask = LayerMask::All());
    // The nearest collider on a layer in `mask` that the ray from `origin` along `direction` meets
    // within `maxDistance`, written to `hit`. Solid colliders are seen as of the last physics step.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                        LayerMask mask = LayerMask::All());
    // Colliders on layers a and b stop (or start again) colliding and triggering each other.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
};
