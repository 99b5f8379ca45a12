/*
 * Uploads a mesh once and then draws many copies of it per call. The constructor records the
 * vertex, normal and index sources in the vertex array and switches the instance attributes on.
 * DrawInstances points those attributes at a slice of the caller's buffer before each draw, so no
 * slice carries over between calls.
 */
#include "platform/render/GpuMesh.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/FacetLayout.hpp"

namespace {
struct Vertex {
    Vector3 position;
    Vector3 normal;
};
}  // namespace

GpuMesh::GpuMesh(const MeshData& data)
    : vao_(MakeVertexArray()), vertices_(MakeBuffer()), indices_(MakeBuffer()),
      indexCount_(static_cast<GLsizei>(data.indices.size())) {
    // The draw count comes from data.indices, so the layout's index list must be just as long.
    const FacetLayout facets = FacetLayout::Build(data);
    std::vector<Vertex> vertices(facets.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) vertices[i] = {facets.positions[i], facets.normals[i]};
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    // The vertex array remembers this index buffer, so it must be bound while the array is;
    // DrawInstances then need not bind it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(facets.indices.size() * sizeof(uint16_t)),
                 facets.indices.data(), GL_STATIC_DRAW);
    // Slots 1 to 5 are the four model columns and, at kModel + 4, the colour; divisor 1 advances
    // them once per instance, not per vertex.
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(kModel + i);
        glVertexAttribDivisor(kModel + i, 1);
    }
    glEnableVertexAttribArray(kSurface);
    glVertexAttribDivisor(kSurface, 1);
    glBindVertexArray(0);
}

void GpuMesh::DrawInstances(GLuint instanceBuffer, size_t first, size_t count) const {
    if (count == 0) return;
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // The instance attributes point at this batch's slice of the shared buffer.
    const size_t base = first * sizeof(MeshInstance);
    // A matrix fills four slots, one column each: column 2 starts 32 bytes past base.
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(kModel + col, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(base + col * sizeof(glm::vec4)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(kSurface, 2, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, surface)));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}
