/*
 * Registers colliders and bodies in slots, runs the physics step, and answers overlap queries and
 * velocity or force calls. Registering or leaving only edits the slot lists and raises dirty
 * flags; SyncStructure acts on these at the start of the next step, or sooner when a ray cast or
 * body call needs it. A step then carries script moves into Bullet, steps it, copies the poses
 * back and looks for triggers. Transform change stamps, shared by both copying passes, tell a
 * script's move from the world's own writes. Overlap queries read shapes from the live transforms,
 * not from Bullet.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>

#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/Rigidbody.hpp"

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world keep their velocity and forget the world.
    for (auto& b : impl_->bodies) {
        Rigidbody& rb = *b->owner;
        // A body that was never synced has no binding, so the velocity already stored on the
        // component stands.
        if (b->binding) {
            rb.detachedVelocity_ = FromBt(b->binding->body->getLinearVelocity());
            rb.detachedAngularVelocity_ = FromBt(b->binding->body->getAngularVelocity());
        }
        rb.world_ = nullptr;
        rb.slot_ = nullptr;
    }
    for (auto& s : impl_->colliders) {
        s->owner->world_ = nullptr;
        s->owner->slot_ = nullptr;
    }
}

// A second call for the same collider does nothing. No Bullet object is made here: the new slot
// starts with attachDirty set, so the next sync finds its body or gives it a static object.
void PhysicsWorld::Register(Collider& c) {
    if (c.slot_) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->owner = &c;
    slot->index = impl_->colliders.size();
    // Indexes shift when a collider leaves, but a serial stays with its slot.
    slot->serial = impl_->nextSerial++;
    c.world_ = this;
    c.slot_ = slot.get();
    impl_->colliders.push_back(std::move(slot));
    impl_->structureDirty = true;
}

void PhysicsWorld::Unregister(Collider& c) {
    ColliderSlot* s = c.slot_;
    if (!s) return;
    // The tracker is told while the collider still has its slot and world.
    impl_->tracker.Forget(c);
    if (s->body) {
        std::erase(s->body->attached, s);
        // The Bullet body was built with this collider's shape and must be built without it. A
        // trigger was never part of it.
        if (!s->trigger) s->body->dirty = true;
    }
    // The list stays in joining order, which is the order trigger calls go out in.
    auto& list = impl_->colliders;
    // Erasing destroys the slot that s points to, so the index is copied out first.
    const size_t at = s->index;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    for (size_t i = at; i < list.size(); ++i) list[i]->index = i;
    c.world_ = nullptr;
    c.slot_ = nullptr;
    impl_->structureDirty = true;
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb.slot_) return;
    auto slot = std::make_unique<BodySlot>();
    slot->owner = &rb;
    slot->index = impl_->bodies.size();
    rb.world_ = this;
    rb.slot_ = slot.get();
    impl_->bodies.push_back(std::move(slot));
    impl_->structureDirty = true;
    impl_->resolveAll = true;  // colliders below it now move with it
}

// The velocities are saved on the component, where RebuildBody picks them up if it joins a world
// again.
void PhysicsWorld::Unregister(Rigidbody& rb) {
    BodySlot* b = rb.slot_;
    if (!b) return;
    if (b->binding) {
        rb.detachedVelocity_ = FromBt(b->binding->body->getLinearVelocity());
        rb.detachedAngularVelocity_ = FromBt(b->binding->body->getAngularVelocity());
    }
    for (ColliderSlot* s : b->attached) {
        s->body = nullptr;
        // With no other body above, the body found equals the nullptr just set and Attach is
        // skipped. It is this flag that makes SyncCollider treat the collider as moved and create
        // its static object.
        s->attachDirty = true;
    }
    auto& list = impl_->bodies;
    const size_t at = b->index;
    // Body order carries no meaning, so the last slot fills the gap instead of shifting the rest.
    // When the slot is itself the last, the swap changes nothing.
    std::swap(list[at], list.back());
    list[at]->index = at;
    list.pop_back();
    rb.world_ = nullptr;
    rb.slot_ = nullptr;
    impl_->structureDirty = true;
    impl_->resolveAll = true;  // its colliders may belong to a body further up, or to the level
}

// The order matters. The step length is set first because rebuilding a body works out damping from
// it; the sync gives each body the binding that PushPoses and PullPoses use unchecked; triggers
// come last so that they see the new poses.
void PhysicsWorld::PhysicsStep(float dt) {
    Impl& m = *impl_;
    m.stepLength = dt;
    m.SyncStructure();
    m.PushPoses();
    m.bullet.Step(dt);
    m.PullPoses();
    ++m.steps;
    m.FindTriggers();
}

void PhysicsWorld::Impl::PushPoses() {
    for (auto& slot : bodies) {
        BodySlot& b = *slot;
        const Transform& t = b.owner->gameObject().transform();
        const unsigned stamp = t.changeStamp();
        if (stamp != b.syncedStamp) {
            // Scale is baked into the Bullet shapes, so a new scale needs a new body, not just a
            // new pose.
            if (t.lossyScale() != b.syncedScale) {
                RebuildBody(b);
            } else {
                // A script moved the object: the body follows (a teleport, keeping its velocity).
                btRigidBody& body = *b.binding->body;
                const btTransform pose = ToBt(t.position(), t.rotation()) * b.binding->offset;
                body.setWorldTransform(pose);
                // Bullet derives a kinematic body's velocity from the gap between its
                // interpolation pose and its new pose, so the old one is left in place for it.
                if (!b.fields.isKinematic) body.setInterpolationWorldTransform(pose);
                b.syncedStamp = stamp;
            }
        }
        ApplyDamping(b);
    }
}

void PhysicsWorld::Impl::PullPoses() {
    for (auto& slot : bodies) {
        BodySlot& b = *slot;
        if (b.fields.isKinematic) continue;
        // Undoes the offset PushPoses applied, turning Bullet's pose back into the object's.
        const btTransform pose = b.binding->body->getWorldTransform() * b.binding->offsetInverse;
        Transform& t = b.owner->gameObject().transform();
        // A body that may not turn keeps its transform's rotation exactly.
        if (HasAll(b.fields.constraints, RigidbodyConstraints::FreezeRotation))
            t.SetPosition(FromBt(pose.getOrigin()));
        else
            t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Records the stamp left by our own write; otherwise the next PushPoses would take it for
        // a script's move.
        b.syncedStamp = t.changeStamp();
    }
}

namespace {
// The transform's world position, rotation and scale in one walk up its parents (each accessor
// would walk them again; a claw hangs seven joints deep).
void WorldPose(const Transform& t, Vector3& position, Quaternion& rotation, Vector3& scale) {
    position = t.localPosition();
    rotation = t.localRotation();
    scale = t.localScale();
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        // A child at (1, 0, 0) under an unrotated parent at (10, 0, 0) with scale 2 ends up at
        // (12, 0, 0).
        position = p->localPosition() + p->localRotation() * (p->localScale() * position);
        rotation = p->localRotation() * rotation;
        scale = p->localScale() * scale;
    }
    rotation = glm::normalize(rotation);
}
}  // namespace

// The result is cached in the slot under the transform's stamp and the editor shape. The reference
// points into the slot, so a later call for the same collider may overwrite what it shows.
const WorldShape& PhysicsWorld::Impl::ShapeOf(ColliderSlot& s, const LocalShape& local) {
    const Transform& t = s.owner->gameObject().transform();
    const unsigned stamp = t.changeStamp();
    if (!s.shapeValid || stamp != s.shapeStamp || local != s.shapeLocal) {
        Vector3 position, scale;
        Quaternion rotation;
        WorldPose(t, position, rotation, scale);
        s.shape = PlaceShape(ScaleShape(local, scale), position, rotation);
        s.shapeStamp = stamp;
        s.shapeLocal = local;
        s.shapeValid = true;
    }
    return s.shape;
}

// Components that already have a world are passed over. Bodies and colliders may join in either
// order, since who belongs to whom is settled at the next sync.
void PhysicsWorld::SceneBegun(Scene& scene) {
    for (GameObject* go : scene.AllObjects()) {
        if (!go->activeInHierarchy() || go->isDestroyed()) continue;
        for (auto& comp : go->components()) {
            if (!comp->enabled() || comp->isDestroyed()) continue;
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && !rb->world_) Register(*rb);
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && !c->world_) Register(*c);
        }
    }
}

void PhysicsWorld::SceneEnding(Scene&) { impl_->tracker.LeaveAll(); }

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->bullet.world().getGravity()); }

// Bodies with useGravity off carry the disable flag from RebuildBody and are skipped, which keeps
// their gravity at zero. Bodies not yet built take the new value when added.
void PhysicsWorld::SetGravity(const Vector3& g) {
    impl_->bullet.world().setGravity(ToBt(g));
    // Bodies copy the world's gravity when they join it.
    for (auto& b : impl_->bodies)
        if (b->binding && !(b->binding->body->getFlags() & BT_DISABLE_WORLD_GRAVITY))
            b->binding->body->setGravity(ToBt(g));
}

// Both rows are written so the matrix stays symmetric: ignoring 3 and 5 clears bit 5 of row 3 and
// bit 3 of row 5. Layers outside 0 to 31 are ignored, as the shift and the array allow no others.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& rows = impl_->layerRows;
    if (ignore) {
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    } else {
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    }
    // Bullet receives group and mask when an object is added, so the next sync rebuilds the static
    // objects and bodies.
    impl_->filtersDirty = true;
    impl_->structureDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->layerRows[a] & (1u << b)) == 0;
}

int64_t PhysicsWorld::stepCount() const { return impl_->steps; }

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() { return impl_->bullet.world(); }

int64_t PhysicsWorld::bodiesBuilt() const { return impl_->bodiesBuilt; }

// Walks all the colliders, with the cheap box test ahead of the exact one, and stops at the first
// overlap.
bool PhysicsWorld::CheckShape(const WorldShape& shape, LayerMask mask, bool hitTriggers) {
    for (auto& slot : impl_->colliders) {
        const Collider& c = *slot->owner;
        if (c.isDestroyed() || !mask.Contains(c.gameObject().layer) || (c.isTrigger && !hitTriggers)) continue;
        const WorldShape& w = impl_->ShapeOf(*slot, c.localShape());
        if (BoundsTouch(w, shape) && ShapesOverlap(w, shape)) return true;
    }
    return false;
}

std::vector<Collider*> PhysicsWorld::OverlapShape(const WorldShape& shape, LayerMask mask, bool hitTriggers) {
    std::vector<std::pair<uint32_t, Collider*>> found;
    for (auto& slot : impl_->colliders) {
        Collider& c = *slot->owner;
        if (c.isDestroyed() || !mask.Contains(c.gameObject().layer) || (c.isTrigger && !hitTriggers)) continue;
        const WorldShape& w = impl_->ShapeOf(*slot, c.localShape());
        if (BoundsTouch(w, shape) && ShapesOverlap(w, shape)) found.emplace_back(slot->serial, &c);
    }
    // The serial leads each pair and is unique, so pointer values never decide the order.
    std::sort(found.begin(), found.end());
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (auto& [serial, c] : found) out.push_back(c);
    return out;
}

// The body must be registered here, as Ready uses its slot unchecked. One that has just joined is
// built first and reports the velocity it carried in.
Vector3 PhysicsWorld::BodyVelocity(Rigidbody& rb, bool angular) {
    const btRigidBody& body = *impl_->Ready(rb).binding->body;
    return FromBt(angular ? body.getAngularVelocity() : body.getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rb, const Vector3& v, bool angular) {
    btRigidBody& body = *impl_->Ready(rb).binding->body;
    // The factor is 0 on frozen axes: with Y frozen, a linear (1, 2, 3) is stored as (1, 0, 3).
    if (angular) body.setAngularVelocity(ToBt(v) * body.getAngularFactor());
    else body.setLinearVelocity(ToBt(v) * body.getLinearFactor());
}

void PhysicsWorld::PushBody(Rigidbody& rb, const Vector3& value, ForceMode mode, const Vector3* worldPoint) {
    BodySlot& b = impl_->Ready(rb);
    if (b.fields.isKinematic) return;
    btRigidBody& body = *b.binding->body;
    const float mass = body.getMass();
    const bool perMass = mode == ForceMode::VelocityChange || mode == ForceMode::Acceleration;
    // Bullet divides by mass, so the mass-independent modes multiply by it first: a VelocityChange
    // of 3 on mass 2 becomes an impulse of 6 and still adds 3.
    const btVector3 v = ToBt(perMass ? value * mass : value);
    // Bullet wants the point relative to the centre of mass, in world axes.
    const btVector3 arm = worldPoint ? ToBt(*worldPoint) - body.getCenterOfMassPosition() : btVector3(0, 0, 0);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        // Bullet spends the accumulated force over the next step and then clears it.
        if (worldPoint) body.applyForce(v, arm);
        else body.applyCentralForce(v);
    } else {
        if (worldPoint) body.applyImpulse(v, arm);
        else body.applyCentralImpulse(v);
    }
}
