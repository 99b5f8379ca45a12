#pragma once
// Draws the scene's shapes for one camera: solid shapes batched per mesh, then the ground
// shadows, then see-through shapes from far to near.
#include <string>
#include <vector>

#include "platform/render/CameraView.hpp"
#include "platform/render/FrameContents.hpp"
#include "platform/render/ShaderProgram.hpp"

class WorldPass {
public:
    // Builds the shaders; false (and `error`) when they do not compile.
    bool Init(bool gles, std::string& error);
    void Draw(const FrameContents& frame, const CameraView& view);
    MeshCache& meshes() { return meshes_; }

private:
    void DrawBatched(const std::vector<const DrawItem*>& items);
    void DrawShadows(const FrameContents& frame, const CameraView& view);
    void SetLighting(const FrameContents& frame, const CameraView& view);
    void Upload(const std::vector<MeshInstance>& instances);

    ShaderProgram lit_;
    ShaderProgram shadow_;
    MeshCache meshes_;
    GlBuffer instances_;
    size_t instanceCapacity_ = 0;
    std::vector<MeshInstance> scratch_;
};
