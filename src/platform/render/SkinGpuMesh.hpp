#pragma once
// A character's skin on the GPU: positions, smooth normals, two joints and two palette entries
// per vertex, drawn once per character from the rows of the pose texture (CharacterPass).
#include "platform/render/BodySkin.hpp"
#include "platform/render/GlHandle.hpp"

class SkinGpuMesh {
public:
    explicit SkinGpuMesh(const SkinMesh& mesh);
    // Draws `count` characters, the first at the program's first row.
    void Draw(size_t count) const;
    size_t triangleCount() const { return static_cast<size_t>(indexCount_) / 3; }

private:
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GLsizei indexCount_;
};
