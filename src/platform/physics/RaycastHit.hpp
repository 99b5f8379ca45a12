#pragma once
// What a ray cast struck first.
#include "platform/core/Math.hpp"

class Collider;

struct RaycastHit {
    Vector3 point{0, 0, 0};   // where the ray met the surface, in world space
    Vector3 normal{0, 0, 0};  // the surface's outward normal there
    float distance = 0;       // from the ray's origin to `point`
    Collider* collider = nullptr;
};
