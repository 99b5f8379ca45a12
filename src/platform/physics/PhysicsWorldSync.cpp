// Keeping Bullet's objects in line with the scene's colliders and bodies: who belongs to which
// body, and rebuilding a body or a static collider when its shape or settings change.
#include <algorithm>
#include <cmath>

#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace {
// Takes a snapshot that SyncStructure compares with the one the body was built from, so plain
// writes to the component's fields are noticed without setters. The values must stay in the order
// BodyFields declares them.
BodyFields FieldsOf(const Rigidbody& rb) {
    return {rb.mass, rb.drag, rb.angularDrag, rb.useGravity, rb.isKinematic, rb.constraints, rb.gameObject().layer};
}

btVector3 LinearFactor(RigidbodyConstraints c) {
    using RC = RigidbodyConstraints;
    // Bullet multiplies linear motion by this: freezing Y gives (1, 0, 1).
    return {HasAll(c, RC::FreezePositionX) ? 0.0f : 1.0f, HasAll(c, RC::FreezePositionY) ? 0.0f : 1.0f,
            HasAll(c, RC::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints c) {
    using RC = RigidbodyConstraints;
    return {HasAll(c, RC::FreezeRotationX) ? 0.0f : 1.0f, HasAll(c, RC::FreezeRotationY) ? 0.0f : 1.0f,
            HasAll(c, RC::FreezeRotationZ) ? 0.0f : 1.0f};
}

// Bullet scales velocity by (1 - d)^dt each step; drag means dividing it by (1 + drag × dt).
float DampingFor(float drag, float dt) {
    // Also keeps a zero step out of the division below.
    if (drag <= 0 || dt <= 0) return 0;
    // Solves (1 - d)^dt = 1 / (1 + drag × dt) for d. Drag 1 at dt 0.02 gives 1 - 1.02^-50, about
    // 0.63, and one step then scales velocity by 1 / 1.02.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}
}  // namespace

// Flags are widened first (filters, hierarchy, resolveAll), then colliders are synced, then
// bodies. Colliders go before bodies because syncing one may mark its old or new body dirty, and
// each dirty body is then rebuilt once with all changes in.
void PhysicsWorld::Impl::SyncStructure() {
    // Joining and leaving shift the collider indexes that the trigger pass entries go by.
    if (structureDirty) passDirty = true;
    if (filtersDirty) {
        for (auto& s : colliders)
            if (s->statik) SyncStatic(*s, true);
        for (auto& b : bodies) b->dirty = true;
        filtersDirty = false;
    }
    // A collider moved to another parent may belong to another body now.
    if (const Scene* scene = Engine::CurrentScene(); scene && scene->hierarchyVersion() != hierarchySeen) {
        hierarchySeen = scene->hierarchyVersion();
        resolveAll = true;
    }
    if (resolveAll) {
        for (auto& s : colliders) s->attachDirty = true;
        resolveAll = false;
    }
    for (auto& s : colliders) SyncCollider(*s);
    for (auto& b : bodies) {
        if (FieldsOf(*b->owner) != b->fields) b->dirty = true;
        if (b->dirty) RebuildBody(*b);
    }
    structureDirty = false;
}

void PhysicsWorld::Impl::SyncCollider(ColliderSlot& s) {
    const Collider& c = *s.owner;
    const LocalShape local = c.localShape();
    // A collider seen for the first time counts as not solid, since no body holds its shape yet.
    const bool wasSolid = s.known && !s.trigger;
    const bool changed = !s.known || local != s.local || c.isTrigger != s.trigger || c.gameObject().layer != s.layer;
    if (s.known && (c.isTrigger != s.trigger || c.gameObject().layer != s.layer)) passDirty = true;
    if (changed) {
        s.known = true;
        s.local = local;
        s.trigger = c.isTrigger;
        s.layer = c.gameObject().layer;
    }
    bool moved = false;
    // A collider that must look for its body again also counts as moved, even if it finds the same
    // one, so its static object or its body is brought up to date.
    if (s.attachDirty || PoseStamp(s) != s.poseStamp) {
        // Which body carries it changes only with the hierarchy or the bodies, not with a move.
        if (s.attachDirty) {
            BodySlot* body = FindBody(c);
            // s.trigger already holds the new value here, so the earlier state is passed along.
            if (body != s.body) Attach(s, body, wasSolid);
            s.attachDirty = false;
        }
        // Read again after Attach, because the stamp is measured relative to the body, which may
        // have changed.
        s.poseStamp = PoseStamp(s);
        moved = true;
    }
    if (s.body) {
        // The body is rebuilt when a solid changes, turns into a trigger, comes from being one, or
        // shifts within the body. A trigger that stays a trigger never causes a rebuild.
        if ((changed && (wasSolid || !s.trigger)) || (moved && !s.trigger)) s.body->dirty = true;
    } else if (changed || moved) {
        SyncStatic(s, changed);
        // The trigger pass keeps static entries until they change.
        staticGridDirty = true;
        // While passDirty is set, the entries may not match the current indexes, so a single one
        // is not refreshed.
        if (!passDirty) RefreshEntry(static_cast<uint32_t>(s.index));
    }
}

// The old body loses a shape only if the collider was solid, and the new one gains a shape only if
// it is solid now. With no new body, SyncCollider goes on to make the static object.
void PhysicsWorld::Impl::Attach(ColliderSlot& s, BodySlot* body, bool wasSolid) {
    if (s.body) {
        std::erase(s.body->attached, &s);
        if (wasSolid) s.body->dirty = true;
    }
    s.body = body;
    passDirty = true;
    if (body) {
        body->attached.push_back(&s);
        if (!s.trigger) body->dirty = true;
        s.statik.reset();
    }
}

BodySlot* PhysicsWorld::Impl::FindBody(const Collider& c) const {
    // Starts at the collider's own object and goes up, so the nearest body wins. One that is not
    // registered with this world is passed over and the search continues above it.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->world_ == &self && rb->slot_)
            return rb->slot_;
    return nullptr;
}

// For a collider on a body only changes below the body's object count, so a moving body does not
// rebuild itself each step.
unsigned PhysicsWorld::Impl::PoseStamp(const ColliderSlot& s) const {
    const Transform& own = s.owner->gameObject().transform();
    return s.body ? own.changeStampBelow(s.body->owner->gameObject().transform()) : own.changeStamp();
}

void PhysicsWorld::Impl::SyncStatic(ColliderSlot& s, bool rebuild) {
    if (s.body || s.trigger) {
        s.statik.reset();
        return;
    }
    const Transform& t = s.owner->transform();
    const ScaledShape scaled = ScaleShape(s.local, t.lossyScale());
    const Quaternion q = t.rotation();
    // The centre is already scaled, so it only needs turning and shifting into the world.
    const btTransform pose = ToBt(t.position() + q * scaled.center, q);
    // A plain move keeps the Bullet object. A new scale shows up as a different scaled shape and
    // falls through to a rebuild.
    if (s.statik && !rebuild && s.statik->scaled == scaled) {
        s.statik->object->setWorldTransform(pose);
        // Bullet's broadphase keeps its own box for the object; without this, a ray cast before
        // the next step would look in the old place.
        bullet.world().updateSingleAabb(s.statik->object.get());
        return;
    }
    s.statik.reset();
    auto bind = std::make_unique<StaticBinding>();
    bind->world = &bullet.world();
    bind->scaled = scaled;
    bind->shape = MakeBulletShape(scaled);
    bind->object = std::make_unique<btCollisionObject>();
    bind->object->setCollisionShape(bind->shape.get());
    bind->object->setWorldTransform(pose);
    // Pointer and index together let a ray cast turn the Bullet object back into its collider.
    bind->object->setUserPointer(s.owner);
    bind->object->setUserIndex(kOwnerCollider);
    bullet.AddStatic(*bind->object, GroupOf(s.layer), MaskOf(s.layer));
    s.statik = std::move(bind);
}

// Builds the Bullet body from the attached solid colliders and the component's fields, replacing
// any earlier one. The colliders' shapes must already be synced, since s->local is read as last
// seen.
void PhysicsWorld::Impl::RebuildBody(BodySlot& b) {
    Rigidbody& rb = *b.owner;
    btVector3 linear = ToBt(rb.detachedVelocity_), angular = ToBt(rb.detachedAngularVelocity_);
    btVector3 force(0, 0, 0), torque(0, 0, 0);
    if (b.binding) {
        // A rebuilt body keeps its motion and the pushes it has not yet used.
        const btRigidBody& old = *b.binding->body;
        linear = old.getLinearVelocity();
        angular = old.getAngularVelocity();
        force = old.getTotalForce();
        torque = old.getTotalTorque();
    }
    // Comes after the reads above, because old refers into this binding.
    b.binding.reset();
    b.fields = FieldsOf(rb);
    const Transform& t = rb.transform();
    const Vector3 bodyPos = t.position();
    const Quaternion bodyRot = t.rotation();
    const Quaternion toBody = glm::inverse(bodyRot);

    auto bind = std::make_unique<BodyBinding>();
    bind->world = &bullet.world();
    bind->owner = &rb;
    std::vector<std::pair<btTransform, btCollisionShape*>> parts;
    for (ColliderSlot* s : b.attached) {
        if (s->trigger) continue;
        const Transform& ct = s->owner->transform();
        const ScaledShape scaled = ScaleShape(s->local, ct.lossyScale());
        const Quaternion cq = ct.rotation();
        const Vector3 cp = ct.position() + cq * scaled.center;
        bind->shapes.push_back(MakeBulletShape(scaled));
        // Same order as the compound's children, so the child index a ray cast reports finds its
        // collider here.
        bind->solids.push_back(s->owner);
        // The pose is in the body's frame with rotation and position only, as scale is already in
        // the shape.
        parts.emplace_back(ToBt(toBody * (cp - bodyPos), toBody * cq), bind->shapes.back().get());
    }
    btCollisionShape* shape = nullptr;
    if (parts.size() == 1) {
        // One collider: the body's frame is the collider's, so Bullet needs no compound.
        shape = parts[0].second;
        // With the object at (5, 0, 0) and its collider's centre 1 above it, Bullet's body sits at
        // (5, 1, 0), and PullPoses takes the 1 off again.
        bind->offset = parts[0].first;
    } else if (parts.empty()) {
        // Bullet needs a shape even for a body without solid colliders; this one touches nothing.
        bind->shapes.push_back(std::make_unique<btEmptyShape>());
        shape = bind->shapes.back().get();
    } else {
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
        for (auto& [pose, part] : parts) compound->addChildShape(pose, part);
        shape = compound.get();
        // The compound only points to its children, so the binding must own both.
        bind->shapes.push_back(std::move(compound));
    }
    bind->offsetInverse = bind->offset.inverse();

    // Bullet reads zero mass as immovable, which suits a kinematic body; the lower bound keeps a
    // dynamic body with mass 0 from becoming one.
    const float mass = rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
        // An empty shape has no inertia to calculate, so a small one in proportion to mass stands
        // in: 0.2 per axis for mass 2.
        if (parts.empty()) inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
        else shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    bind->body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *bind->body;
    body.setUserPointer(bind.get());
    body.setUserIndex(kOwnerBody);
    const btTransform pose = ToBt(bodyPos, bodyRot) * bind->offset;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    if (rb.isKinematic) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // The game sets velocities every step; a sleeping body would ignore them.
    body.setActivationState(DISABLE_DEACTIVATION);
    body.setLinearFactor(LinearFactor(rb.constraints));
    body.setAngularFactor(AngularFactor(rb.constraints));
    if (!rb.useGravity) {
        // Must be set before addRigidBody, which copies the world's gravity to dynamic bodies
        // without this flag.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    bullet.world().addRigidBody(&body, GroupOf(b.fields.layer), MaskOf(b.fields.layer));
    if (!rb.isKinematic) {
        body.setLinearVelocity(linear * body.getLinearFactor());
        body.setAngularVelocity(angular * body.getAngularFactor());
        body.applyCentralForce(force);
        body.applyTorque(torque);
    }
    b.binding = std::move(bind);
    ++bodiesBuilt;
    // Makes ApplyDamping treat the new body as not yet damped for the current step length.
    b.dampingStep = 0;
    ApplyDamping(b);
    // The body now matches the transform, so PushPoses will not take the current stamp for a
    // teleport.
    b.syncedStamp = t.changeStamp();
    b.syncedScale = t.lossyScale();
    b.dirty = false;
}

// Damping depends on the step length, so it is worked out again only when that changes or the body
// is new.
void PhysicsWorld::Impl::ApplyDamping(BodySlot& b) {
    if (b.dampingStep == stepLength) return;
    b.dampingStep = stepLength;
    b.binding->body->setDamping(DampingFor(b.fields.drag, stepLength), DampingFor(b.fields.angularDrag, stepLength));
}

// Gives callers between steps a body with a binding, syncing first if something joined or left.
// The component must be registered, as its slot is not checked.
BodySlot& PhysicsWorld::Impl::Ready(Rigidbody& rb) {
    if (structureDirty) SyncStructure();
    BodySlot& b = *rb.slot_;
    if (!b.binding || b.dirty) RebuildBody(b);
    return b;
}
