#pragma once
// Reads a jointed character's current pose from the Animator on its root object.
#include <string>

#include "platform/core/GameObject.hpp"

class Animator;

class JointPoser {
public:
    // Poses with the Animator on `rigRoot`; without one every joint keeps its own rotation.
    explicit JointPoser(const GameObject& rigRoot);
    // The extra rotation of the joint named `joint` now (identity for a joint the clip leaves alone).
    Quaternion Rotation(const std::string& joint) const;

private:
    const Animator* animator_ = nullptr;
};
