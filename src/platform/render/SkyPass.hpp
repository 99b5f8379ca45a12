#pragma once
// The dusk sky behind the world, for cameras the scene's fog veils: a gradient from the fog's
// colour at the horizon to a darker colour overhead, the moon with a soft glow, and two ragged
// lines of far trees. Below the horizon it is the fog's colour, where the far water melts
// into it, so the water's edge never shows; further down the view's clear lays that colour. It
// is drawn after the solid shapes, at the far end of the depth range, so it fills only what they
// left empty, all of it in one unblended depth state (every pixel of it is opaque), so the driver
// builds one pipeline for it, not one a layer.
#include <bitset>
#include <string>

#include "platform/render/CameraView.hpp"
#include "platform/render/ShaderProgram.hpp"
#include "platform/render/SkyGeometry.hpp"

class RenderSettings;

class SkyPass {
public:
    // Remembers the GL flavour; the program is built when a sky is first drawn, so screens
    // with no sky never pay for it.
    void Init(bool gles) { gles_ = gles; }
    // Whether Draw fills a view (the scene's settings have a sky, the view is fogged and not
    // orthographic, and the program builds). Such a view is cleared to the fog's colour: the sky
    // leaves the far water well below the horizon to the clear.
    bool Covers(const RenderSettings* settings, bool fogged, bool orthographic);
    // Fills what the camera's solid shapes left empty with the sky (no depth written), when it
    // covers this view.
    void Draw(const RenderSettings* settings, const CameraView& view, bool orthographic);

private:
    bool Build();
    static void DescribeVertices();
    // Sets the program's uniforms and lays the view's sky and the moon's square for `view`.
    void SetUniforms(const RenderSettings& s, const CameraView& view);
    // The slices of the sky the view may show, judged at these heights (sines of elevation).
    static std::bitset<SkyGeometry::kSectors> SectorsInView(const CameraView& view, const float* heights, int count);
    static void DrawLayer(const SkyGeometry::Layer& layer, const std::bitset<SkyGeometry::kSectors>& seen);
    static void DrawRange(const SkyGeometry::Range& range);

    bool gles_ = false;
    bool failed_ = false;
    ShaderProgram program_;
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlBuffer indices_;
    SkyGeometry geometry_;  // where each slice's trees lie in indices_
    GlVertexArray viewVao_;  // the view's sky and the moon's square, laid again for each view
    GlBuffer viewVertices_;
    int viewCorners_ = 0;
};
