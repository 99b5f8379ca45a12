#pragma once
// A box volume: `size` along the object's axes around `center` (object space, before scaling).
#include "platform/core/Reflect.hpp"
#include "platform/physics/Collider.hpp"

class BoxCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    LocalShape localShape() const override {
        LocalShape s;
        s.kind = ShapeKind::Box;
        s.center = center;
        s.size = size;
        return s;
    }

    QM_COMPONENT(BoxCollider, fields(isTrigger, center, size))
};
