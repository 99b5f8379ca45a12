/*
 * Registers a collider with the physics world while it is enabled, and works out its body, shape
 * and bounds from the current transforms on each request.
 */
#include "platform/physics/Collider.hpp"

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

Collider::~Collider() {
    // Unregister clears world_, so this does nothing when OnDisable has already run.
    if (world_) world_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A disabled body is passed over in favour of an enabled one further up.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->enabled()) return rb;
    return nullptr;
}

WorldShape Collider::worldShape() const {
    const Transform& t = transform();
    return PlaceShape(ScaleShape(localShape(), t.lossyScale()), t.position(), t.rotation());
}

Bounds Collider::bounds() const { return worldShape().bounds(); }

void Collider::OnEnable() {
    if (auto* world = Engine::Service<PhysicsWorld>()) world->Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}
