#pragma once
// The scene's directional light (the first enabled one counts); it shines along its object's
// forward axis.
#include "platform/core/Reflect.hpp"

class Light : public Component {
public:
    Color color{1.0f, 0.95f, 0.85f, 1};
    float intensity = 1.0f;

    QM_COMPONENT(Light, fields(color, intensity))
};
