#pragma once
// The scene's ambient light and distance fog (the first enabled one counts).
#include "platform/core/Reflect.hpp"

class RenderSettings : public Component {
public:
    // Light that reaches every face, a little less on faces turned down.
    Color ambientColor{0.35f, 0.40f, 0.46f, 1};
    bool fog = true;
    Color fogColor{0.169f, 0.204f, 0.251f, 1};  // #2B3440, the dusk sky
    // Fog starts at this distance from the camera and hides everything past fogEnd.
    float fogStart = 25.0f;
    float fogEnd = 70.0f;

    QM_COMPONENT(RenderSettings, fields(ambientColor, fog, fogColor, fogStart, fogEnd))
};
