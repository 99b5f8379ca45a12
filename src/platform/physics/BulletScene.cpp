#include "platform/physics/BulletScene.hpp"

BulletScene::BulletScene() {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Static colliders are refreshed one by one when a script moves them, not every step.
    world_.setForceUpdateAllAabbs(false);
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
}

void BulletScene::AddStatic(btCollisionObject& object, int group, int mask) {
    // Bullet recomputes the bounds of every active object each step; a sleeping static one
    // still stops bodies, and is refreshed by hand when a script moves it.
    object.setActivationState(ISLAND_SLEEPING);
    world_.addCollisionObject(&object, group, mask);
}

bool MovingPairsOnly::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const auto* x = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* y = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (x->isStaticOrKinematicObject() && y->isStaticOrKinematicObject()) return false;
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) && (b->m_collisionFilterGroup & a->m_collisionFilterMask);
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
