/*
 * Looks up the Animator once, at construction; a missing or inactive one makes every joint
 * rotation the identity.
 */
#include "platform/render/JointPoser.hpp"

#include "platform/animation/Animator.hpp"

JointPoser::JointPoser(const GameObject& rigRoot) {
    animator_ = rigRoot.GetComponent<Animator>();
    if (animator_ && !animator_->isActiveAndEnabled()) animator_ = nullptr;
}

Quaternion JointPoser::Rotation(const std::string& joint) const {
    return animator_ ? animator_->JointRotation(joint) : QuatIdentity;
}
