#include "platform/render/SceneLight.hpp"

#include "platform/render/Light.hpp"
#include "platform/render/RenderSettings.hpp"

SceneLight SceneLight::Of(const FrameContents& frame, const CameraView& view) {
    SceneLight out;
    // Without a light the scene is lit from above and a little in front, so shapes still read.
    out.direction = Normalized(Vector3{0.3f, -1.0f, 0.5f});
    out.color = {0.9f, 0.87f, 0.8f};
    if (frame.light) {
        out.direction = frame.light->transform().forward();
        const Color& c = frame.light->color;
        out.color = Vector3{c.r, c.g, c.b} * frame.light->intensity;
    }
    const RenderSettings defaults;
    const RenderSettings& s = frame.settings ? *frame.settings : defaults;
    out.ambient = {s.ambientColor.r, s.ambientColor.g, s.ambientColor.b};
    out.fogColor = {s.fogColor.r, s.fogColor.g, s.fogColor.b};
    // The fog grows evenly from its start to its end; the shaders take it as a scale and an offset.
    if (s.fog && view.fog && s.fogEnd > s.fogStart)
        out.fog = {1 / (s.fogEnd - s.fogStart), -s.fogStart / (s.fogEnd - s.fogStart)};
    return out;
}
