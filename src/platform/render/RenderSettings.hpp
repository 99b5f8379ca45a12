#pragma once
// The scene's ambient light and distance fog (the first enabled one counts).
#include "platform/core/Reflect.hpp"
#include "platform/core/Registry.hpp"

class RenderSettings : public Component {
public:
    // Light that reaches every face, a little less on faces turned down.
    Color ambientColor{0.35f, 0.40f, 0.46f, 1};
    bool fog = true;
    Color fogColor{0.169f, 0.204f, 0.251f, 1};  // #2B3440, the dusk sky
    // Fog starts at this distance from the camera and hides everything past fogEnd.
    float fogStart = 25.0f;
    float fogEnd = 70.0f;

    // Joins the list the frame draws from on enable, leaves it on disable.
    void OnEnable() override { Registry<RenderSettings>::Join(*this); }
    void OnDisable() override { Registry<RenderSettings>::Leave(*this); }

    QM_COMPONENT(RenderSettings, fields(ambientColor, fog, fogColor, fogStart, fogEnd))
};
