#pragma once
// Marks a jointed character. The Animator on the same object poses it: every object below
// whose name is a joint of the Animator's clips turns by that joint's rotation on top of its own
// rest rotation, in its transform, so colliders and effects below a joint follow the swing.
// The character casts one round shadow under its root.
#include "platform/core/Reflect.hpp"

class AnimationSystem;

class Rig : public Component {
public:
    // Radius of the shadow on the ground (0: none).
    float shadowRadius = 0.5f;

    void OnEnable() override;
    void OnDisable() override;

    QM_COMPONENT(Rig, fields(shadowRadius))

private:
    AnimationSystem* system_ = nullptr;
};
