/*
 * Passes velocities and pushes to the physics world while the body is registered in one, and
 * otherwise works on velocities kept in the component. `world_` decides between the two. Enabling
 * registers with the engine's physics world if there is one; disabling and destruction unregister.
 * Position and rotation come from the transform either way.
 */
#include "platform/physics/Rigidbody.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/PhysicsWorld.hpp"

Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(*this);
}

Vector3 Rigidbody::velocity() const {
    // The flag picks the velocity: false for linear, true for angular.
    return world_ ? world_->BodyVelocity(const_cast<Rigidbody&>(*this), false) : detachedVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (world_) world_->SetBodyVelocity(*this, v, false);
    else detachedVelocity_ = v;
}

Vector3 Rigidbody::angularVelocity() const {
    return world_ ? world_->BodyVelocity(const_cast<Rigidbody&>(*this), true) : detachedAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (world_) world_->SetBodyVelocity(*this, w, true);
    else detachedAngularVelocity_ = w;
}

Vector3 Rigidbody::position() const { return transform().position(); }

Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (world_) {
        world_->PushBody(*this, force, mode, nullptr);
        return;
    }
    // Outside a physics world the push lands on the kept velocity, as one step would give it.
    if (isKinematic) return;
    // The same lower limit as RebuildBody uses, so zero mass does not divide by zero.
    const float m = mass > 1e-4f ? mass : 1e-4f;
    const float dt = Time::fixedDeltaTime();
    switch (mode) {
        // With mass 2 and a step of 0.02, a push of 10 adds 0.1 as Force but 5 as Impulse.
        case ForceMode::Force: detachedVelocity_ += force * dt / m; break;
        case ForceMode::Impulse: detachedVelocity_ += force / m; break;
        case ForceMode::VelocityChange: detachedVelocity_ += force; break;
        case ForceMode::Acceleration: detachedVelocity_ += force * dt; break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    // Without a world the point is dropped and the push does not turn the body.
    if (world_) world_->PushBody(*this, force, mode, &worldPoint);
    else AddForce(force, mode);
}

void Rigidbody::OnEnable() {
    if (auto* world = Engine::Service<PhysicsWorld>()) world->Register(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this);
}
