// Ray casts: solid colliders through Bullet's own ray test of its world; trigger volumes, which
// have no Bullet objects, through Bullet's ray test of one shape at a time.
#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/RaycastHit.hpp"

namespace {
// Far enough for any level, near enough for Bullet's single-precision ray fractions.
constexpr float kFarthest = 1e6f;

// Keeps the nearest hit on a collider the mask and trigger setting allow.
class NearestHit : public btCollisionWorld::ClosestRayResultCallback {
public:
    NearestHit(const btVector3& from, const btVector3& to, LayerMask mask)
        : ClosestRayResultCallback(from, to), mask_(mask) {}
    Collider* collider = nullptr;

    // Layers are ours, not Bullet's filter groups: every object is looked at.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = ColliderOf(*r.m_collisionObject, r.m_localShapeInfo);
        if (!c || c->isDestroyed() || !mask_.Contains(c->gameObject().layer)) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    static Collider* ColliderOf(const btCollisionObject& o, const btCollisionWorld::LocalShapeInfo* part) {
        if (o.getUserIndex() == kOwnerCollider) return static_cast<Collider*>(o.getUserPointer());
        if (o.getUserIndex() != kOwnerBody) return nullptr;
        const auto& solids = static_cast<const BodyBinding*>(o.getUserPointer())->solids;
        if (solids.size() == 1) return solids[0];
        // A compound names the child it hit.
        const int child = part ? part->m_triangleIndex : -1;
        return child >= 0 && child < static_cast<int>(solids.size()) ? solids[static_cast<size_t>(child)] : nullptr;
    }
    LayerMask mask_;
};

// True when the segment from `from` to `to` passes through the box (slab test).
bool SegmentTouchesBox(const Vector3& from, const Vector3& to, const Vector3& min, const Vector3& max) {
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = to[axis] - from[axis];
        if (std::fabs(d) < 1e-12f) {
            if (from[axis] < min[axis] || from[axis] > max[axis]) return false;
            continue;
        }
        float t0 = (min[axis] - from[axis]) / d, t1 = (max[axis] - from[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                           LayerMask mask, bool hitTriggers) {
    const float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0)) return false;
    Impl& m = *impl_;
    if (m.structureDirty) m.SyncStructure();  // colliders that joined since the step are in Bullet
    const float reach = std::min(maxDistance, kFarthest);
    const Vector3 end = origin + direction / length * reach;
    const btVector3 from = ToBt(origin), to = ToBt(end);
    NearestHit nearest(from, to, mask);
    m.bullet.world().rayTest(from, to, nearest);
    if (hitTriggers) {
        const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
        for (auto& slot : m.colliders) {
            Collider& c = *slot->owner;
            if (!c.isTrigger || c.isDestroyed() || !mask.Contains(c.gameObject().layer)) continue;
            const WorldShape& w = m.ShapeOf(*slot, c.localShape());
            if (!SegmentTouchesBox(origin, end, w.min, w.max)) continue;
            const Transform& t = c.transform();
            const ScaledShape scaled = ScaleShape(c.localShape(), t.lossyScale());
            const Quaternion q = t.rotation();
            const btTransform pose = ToBt(t.position() + q * scaled.center, q);
            const std::unique_ptr<btCollisionShape> shape = MakeBulletShape(scaled);
            btCollisionObject probe;
            probe.setCollisionShape(shape.get());
            probe.setWorldTransform(pose);
            probe.setUserPointer(&c);
            probe.setUserIndex(kOwnerCollider);
            btCollisionWorld::rayTestSingle(fromPose, toPose, &probe, shape.get(), pose, nearest);
        }
    }
    if (!nearest.collider || !nearest.hasHit()) return false;
    hit.point = FromBt(nearest.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(nearest.m_hitNormalWorld));
    hit.distance = nearest.m_closestHitFraction * reach;
    hit.collider = nearest.collider;
    return true;
}
