/*
 * Uploads a skin's vertices and 16-bit indices once into static buffers and records their layout
 * in a vertex array, so drawing only has to bind that array. The buffers hold their own copy, so
 * the source mesh is not needed after construction.
 */
#include "platform/render/SkinGpuMesh.hpp"

#include <cstddef>

SkinGpuMesh::SkinGpuMesh(const SkinMesh& mesh)
    : vao_(MakeVertexArray()), vertices_(MakeBuffer()), indices_(MakeBuffer()),
      indexCount_(static_cast<GLsizei>(mesh.indices.size())) {
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(SkinVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(SkinVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SkinVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SkinVertex, normal)));
    glEnableVertexAttribArray(2);
    // Unnormalised, so bone byte 3 reaches the shader as 3.0 rather than 3/255.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SkinVertex, bones)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SkinVertex, boneMix)));
    // The vertex array remembers this binding, so it must be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void SkinGpuMesh::Draw(size_t count) const {
    glBindVertexArray(vao_.get());
    // The null pointer is byte offset 0 in the bound index buffer.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}
