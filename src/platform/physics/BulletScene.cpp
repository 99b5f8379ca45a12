#include "platform/physics/BulletScene.hpp"

BulletScene::BulletScene() {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Static colliders are refreshed one by one when a script moves them, not every step.
    world_.setForceUpdateAllAabbs(false);
}

std::unique_ptr<btCollisionShape> MakeBulletShape(const ScaledShape& s) {
    switch (s.kind) {
        case ShapeKind::Box:
            return std::make_unique<btBoxShape>(ToBt(s.half));
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ShapeKind::Capsule:
            if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(s.radius, 2 * s.halfSegment);
            if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, 2 * s.halfSegment);
            return std::make_unique<btCapsuleShape>(s.radius, 2 * s.halfSegment);
    }
    return std::make_unique<btEmptyShape>();
}
