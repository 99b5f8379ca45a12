#pragma once
// A capsule `height` long end to end (caps included) along axis `direction` (0 x, 1 y, 2 z),
// of `radius`, around `center`.
#include "platform/core/Reflect.hpp"
#include "platform/physics/Collider.hpp"

class CapsuleCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    LocalShape localShape() const override {
        LocalShape s;
        s.kind = ShapeKind::Capsule;
        s.center = center;
        s.radius = radius;
        s.height = height;
        s.direction = direction;
        return s;
    }

    QM_COMPONENT(CapsuleCollider, fields(isTrigger, center, radius, height, direction))
};
