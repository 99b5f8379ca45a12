#pragma once
// The dusk sky behind the world, for cameras the scene's fog veils: a gradient from the fog's
// colour at the horizon to a darker colour overhead, the moon with a soft glow, and two ragged
// lines of far trees. Below the horizon it is the fog's colour, where the far water melts
// into it, so the water's edge never shows.
#include <string>

#include "platform/render/CameraView.hpp"
#include "platform/render/ShaderProgram.hpp"

class RenderSettings;

class SkyPass {
public:
    // Remembers the GL flavour; the programs are built when a sky is first drawn, so screens
    // with no sky never pay for them.
    void Init(bool gles) { gles_ = gles; }
    // Fills the camera's viewport with the sky (no depth written), when the scene has settings
    // with a sky and this view is fogged.
    void Draw(const RenderSettings* settings, const CameraView& view, bool orthographic);

private:
    bool Build();
    static void SetUniforms(const ShaderProgram& program, const RenderSettings& s, const CameraView& view);
    // The rows of the viewport along the horizon that the tree lines may cover; false when the
    // horizon is out of view.
    static bool HorizonBand(const CameraView& view, const GLint viewport[4], GLint& bottom, GLint& top);

    bool gles_ = false;
    bool failed_ = false;
    ShaderProgram sky_;
    ShaderProgram trees_;
    GlVertexArray vao_;
};
