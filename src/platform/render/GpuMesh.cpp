/*
 * Uploads a mesh once and draws many copies of it from a buffer the caller owns. The constructor
 * records the fixed vertex and index state in the vertex array; DrawInstances fills in the
 * instance pointers before each draw.
 */
#include "platform/render/GpuMesh.hpp"

#include <cstddef>
#include <cstdint>

GpuMesh::GpuMesh(const MeshData& data)
    : vao_(MakeVertexArray()), vertices_(MakeBuffer()), indices_(MakeBuffer()),
      indexCount_(static_cast<GLsizei>(data.indices.size())) {
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.positions.size() * sizeof(Vector3)),
                 data.positions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    // The vertex array remembers this binding, so DrawInstances need not bind the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Covers slots 1 to 5, the four matrix columns and the colour; a divisor of 1 advances them
    // once per instance.
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(kModel + i);
        glVertexAttribDivisor(kModel + i, 1);
    }
    glBindVertexArray(0);
}

void GpuMesh::DrawInstances(GLuint instanceBuffer, size_t first, size_t count) const {
    if (count == 0) return;
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // The instance attributes point at this batch's slice of the shared buffer.
    const size_t base = first * sizeof(MeshInstance);
    // An instance takes 80 bytes, so first = 10 puts the columns at 800, 816, 832 and 848 and the
    // colour at 864.
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(kModel + col, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(base + col * sizeof(glm::vec4)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}
