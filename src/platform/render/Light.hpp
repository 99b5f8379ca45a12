#pragma once
// The scene's directional light (the first enabled one counts); it shines along its object's
// forward axis.
#include "platform/core/Reflect.hpp"
#include "platform/core/Registry.hpp"

class Light : public Component {
public:
    Color color{1.0f, 0.95f, 0.85f, 1};
    float intensity = 1.0f;

    // Joins the list the frame draws from on enable, leaves it on disable.
    void OnEnable() override { Registry<Light>::Join(*this); }
    void OnDisable() override { Registry<Light>::Leave(*this); }

    QM_COMPONENT(Light, fields(color, intensity))
};
