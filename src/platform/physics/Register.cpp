/*
 * Registers the rigid body and the box, sphere and capsule colliders with the component registry,
 * one call per type.
 */
#include "platform/physics/Register.hpp"

#include "platform/core/Reflect.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>();
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<SphereCollider>();
    ComponentRegistry::Register<CapsuleCollider>();
}
