#pragma once
// A physics body: the object moves under gravity, forces and collisions, and carries every
// collider on it and on its descendants (they move with it and report it as their body).
#include "platform/core/GameObject.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/physics/ForceMode.hpp"
#include "platform/physics/RigidbodyConstraints.hpp"

class PhysicsWorld;
struct BodySlot;

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;          // slows movement: speed loses about drag × dt of itself per step
    float angularDrag = 0.05f;  // the same for turning
    bool useGravity = true;
    bool isKinematic = false;  // moved only by its transform; pushes others, is never pushed
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    ~Rigidbody() override;

    // Linear velocity in units per second.
    Vector3 velocity() const;
    // Replaces the velocity; frozen position axes keep zero.
    void SetVelocity(const Vector3& v);
    // Angular velocity in radians per second about world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // The body's world position and rotation (its object's).
    Vector3 position() const;
    Quaternion rotation() const;

    // Pushes through the centre of mass.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Pushes at a world point: off the centre it also turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

    QM_COMPONENT(Rigidbody, fields(mass, drag, angularDrag, useGravity, isKinematic, constraints))

private:
    friend class PhysicsWorld;
    // Velocity kept while the body is in no physics world.
    Vector3 detachedVelocity_{0, 0, 0};
    Vector3 detachedAngularVelocity_{0, 0, 0};
    PhysicsWorld* world_ = nullptr;
    BodySlot* slot_ = nullptr;
};
