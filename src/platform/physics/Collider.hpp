#pragma once
// The base of every collision volume: a solid part of a body or of the static level, or a
// trigger volume that reports what overlaps it. Its layer is its object's layer.
#include <string>
#include <string_view>

#include "platform/core/GameObject.hpp"
#include "platform/physics/Bounds.hpp"
#include "platform/physics/ShapeGeometry.hpp"

class PhysicsWorld;
class Rigidbody;
struct ColliderSlot;

class Collider : public Component {
public:
    // A trigger pushes nothing; it reports colliders entering, staying in and leaving it (once,
    // once per physics step, once) to the behaviours on its own object. A pair reports only when
    // at least one side moves with a body, never two colliders of the same body, and only when
    // their layers meet; switching either off, deactivating or destroying it counts as leaving.
    bool isTrigger = false;

    ~Collider() override;

    // The body this collider moves with: on its object or the nearest ancestor, or nullptr.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the collider as it stands now.
    Bounds bounds() const;
    // The collider's shape placed in the world as it stands now (scale and centre applied).
    WorldShape worldShape() const;
    // Its shape as the editor fields give it, in its object's frame before scaling.
    virtual LocalShape localShape() const = 0;

    // The tag and name of the collider's scene object.
    const std::string& tag() const { return gameObject().tag; }
    const std::string& name() const { return gameObject().name; }
    bool CompareTag(std::string_view t) const { return gameObject().tag == t; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    ColliderSlot* slot_ = nullptr;
};
