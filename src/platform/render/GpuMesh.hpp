#pragma once
// A mesh on the GPU: positions, face normals (FacetLayout) and triangle indices in a vertex
// array, drawn once per instance with a model matrix and a colour from the shared instance buffer.
#include "platform/render/GlHandle.hpp"
#include "platform/render/MeshData.hpp"

// What one drawn copy of a mesh carries: its model matrix, its colour, and its surface (the
// texture layer, and 1 where its foot is shaded).
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec2 surface{0, 0};
};

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    // Draws `count` instances starting at instance `first` of the bound instance buffer.
    void DrawInstances(GLuint instanceBuffer, size_t first, size_t count) const;

    // Triangles in the mesh.
    size_t triangleCount() const { return static_cast<size_t>(indexCount_) / 3; }

    // Attribute slots the shaders use: 0 position, 1..4 model columns, 5 colour, 6 face normal, 7 surface.
    static constexpr GLuint kPosition = 0, kModel = 1, kColor = 5, kNormal = 6, kSurface = 7;

private:
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GLsizei indexCount_ = 0;
};
