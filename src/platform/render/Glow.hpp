#pragma once
// A soft glow of light (a lantern's flame, a torch) drawn over the world as an additive sprite
// that faces the camera, veiled by the fog like the shapes around it.
#include "platform/core/Reflect.hpp"
#include "platform/core/Registry.hpp"

class Glow : public Component {
public:
    Color color{1.0f, 0.769f, 0.42f, 1};  // #FFC46B, warm lantern light
    // Width of the glow in world units; its bright core is a quarter of it.
    float size = 2.5f;
    // How strong it is (0..1 and beyond).
    float intensity = 0.8f;
    // How much it wavers, as a flame does (0: steady).
    float flicker = 0.15f;

    // Joins the list the frame draws from on enable, leaves it on disable.
    void OnEnable() override { Registry<Glow>::Join(*this); }
    void OnDisable() override { Registry<Glow>::Leave(*this); }

    QM_COMPONENT(Glow, fields(color, size, intensity, flicker))
};
