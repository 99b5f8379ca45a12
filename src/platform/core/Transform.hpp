#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the hierarchy.
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

class Transform final : public Component {
public:
    const TypeInfo& type() const override;

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }

    // Turns the forward axis toward a point, keeping world up.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);
    void LookAt(const Transform& target) { LookAt(target.position()); }
    // Rotates by Euler angles in local space (or world space when `world`).
    void Rotate(const Vector3& eulerDegrees, bool world = false);
    void Translate(const Vector3& delta, bool world = false);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;
    // Local-to-world matrix (scale, then rotation, then translation, up the parents).
    glm::mat4 localToWorld() const;

    Transform* parent() const { return parent_; }
    // Moves under a new parent (nullptr: a root), keeping the world pose when `worldPositionStays`.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int i) const { return *children_.at(static_cast<size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // A descendant by path of child names ("Panel/Button"), or nullptr.
    Transform* Find(std::string_view path) const;
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;

    // Counts every write to this transform or an ancestor, so a physics body knows to follow it.
    unsigned changeStamp() const;
    // changeStamp() less the ancestor's: the writes to this transform and its parents below it.
    unsigned changeStampBelow(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class Scene;
    void Touch() { ++stamp_; }

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned stamp_ = 0;
};
