#pragma once
// The marsh's atmosphere on top of the plain world: the sky behind each fogged view, reeds
// that sway, and shapes that fade while they hide the hero. The renderer calls it once per
// frame, before and after gathering the shapes, and once per camera.
#include "platform/core/Scene.hpp"
#include "platform/render/CameraView.hpp"
#include "platform/render/FrameContents.hpp"
#include "platform/render/OccluderFade.hpp"
#include "platform/render/SkyPass.hpp"

class WorldLook {
public:
    void Init(bool gles) { sky_.Init(gles); }
    // Before the frame's shapes are gathered: eases the fade of whatever hides the hero.
    void BeforeCollect(const Scene& scene);
    // After they are gathered: bends the reeds with the wind.
    void AfterCollect(FrameContents& frame);
    // The colour a camera clears its view to: the fog's when the sky covers the view, else the
    // camera's own background.
    Color ClearColor(const FrameContents& frame, const Color& background, bool fogged, bool orthographic);
    // After a camera draws its solid shapes: its sky.
    void DrawSky(const FrameContents& frame, const CameraView& view, bool orthographic) {
        sky_.Draw(frame.settings, view, orthographic);
    }

private:
    SkyPass sky_;
    OccluderFade occluders_;
};
