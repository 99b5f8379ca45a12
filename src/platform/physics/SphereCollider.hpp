#pragma once
// A ball of `radius` around `center`; the largest axis of the object's scale scales the radius.
#include "platform/core/Reflect.hpp"
#include "platform/physics/Collider.hpp"

class SphereCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;

    LocalShape localShape() const override {
        LocalShape s;
        s.kind = ShapeKind::Sphere;
        s.center = center;
        s.radius = radius;
        return s;
    }

    QM_COMPONENT(SphereCollider, fields(isTrigger, center, radius))
};
