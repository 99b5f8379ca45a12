#pragma once
// Draws every flying particle as a soft round quad that faces the camera: blood and dust over
// what lies behind, then the light of sparks, hit flashes and glows (Glow) added to it, all in
// one draw with the sky's blending and depth state, so the driver builds one pipeline for them.
#include <string>
#include <vector>

#include "platform/render/CameraView.hpp"
#include "platform/render/FrameContents.hpp"
#include "platform/render/ShaderProgram.hpp"

class ParticlePass {
public:
    bool Init(bool gles, std::string& error);
    void Draw(const FrameContents& frame, const CameraView& view);

private:
    // Per particle: centre and size, colour, and whether it covers (1) or adds light (0).
    struct Instance {
        glm::vec4 centreSize;
        glm::vec4 color;
        float cover;
    };
    // A soft light of this width and colour at `centre`, as a bright core in wider, fainter halos.
    void AddLight(const Vector3& centre, float width, const Color& color, float strength);
    void AddGlows(const FrameContents& frame, const CameraView& view);

    ShaderProgram program_;
    GlVertexArray vao_;
    GlBuffer corners_;
    GlBuffer instances_;
    std::vector<Instance> covering_;
    std::vector<Instance> adding_;
    std::vector<Instance> all_;  // the covering ones first, then the light over them
};
