/*
 * Updates occluder fading from the scene before shapes are gathered, then bends the gathered reeds
 * in place afterwards. The clear colour depends on whether the sky covers the view.
 */
#include "platform/render/WorldLook.hpp"

#include <cmath>

#include "platform/core/Registry.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/RenderSettings.hpp"

namespace {
// Leans a clump of reeds from its foot: the top moves most, the foot stays put.
void Sway(DrawItem& item, float time) {
    // The phase comes from world position, so clumps standing apart sway out of step.
    const Vector3 at{item.model[3]};
    const float phase = at.x * 0.45f + at.z * 0.3f;
    const float x = 0.1f * std::sin(time * 1.3f + phase) + 0.04f * std::sin(time * 3.1f + phase * 2.0f);
    const float z = 0.06f * std::sin(time * 1.1f + phase * 1.7f);
    glm::mat4 lean(1);
    // A shear by height: with the shift below, the top (y = 0.5) moves 0.5x + 0.5x = x, the foot
    // -0.5x + 0.5x = 0.
    lean[1][0] = x;
    lean[1][2] = z;
    lean[3][0] = x * 0.5f;  // the foot is at y = -0.5 of the unit shape
    lean[3][2] = z * 0.5f;
    // Multiplied on the right, the lean acts before the model's own scale and turn.
    item.model = item.model * lean;
}
}  // namespace

void WorldLook::BeforeCollect(const Scene& scene) {
    const RenderSettings* settings = nullptr;
    Registry<RenderSettings>::ForEachIn(scene, [&](const RenderSettings& s) {
        // The first settings found win.
        if (!settings) settings = &s;
    });
    const RenderSettings defaults;
    occluders_.Update(scene, (settings ? *settings : defaults).occluderAlpha);
}

Color WorldLook::ClearColor(const FrameContents& frame, const Color& background, bool fogged, bool orthographic) {
    // Covers must be false when the settings are null, since they are dereferenced here.
    return sky_.Covers(frame.settings, fogged, orthographic) ? frame.settings->fogColor : background;
}

void WorldLook::AfterCollect(FrameContents& frame) {
    const float time = static_cast<float>(Time::time());
    for (auto* list : {&frame.opaque, &frame.transparent, &frame.faded})
        for (DrawItem& item : *list)
            if (item.mesh.type == PrimitiveType::Reeds) Sway(item, time);
}
