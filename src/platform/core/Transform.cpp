/*
 * Keeps each pose local to its parent and works out world values on demand by walking up the
 * parents, so moving a parent writes nothing to its children. World setters convert to local
 * values and go through the local setters, which raise the stamp that changeStamp sums. The
 * hierarchy is linked both ways, and roots are listed in the scene, so SetParent has to change
 * parent_ and the sibling lists together.
 */
#include "platform/core/Transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/Scene.hpp"

namespace {
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    // An axis scaled to nothing can't be undone, so it gives 0 instead of infinity: (4, 6, 5) by
    // (2, 0, 1) is (2, 0, 5).
    auto d = [](float a, float b) { return std::abs(b) < 1e-8f ? 0.0f : a / b; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}
}  // namespace

const TypeInfo& Transform::type() const {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "Transform";
        return t;
    }();
    return info;
}

void Transform::SetLocalPosition(const Vector3& p) { localPosition_ = p; Touch(); }
void Transform::SetLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); Touch(); }
void Transform::SetLocalScale(const Vector3& s) { localScale_ = s; Touch(); }

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

Vector3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation: under a parent scaled (2, 1, 1), a child
    // turned 90 degrees about z still reports 2 on x, though the stretch runs along its y.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vector3& e, bool world) {
    const Quaternion q = Euler(e);
    // Multiplying on the left turns about the world's axes, on the right about the object's own.
    if (world) SetRotation(q * rotation());
    else SetLocalRotation(localRotation_ * q);
}

void Transform::Translate(const Vector3& delta, bool world) {
    // A local delta is rotated but not scaled, so (0, 0, 1) moves one world unit whatever the
    // scale.
    SetPosition(position() + (world ? delta : rotation() * delta));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scale, then rotation, then position: with scale 2, a 90 degree turn about z and position (5,
    // 0, 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and then (5, 2, 0).
    // InverseTransformPoint undoes these in the opposite order, outermost parent first.
    const Vector3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(glm::inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1), localScale_);
    return parent_ ? parent_->localToWorld() * m : m;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // never under its own descendant
    // Read before relinking, since both are worked out through the old parent. Scale isn't carried
    // over: localScale_ stays, so lossyScale may change.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    Scene& scene = gameObject().scene();
    auto& fromList = parent_ ? parent_->children_ : scene.roots_;
    std::erase(fromList, this);
    parent_ = newParent;
    (parent_ ? parent_->children_ : scene.roots_).push_back(this);
    ++scene.hierarchyVersion_;
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
    }
    Touch();
    gameObject().HierarchyChanged();
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject().scene().roots();
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : gameObject().scene().roots_;
    std::erase(list, this);
    // The index counts places after the removal: moving A to 2 in A, B, C, D gives B, C, A, D. A
    // negative or too large index means last.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // Takes the first child of that name and never tries a later namesake, even if the rest of
        // the path exists only there.
        for (Transform* c : at->children_)
            if (c->gameObject().name == part) { next = c; break; }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// With stamps 3 here, 2 on the parent and 1 on the root this is 6, and moving the parent makes it
// 7.
unsigned Transform::changeStamp() const { return stamp_ + (parent_ ? parent_->changeStamp() : 0); }

unsigned Transform::changeStampBelow(const Transform& ancestor) const {
    // The stamps above the ancestor cancel out, so the walk stops there when it can.
    unsigned sum = 0;
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return sum;
        sum += t->stamp_;
    }
    // Reached when `ancestor` isn't above this transform. The difference may wrap round as
    // unsigned, so it is good for telling a change, not for ordering; writes to shared parents
    // still cancel out.
    return changeStamp() - ancestor.changeStamp();
}
