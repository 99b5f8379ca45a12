#pragma once
// Marks a jointed character. The Animator on the same object poses it: every object below
// whose name is a joint of the Animator's clips turns by that joint's rotation, on top of its
// own local rotation. The character casts one round shadow under its root.
#include "platform/core/Reflect.hpp"

class Rig : public Component {
public:
    // Radius of the shadow on the ground (0: none).
    float shadowRadius = 0.5f;

    QM_COMPONENT(Rig, fields(shadowRadius))
};
