#pragma once
// Draws every flying particle as a soft round quad that faces the camera.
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
    // Per particle: centre and size, then colour.
    struct Instance {
        glm::vec4 centreSize;
        glm::vec4 color;
    };
    ShaderProgram program_;
    GlVertexArray vao_;
    GlBuffer corners_;
    GlBuffer instances_;
    std::vector<Instance> scratch_;
};
