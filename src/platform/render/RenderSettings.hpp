#pragma once
// The scene's ambient light, distance fog and sky (the first enabled one counts). Without one a
// camera shows its plain background colour.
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
    // A sky behind the world for cameras veiled by fog, in place of their background colour: the
    // fog's colour at the horizon (so the far water and the fogged shapes melt into it)
    // darkening to skyColor overhead.
    bool sky = false;
    Color skyColor{0.102f, 0.125f, 0.161f, 1};  // #1A2029
    // The moon: its colour, its height above the horizon and its heading (degrees, 0 along +Z).
    Color moonColor{0.91f, 0.93f, 0.96f, 1};
    float moonElevation = 14;
    float moonYaw = 4;
    // A ragged line of far trees along the horizon, a shade darker than the fog.
    Color treeLineColor{0.145f, 0.176f, 0.208f, 1};  // #252D35
    // How see-through a shape becomes while it stands between the play camera and the hero.
    float occluderAlpha = 0.28f;

    // Joins the list the frame draws from on enable, leaves it on disable.
    void OnEnable() override { Registry<RenderSettings>::Join(*this); }
    void OnDisable() override { Registry<RenderSettings>::Leave(*this); }

    QM_COMPONENT(RenderSettings, fields(ambientColor, fog, fogColor, fogStart, fogEnd, sky, skyColor, moonColor,
                                        moonElevation, moonYaw, treeLineColor, occluderAlpha))
};
